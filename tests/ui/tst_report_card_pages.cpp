// Report cards from the student's grades page and from a roster, through the document
// preview: the term chosen, the cards in order, the progress and its "Cancel", a failure
// reported, and the preview's "Save as PDF…" (answered through the file chooser, the
// saved bytes those previewed) and "Print…" (the system's print dialog, opened without
// waiting in it).

#include "const/custom_button.h"
#include "core/model/student_model.h"
#include "core/print/printed_document.h"
#include "harness/ui_harness.h"
#include "route_names.h"
#include "support/small_school.h"
#include "toolkit/counted_progress_dialog.h"
#include "toolkit/document_page_tile.h"
#include "toolkit/document_pages_view.h"
#include "toolkit/document_preview_page.h"
#include "toolkit/drop_down.h"
#include "toolkit/file_chooser.h"
#include "views/grades_view_report_card_dialog.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Puts the bytes into a temporary file, runs `pdftotext` on it and reads the text from standard
// output, which the last argument "-" selects. `simplified()` turns line breaks and runs of spaces
// into single spaces, so a phrase that the page wraps over two lines is still found by
// `contains()`. Any failure gives an empty string, in which a check that some text is absent also
// holds, so pair such a check with one for text that must be there.
QString pdfText(const QByteArray &pdf)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"d.pdf"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes Qt's write buffer; without it the other process could read a file that is
    // still short of its last bytes.
    file.close();
    QProcess process;
    process.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, file.fileName(), u"-"_s});
    // Also false when the program could not be started, so a machine without `pdftotext` gets the
    // empty text.
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The student as the information page's route expects it. The ids repeat those of the records
// seeded in `init()` ("sA", "g1", "gPast", "p1") and have to change together with them.
StudentModel amel()
{
    StudentModel student;
    student.id = u"sA"_s;
    student.name = u"Amel"_s;
    student.familyName = u"Family"_s;
    student.group = u"g1"_s;
    student.oldGroups = TextList{u"gPast"_s};
    student.parent = DocumentReference{u"Parent/p1"_s};
    return student;
}

} // namespace

// A new harness and a new small school are made for each test, while `m_chooser` and `m_files`
// live as long as the test object and so are shared by the whole run. One test compares the
// chooser's save count with 1, which holds only while no earlier test asks for a file name.
class ReportCardPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void studentCardForAChosenTerm();
    void previewSavesTheSameBytes();
    void printOpensTheSystemDialogWithoutWaiting();
    void groupCardsFromTheRoster();
    void cancelStopsTheGroupsCards();
    void failureIsReported();

private:
    // Gives null when a step on the way does not appear in time, so callers check the result
    // before using it.
    DocumentPreviewPage *openStudentCard(int termRow);

    std::unique_ptr<UiHarness> m_ui;
    ScriptedFileChooser m_chooser;
    QTemporaryDir m_files;
};

// Seeds two terms, s1 (the current one) and s0, and one mark for Amel in each, with different
// remarks: "Good work" belongs to s1 and "Spring term" to s0, which is how the tests tell whose
// term a card shows. Bilal has a mark in s1 only. Chloé is left without any, for the card that
// says no marks were recorded.
void ReportCardPagesTest::init()
{
    FileChooser::setInstance(&m_chooser);
    m_ui = std::make_unique<UiHarness>();
    SmallSchool(m_ui->backend())
        .session(u"s1"_s, true, {{u"startDate"_s, u"2026-09-14"_s}, {u"endDate"_s, u"2027-01-29"_s}})
        .session(u"s0"_s, false, {{u"startDate"_s, u"2026-02-02"_s}, {u"endDate"_s, u"2026-06-26"_s}})
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s, u"t1"_s)
        .group(u"gPast"_s, u"Lions"_s, u"s0"_s, u"Movers"_s, u"2"_s, u"t1"_s)
        .parent(u"p1"_s, u"Nadia"_s, u"Saidi"_s, u"0550111111"_s)
        .student(u"sA"_s, u"p1"_s, SmallSchool::studentFields(u"Amel"_s, u"g1"_s, {u"gPast"_s}))
        .student(u"sB"_s, u"p1"_s, SmallSchool::studentFields(u"Bilal"_s, u"g1"_s))
        .student(u"sC"_s, u"p1"_s, SmallSchool::studentFields(u"Chloé"_s, u"g1"_s))
        .grade(u"m1"_s, u"sA"_s, u"s1"_s, {u"15"_s, u"14"_s, u"13"_s, u"12"_s}, u"2026-10-02 09:00:00.000"_s, u"Good work"_s)
        .grade(u"m0"_s, u"sA"_s, u"s0"_s, {u"9.5"_s, u"8"_s, u"7"_s, u"6"_s}, u"2026-03-01 09:00:00.000"_s, u"Spring term"_s)
        .grade(u"mB"_s, u"sB"_s, u"s1"_s, {u"18"_s, u"17"_s, u"16"_s, u"15"_s}, u"2026-10-03 09:00:00.000"_s);
    m_ui->seedAdministrator();
    // The sign-in comes last, when the school and the administrator are already stored.
    QVERIFY(m_ui->startSignedIn());
}

