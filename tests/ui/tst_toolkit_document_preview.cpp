// The toolkit's preview of a printed document, with a document of its own (three parts,
// one of two pages): its pages named and drawn only near sight, "Save as PDF…" through
// the file chooser, the back arrow; and the counted progress with its "Cancel".

#include "core/print/printed_document.h"
#include "harness/navigator_host.h"
#include "toolkit/counted_progress_dialog.h"
#include "toolkit/document_page_tile.h"
#include "toolkit/document_pages_view.h"
#include "toolkit/document_preview_page.h"
#include "toolkit/file_chooser.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

PrintedDocument receipts()
{
    PagedDocument document(u"Receipts"_s);
    document.addPart({u"<h1>Receipt 1</h1><p>Paid: 3000</p>"_s, u"Receipt 1"_s, {}, {}});
    QString longOne = u"<h1>Receipt 2</h1>"_s;
    for (int line = 0; line < 60; ++line)
        longOne += u"<p>Line %1</p>"_s.arg(line);
    document.addPart({longOne, u"Receipt 2"_s, {}, {}});
    document.addPart({u"<h1>Receipt 3</h1>"_s, u"Receipt 3"_s, {}, {}});
    return *PrintedDocument::make(document);
}

} // namespace

class ToolkitDocumentPreviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pagesAreNamedAndDrawnNearSight();
    void saveWritesTheDocumentsBytes();
    void backArrowClosesThePage();
    void countedProgressCountsAndCancels();

private:
    std::unique_ptr<NavigatorHost> m_host;
    ScriptedFileChooser m_chooser;
    QTemporaryDir m_files;
    DocumentPreviewPage *m_page = nullptr;
};

void ToolkitDocumentPreviewTest::init()
{
    FileChooser::setInstance(&m_chooser);
    m_host = std::make_unique<NavigatorHost>();
    QVERIFY(m_host->show());
    m_page = new DocumentPreviewPage(receipts(), u"Receipts.pdf"_s);
    m_host->navigator()->push(m_page, u"/preview"_s);
    QTRY_VERIFY(m_page->isVisible());
}

void ToolkitDocumentPreviewTest::cleanup()
{
    m_host.reset();
    FileChooser::setInstance(nullptr);
}

void ToolkitDocumentPreviewTest::pagesAreNamedAndDrawnNearSight()
{
    QCOMPARE(m_page->document().partPages, (QList<int>{1, 2, 1}));
    DocumentPagesView *pages = m_page->pages();
    const QList<DocumentPageTile *> &tiles = pages->tiles();
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(tiles.at(1)->accessibleName(), u"Page 2 of 4"_s);
    // A part's text once, on its first page.
    QVERIFY(tiles.at(1)->accessibleDescription().contains(u"Receipt 2"_s));
    QVERIFY(tiles.at(2)->accessibleDescription().isEmpty());
    QCOMPARE(tiles.at(0)->focusPolicy(), Qt::StrongFocus);
    // One under the other, each of A4's proportions, none over another.
    for (int i = 0; i < tiles.size(); ++i) {
        QVERIFY(qAbs(tiles.at(i)->height() - tiles.at(i)->width() * 297.0 / 210.0) <= 1.5);
        if (i > 0)
            QVERIFY(tiles.at(i)->y() > tiles.at(i - 1)->geometry().bottom());
    }

    // In a window of 600 pixels, pages over 1,000 high: the first is drawn, not the last.
    QTRY_VERIFY(tiles.at(0)->imageWidth() > 0);
    QTest::qWait(300);
    QCOMPARE(tiles.at(3)->imageWidth(), 0);
    // The picture is the page: a white sheet with dark writing on it.
    const QImage first = tiles.at(0)->image();
    QCOMPARE(first.pixel(2, 2), qRgb(255, 255, 255));
    int dark = 0;
    for (int y = 0; y < first.height(); y += 2)
        for (int x = 0; x < first.width(); x += 2)
            dark += qGray(first.pixel(x, y)) < 100;
    QVERIFY(dark > 20);

    // Scrolled to the end, the last is drawn and the first let go.
    pages->verticalScrollBar()->setValue(pages->verticalScrollBar()->maximum());
    QTRY_VERIFY(tiles.at(3)->imageWidth() > 0);
    QCOMPARE(tiles.at(0)->imageWidth(), 0);
}

void ToolkitDocumentPreviewTest::saveWritesTheDocumentsBytes()
{
    QSignalSpy saved(m_page, &DocumentPreviewPage::saved);
    const QString path = m_files.filePath(u"receipts.pdf"_s);
    m_chooser.setNextFileName(path);
    m_page->findChild<QPushButton *>(u"savePdfButton"_s)->click();
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(m_chooser.lastSuggestedName(), u"Receipts.pdf"_s);
    QCOMPARE(m_chooser.lastParent(), m_page);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_page->document().pdf);
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup),
             QFileDevice::Permissions());

    // Saved again over it: replaced whole.
    QFile::resize(path, 3);
    m_page->saveAsPdf();
    QTRY_COMPARE(saved.count(), 2);
    QCOMPARE(QFileInfo(path).size(), m_page->document().pdf.size());
}

void ToolkitDocumentPreviewTest::backArrowClosesThePage()
{
    m_page->findChild<QToolButton *>(u"backButton"_s)->click();
    QTRY_COMPARE(m_host->navigator()->depth(), 1);
}

void ToolkitDocumentPreviewTest::countedProgressCountsAndCancels()
{
    auto [dialog, progress] = CountedProgressDialog::push(m_host->navigator(), u"Receipts"_s);
    QVERIFY(dialog);
    QVERIFY(progress.isTop());
    QCOMPARE(dialog->text(), u"Receipts…"_s);
    dialog->setCount(3, 30);
    QCOMPARE(dialog->text(), u"Receipts: 3 of 30"_s);
    QSignalSpy cancelled(dialog, &CountedProgressDialog::cancelPressed);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    dialog->cancelButton()->click();
    QCOMPARE(cancelled.count(), 2);
    // Only the work closes it.
    QVERIFY(progress.isOpen());
    progress.close();
    QVERIFY(!progress.isOpen());
}

QTEST_MAIN(ToolkitDocumentPreviewTest)
#include "tst_toolkit_document_preview.moc"
