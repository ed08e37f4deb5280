#pragma once

#include "core/print/printed_document.h"

#include <QFuture>
#include <QPointer>
#include <QPrintDialog>
#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;

namespace vantora {

class DocumentPagesView;

// A page that previews a printed document (report cards, receipts) with a back arrow,
// "Print…" (the system's print dialog, opened with open()) and "Save as PDF…" (the
// file chooser's save mode). The preview, the printer and the saved file all take the
// same document: the file is the PDF's very bytes, written readable by its owner only;
// printing paints the same laid-out pages on a worker thread. Pushed as a route:
//   navigator->push(new DocumentPreviewPage(printed, QStringLiteral("Receipt 42.pdf")));
class DocumentPreviewPage : public QWidget
{
    Q_OBJECT

public:
    DocumentPreviewPage(const PrintedDocument &document, const QString &fileName, QWidget *parent = nullptr);
    // Closed while printing, it waits until the printer has the pages: they are laid
    // out with the application's fonts, which must outlive the work.
    ~DocumentPreviewPage() override;

    const PrintedDocument &document() const { return m_document; }
    DocumentPagesView *pages() const { return m_pages; }
    // The print dialog while it is open.
    QPrintDialog *printDialog() const { return m_printDialog; }

    void print();
    void saveAsPdf();
    void close();

Q_SIGNALS:
    // After the PDF was written there.
    void saved(const QString &path);
    // After the printer took the document, or refused it (with why).
    void printed(bool accepted);

private:
    QWidget *buildBar();
    void printAccepted();
    void write(const QString &path);

    PrintedDocument m_document;
    QString m_fileName;
    DocumentPagesView *m_pages = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_save = nullptr;
    std::shared_ptr<QPrinter> m_printer;
    QFuture<bool> m_printJob;
    QPointer<QPrintDialog> m_printDialog;
    bool m_printing = false;
    bool m_saving = false;
};

} // namespace vantora