// The harness goes first, so its pages are destroyed while the scripted chooser is still
// installed. The chooser is a member of this object, so it is then withdrawn rather than left
// installed beyond the object's life.
void ReportCardPagesTest::cleanup()
{
    m_ui.reset();
    FileChooser::setInstance(nullptr);
}

// Walks from the student's page through the grades section and the term dialog to the preview.
// `termRow` is a row of the dialog's list: 0 is the current term, 1 the earlier one. It waits with
// `waitFor()` and returns null instead of using `QVERIFY`, because that macro returns without a
// value and can't stand in a function that returns a pointer.
DocumentPreviewPage *ReportCardPagesTest::openStudentCard(int termRow)
{
    if (!m_ui->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(amel())))
        return nullptr;
    if (!UiHarness::waitFor([this] { return m_ui->find(u"sideBarItem_2"_s) != nullptr; }))
        return nullptr;
    UiHarness::click(m_ui->find(u"sideBarItem_2"_s));
    if (!UiHarness::waitFor([this] { return m_ui->find(u"reportCardButton"_s) != nullptr; }))
        return nullptr;
    UiHarness::click(m_ui->find(u"reportCardButton"_s));
    GradesViewReportCardDialog *dialog = nullptr;
    // The dialog may be there before its terms are, so the wait goes on until the wanted row
    // exists: row 1 needs a count of at least 2.
    UiHarness::waitFor([&] {
        dialog = m_ui->find<GradesViewReportCardDialog>(u"reportCardDialog"_s);
        return dialog && dialog->terms()->count() > termRow;
    });
    if (!dialog)
        return nullptr;
    dialog->terms()->choose(termRow);
    UiHarness::click(dialog->makeButton());
    DocumentPreviewPage *preview = nullptr;
    // The assignment inside the condition keeps the page that was found; after a time-out
    // `preview` is still null, and that is what the caller gets.
    UiHarness::waitFor([&] { return (preview = m_ui->find<DocumentPreviewPage>(u"documentPreviewPage"_s)) != nullptr; });
    return preview;
}

// Looks first at what the term dialog offers, then makes the card of the earlier term and checks
// that it holds that term's data and nothing of the current one.
void ReportCardPagesTest::studentCardForAChosenTerm()
{
    QVERIFY(m_ui->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(amel())));
    QTRY_VERIFY(m_ui->find(u"sideBarItem_2"_s));
    UiHarness::click(m_ui->find(u"sideBarItem_2"_s));
    QTRY_VERIFY(m_ui->find(u"reportCardButton"_s));
    UiHarness::click(m_ui->find(u"reportCardButton"_s));
    QTRY_COMPARE(m_ui->topName(), u"reportCardDialog"_s);
    auto *dialog = m_ui->find<GradesViewReportCardDialog>(u"reportCardDialog"_s);
    QTRY_COMPARE(dialog->terms()->count(), 2);
    // The stored 2026-09-14 is shown as 9/14/2026, month first and without leading zeros. The
    // current term comes first and is the only one marked as such.
    QCOMPARE(dialog->terms()->itemText(0), u"9/14/2026 – 1/29/2027 (current term)"_s);
    QCOMPARE(dialog->terms()->itemText(1), u"2/2/2026 – 6/26/2026"_s);
    QCOMPARE(dialog->terms()->accessibleName(), u"Term"_s);
    // Back to the first page, since `openStudentCard()` pushes the student's page again and looks
    // up widgets by the same object names.
    m_ui->navigator()->popToFirst();

    // The earlier term: its group, mark and observation.
    DocumentPreviewPage *preview = openStudentCard(1);
    QVERIFY(preview);
    QCOMPARE(preview->document().document.title(), u"Report card – Amel Family"_s);
    const QString text = pdfText(preview->document().pdf);
    // These come from several records: the dates from session s0, "Movers 2" and "Lions" from
    // group gPast, the mark and remark from m0, and the teacher's name from t1.
    for (const QString &shown : {u"Term 2/2/2026 – 6/26/2026"_s, u"Movers 2"_s, u"Lions"_s, u"9.5"_s, u"Spring term"_s,
                                 u"Reading & Writing"_s, u"Nadia Haddad"_s})
        QVERIFY2(text.contains(shown), qPrintable(shown + u" is not in "_s + text));
    // "Good work" is the remark of the current term, so finding it here would mean that the two
    // terms were mixed.
    QVERIFY(!text.contains(u"Good work"_s));
    // Its page is shown, and named for assistive technology.
    const QList<DocumentPageTile *> &tiles = preview->pages()->tiles();
    QCOMPARE(tiles.size(), 1);
    QCOMPARE(tiles.first()->accessibleName(), u"Page 1 of 1"_s);
    QVERIFY(tiles.first()->accessibleDescription().contains(u"Spring term"_s));
    // The tiles and their descriptions are checked at once, but the drawn page is waited for, as
    // rendering may finish later.
    QTRY_COMPARE(preview->pages()->renderedPages(), 1);

    UiHarness::click(m_ui->find(u"backButton"_s));
    QTRY_VERIFY(m_ui->find(u"gradesView"_s));
}

