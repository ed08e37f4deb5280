/*
 * Shows a document under a bar of buttons and sends it to a printer or a file. Printing goes from
 * print() through the system dialog to printAccepted(); saving goes from saveAsPdf() through the
 * file chooser to write(). Both do the slow part on a worker that holds its own copies, then come
 * back to the page to enable the button, tell the user and emit a signal. m_printing and m_saving
 * are set while such work runs and must be cleared on success and failure alike, or the action
 * stays blocked.
 */
#include "toolkit/document_preview_page.h"

#include "toolkit/document_pages_view.h"
#include "toolkit/error_alert.h"
#include "toolkit/file_chooser.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace vantora {

namespace {

constexpr int kSnackBarMilliseconds = 3000;

// Written whole or not at all; a document about a pupil is its owner's to share.
QString writePrivately(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(), so a
    // failure before that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Permissions are narrowed before the first byte is written, so the contents are not readable
    // by others even for a moment. A write shorter than the document counts as a failure.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(bytes) != bytes.size()) {
        // The reason is read before cancelWriting(), which may change the file's error state.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // An empty string means success; write() relies on this to tell the outcomes apart.
    return file.commit() ? QString() : file.errorString();
}

} // namespace

DocumentPreviewPage::DocumentPreviewPage(const PrintedDocument &document, const QString &fileName, QWidget *parent)
    : QWidget(parent), m_document(document), m_fileName(fileName)
{
    setObjectName(QStringLiteral("documentPreviewPage"));
    setAccessibleName(document.document.title());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar());
    m_pages = new DocumentPagesView(this);
    m_pages->setDocument(m_document);
    column->addWidget(m_pages, 1);
}

DocumentPreviewPage::~DocumentPreviewPage()
{
    // Returns at once if nothing was ever printed, as a default-constructed future counts as
    // finished.
    m_printJob.waitForFinished();
}

QWidget *DocumentPreviewPage::buildBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("documentPreviewBar"));
    // A child widget does not paint its own background by default; without this the blue set below
    // would not fill the bar.
    bar->setAutoFillBackground(true);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, palette::mediumBlue());
    colours.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(colours);
    bar->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: transparent; border: 1px solid white; border-radius: 6px;"
        " padding: 6px 16px; } QPushButton:hover, QPushButton:focus { background: rgba(255, 255, 255, 40); }"
        " QPushButton:disabled { color: rgba(255, 255, 255, 120); border-color: rgba(255, 255, 255, 120); }"
        " QToolButton { border: none; padding: 4px; } QToolButton:focus { background: rgba(255, 255, 255, 40); }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(12);

    auto *back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(materialIcon(QStringLiteral("arrow_back"), Qt::white));
    back->setIconSize(QSize(24, 24));
    back->setAccessibleName(tr("Back"));
    back->setToolTip(tr("Back"));
    connect(back, &QToolButton::clicked, this, &DocumentPreviewPage::close);
    row->addWidget(back);

    auto *title = new QLabel(m_document.document.title(), bar);
    title->setObjectName(QStringLiteral("documentTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    row->addWidget(title, 1);

    m_print = new QPushButton(tr("Print…"), bar);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setIcon(materialIcon(QStringLiteral("print"), Qt::white));
    connect(m_print, &QPushButton::clicked, this, &DocumentPreviewPage::print);
    row->addWidget(m_print);
    m_save = new QPushButton(tr("Save as PDF…"), bar);
    m_save->setObjectName(QStringLiteral("savePdfButton"));
    m_save->setIcon(materialIcon(QStringLiteral("picture_as_pdf"), Qt::white));
    connect(m_save, &QPushButton::clicked, this, &DocumentPreviewPage::saveAsPdf);
    row->addWidget(m_save);
    return bar;
}

// Hides QWidget::close(): it takes the page's route off the navigator instead of closing the
// widget, and does nothing if there is no navigator.
void DocumentPreviewPage::close()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->removeRoute(this);
}