// Saves three times from one preview: cancelled, to a good path, and into a missing folder. The
// spy lives through all three, so its count goes 0, 1, 1.
void ReportCardPagesTest::previewSavesTheSameBytes()
{
    DocumentPreviewPage *preview = openStudentCard(0);
    QVERIFY(preview);
    QSignalSpy saved(preview, &DocumentPreviewPage::saved);

    // A cancelled choice writes nothing.
    m_chooser.setNextFileName(QString());
    UiHarness::click(m_ui->find(u"savePdfButton"_s));
    QTRY_COMPARE(m_chooser.saveCallCount(), 1);
    // Leaves time for a late signal; without the pause a count of 0 would hold simply because
    // nothing had happened yet.
    QTest::qWait(100);
    QCOMPARE(saved.count(), 0);
    // The suggested name follows the document's title without its dash: "Report card – Amel
    // Family" becomes "Report card Amel Family.pdf".
    QCOMPARE(m_chooser.lastSuggestedName(), u"Report card Amel Family.pdf"_s);
    QVERIFY(m_chooser.lastFilter().contains(u"*.pdf"_s));

    const QString path = m_files.filePath(u"amel.pdf"_s);
    m_chooser.setNextFileName(path);
    UiHarness::click(m_ui->find(u"savePdfButton"_s));
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toString(), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), preview->document().pdf);
    // Neither the group nor others may read the saved card. A file with mode 0600 leaves the mask
    // empty and passes; one with 0644 leaves both read flags and fails.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QVERIFY(pdfText(preview->document().pdf).contains(u"Good work"_s));

    // A folder that cannot be written to: the reason shows, the page stays.
    m_chooser.setNextFileName(m_files.filePath(u"no such folder/amel.pdf"_s));
    UiHarness::click(m_ui->find(u"savePdfButton"_s));
    QTRY_VERIFY(m_ui->find(u"alertTitle"_s));
    QVERIFY(m_ui->textShown(u"Error"_s));
    // Still the one from the good path: a failed save must not announce itself as saved.
    QCOMPARE(saved.count(), 1);
}

// The dialog has to be opened without a nested event loop. If the page ran it with `exec()`, the
// click below would not return until somebody closed the dialog, and the test would hang there.
void ReportCardPagesTest::printOpensTheSystemDialogWithoutWaiting()
{
    DocumentPreviewPage *preview = openStudentCard(0);
    QVERIFY(preview);
    QSignalSpy printed(preview, &DocumentPreviewPage::printed);
    UiHarness::click(m_ui->find(u"printButton"_s));
    // The click came back while the dialog is open: it waits in no loop of its own.
    QVERIFY(preview->printDialog());
    QTRY_VERIFY(preview->printDialog()->isVisible());
    QCOMPARE(preview->printDialog()->windowModality(), Qt::WindowModal);
    // A second press while it is open opens no other.
    QPrintDialog *first = preview->printDialog();
    // Called directly, because a window-modal dialog blocks input to the window under it and a
    // click on the button would prove nothing about `print()`.
    preview->print();
    QCOMPARE(preview->printDialog(), first);
    first->reject();
    // After the rejection the page lets go of its dialog, perhaps only when events run, hence the
    // wait. `first` must not be used from here on.
    QTRY_VERIFY(!preview->printDialog());
    QTest::qWait(100);
    QCOMPARE(printed.count(), 0);
    QCOMPARE(m_ui->topName(), u"documentPreviewPage"_s);
}