void DocumentPreviewPage::print()
{
    // One print at a time, from the opening of the dialog to the end of the job. m_printDialog is
    // a QPointer and the dialog deletes itself when closed, so a cancelled dialog clears this
    // guard by itself.
    if (m_printing || m_printDialog)
        return;
    // Each print starts from a new printer, so choices made in an earlier dialog do not carry
    // over. The dialog gets a bare pointer to it, and m_printer keeps it alive meanwhile.
    m_printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(m_document.document.title());
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    // The pages carry their own margins.
    m_printer->setFullPage(true);
    m_printDialog = new QPrintDialog(m_printer.get(), this);
    m_printDialog->setObjectName(QStringLiteral("printDialog"));
    m_printDialog->setAttribute(Qt::WA_DeleteOnClose);
    // Every page, as the preview shows them.
    m_printDialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    connect(m_printDialog, &QDialog::accepted, this, &DocumentPreviewPage::printAccepted);
    // Unlike exec(), open() returns at once without an event loop of its own; the answer comes
    // through accepted().
    m_printDialog->open();
}

void DocumentPreviewPage::printAccepted()
{
    m_printing = true;
    m_print->setEnabled(false);
    Navigator *navigator = Navigator::of(this);
    // Without a navigator the handle is an empty one and printing goes ahead with no progress
    // dialog.
    ProgressHandle progress = navigator ? navigator->pushProgressDialog() : ProgressHandle();
    // Painting on a printer is allowed off the window's thread; the printer and the
    // document stay alive with the work even if this page closes.
    const std::shared_ptr<QPrinter> printer = m_printer;
    const PagedDocument document = m_document.document;
    // The future is kept in a member so that the destructor can wait for it.
    m_printJob = QtConcurrent::run([printer, document] { return document.paint(*printer); });
    whenFinished(
        m_printJob, this,
        [this, progress](bool accepted) mutable {
            // The flag and the button are restored first, so that code reacting to printed() can
            // print again.
            m_printing = false;
            m_print->setEnabled(true);
            if (accepted) {
                progress.close();
                SnackBar::show(this, tr("Sent to the printer"), kSnackBarMilliseconds, palette::successGreen());
            } else {
                progress.closeWithError(tr("The printer did not take the document."));
            }
            Q_EMIT printed(accepted);
        },
        [this, progress](const QString &message) mutable {
            // Work that ends with a message instead of an answer must free the page too, and
            // counts as a refusal for those listening to printed().
            m_printing = false;
            m_print->setEnabled(true);
            progress.closeWithError(message);
            Q_EMIT printed(false);
        });
}

void DocumentPreviewPage::saveAsPdf()
{
    if (m_saving)
        return;
    FileChooser::instance().chooseSaveFile(this, m_fileName, FileChooser::pdfFilter(),
                                           [self = QPointer<DocumentPreviewPage>(this)](const std::optional<QString> &path) {
                                               // The answer comes later, when the page may already
                                               // be gone, hence the guarded pointer. No path or an
                                               // empty one means that nothing was chosen, and
                                               // nothing is written.
                                               if (self && path && !path->isEmpty())
                                                   self->write(*path);
                                           });
}

void DocumentPreviewPage::write(const QString &path)
{
    m_saving = true;
    m_save->setEnabled(false);
    // QByteArray shares its data, so this copy is cheap, and the worker can write it without
    // reading the page's members from another thread.
    const QByteArray bytes = m_document.pdf;
    whenFinished(
        QtConcurrent::run([path, bytes] { return writePrivately(path, bytes); }), this,
        [this, path](const QString &failure) {
            m_saving = false;
            m_save->setEnabled(true);
            // A write that failed still arrives here as a normal result, with the reason as its
            // text. The early return keeps saved() for files that were really written.
            if (!failure.isEmpty()) {
                showErrorAlert(this, tr("The PDF could not be saved as %1: %2").arg(path, failure));
                return;
            }
            SnackBar::show(this, tr("Saved as %1").arg(QFileInfo(path).fileName()), kSnackBarMilliseconds,
                           palette::successGreen());
            Q_EMIT saved(path);
        },
        [this](const QString &message) {
            m_saving = false;
            m_save->setEnabled(true);
            showErrorAlert(this, message);
        });
}

} // namespace vantora