// Makes the cards of a whole group from its roster. The route takes the group's id and then the
// session's id, in that order.
void ReportCardPagesTest::groupCardsFromTheRoster()
{
    QVERIFY(m_ui->navigator()->pushNamed(routes::studentLists(), QVariantList{u"g1"_s, u"s1"_s}));
    QTRY_VERIFY(m_ui->find(u"groupReportCardsButton"_s));
    UiHarness::click(m_ui->find(u"groupReportCardsButton"_s));
    DocumentPreviewPage *preview = nullptr;
    QTRY_VERIFY((preview = m_ui->find<DocumentPreviewPage>(u"documentPreviewPage"_s)));
    QCOMPARE(preview->document().pageCount(), 3);
    QCOMPARE(preview->pages()->tiles().size(), 3);
    QCOMPARE(preview->pages()->tiles().at(2)->accessibleName(), u"Page 3 of 3"_s);
    QCOMPARE(preview->document().document.title(), u"Report cards – KET 1, Group 1"_s);
    const QString text = pdfText(preview->document().pdf);
    const qsizetype amelAt = text.indexOf(u"Amel Family"_s);
    const qsizetype bilalAt = text.indexOf(u"Bilal Family"_s);
    const qsizetype chloeAt = text.indexOf(u"Chloé Family"_s);
    // `indexOf()` gives -1 for a missing name, and the chain catches that for each of the three:
    // with Bilal missing, `amelAt < bilalAt` is false.
    QVERIFY2(amelAt >= 0 && amelAt < bilalAt && bilalAt < chloeAt, qPrintable(text));
    // A student without marks still gets a page, which is why the count above is 3 and not 2.
    QVERIFY(text.contains(u"No marks were recorded for Chloé Family in this term."_s));
    // Amel's mark of the earlier term stays out, as the roster was opened for s1.
    QVERIFY(!text.contains(u"Spring term"_s));
    // The counted progress is gone.
    QVERIFY(!m_ui->navigator()->contains(m_ui->window()->findChild<CountedProgressDialog *>()));
}

// Cancels as soon as the progress shows, then makes sure that no preview turns up from work that
// was already under way.
void ReportCardPagesTest::cancelStopsTheGroupsCards()
{
    QVERIFY(m_ui->navigator()->pushNamed(routes::studentLists(), QVariantList{u"g1"_s, u"s1"_s}));
    QTRY_VERIFY(m_ui->find(u"groupReportCardsButton"_s));
    UiHarness::click(m_ui->find(u"groupReportCardsButton"_s));
    // Pressed while the cards are read or made.
    auto *progress = m_ui->find<CountedProgressDialog>(u"countedProgressDialog"_s);
    // Looked up at once rather than waited for: the progress must be open when the click returns,
    // and waiting would let the cards be finished before "Cancel" is pressed.
    QVERIFY(progress);
    // The text depends on how far the work has come, so both forms are accepted: the plain one,
    // and the one that goes on after a colon.
    QVERIFY2(progress->text() == u"Report cards…"_s || progress->text().startsWith(u"Report cards: "_s),
             qPrintable(progress->text()));
    UiHarness::click(progress->cancelButton());
    QTRY_COMPARE(m_ui->topName(), u"studentsList"_s);
    // Half a second for a late result to push the preview; the checks after it repeat that the
    // roster is still on top.
    QTest::qWait(500);
    QCOMPARE(m_ui->topName(), u"studentsList"_s);
    QVERIFY(!m_ui->find(u"documentPreviewPage"_s));
}

// The page opens from the model it is handed, so a student with an unknown id gets as far as the
// dialog; the failure shows only when the card is made.
void ReportCardPagesTest::failureIsReported()
{
    // Pages of a student the store no longer holds.
    StudentModel gone = amel();
    gone.id = u"sGone"_s;
    QVERIFY(m_ui->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(gone)));
    QTRY_VERIFY(m_ui->find(u"sideBarItem_2"_s));
    UiHarness::click(m_ui->find(u"sideBarItem_2"_s));
    QTRY_VERIFY(m_ui->find(u"reportCardButton"_s));
    UiHarness::click(m_ui->find(u"reportCardButton"_s));
    auto *dialog = m_ui->find<GradesViewReportCardDialog>(u"reportCardDialog"_s);
    // One term, although the model still names "gPast" among its old groups: those alone add no
    // row to the list.
    QTRY_COMPARE(dialog->terms()->count(), 1);
    UiHarness::click(dialog->makeButton());
    QTRY_VERIFY(m_ui->find(u"alertTitle"_s));
    QVERIFY(m_ui->textShown(u"The student sGone is not stored."_s));
    // The closed progress may still exist as an object waiting for deletion, so either it is gone
    // or the navigator no longer holds it.
    QVERIFY(!m_ui->window()->findChild<CountedProgressDialog *>() ||
            !m_ui->navigator()->contains(m_ui->window()->findChild<CountedProgressDialog *>()));
}

QTEST_MAIN(ReportCardPagesTest)
#include "tst_report_card_pages.moc"
