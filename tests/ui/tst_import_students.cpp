// The "Import Students" page through the real window: a file chosen and read, a column
// mapped otherwise, the dry run with a likely stored family, the choice of "same
// family", the import with its report beside the file, and the undo; then a list
// exported through the save dialog.

#include "const/custom_text.h"
#include "core/sheets/csv_reader.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/drop_down.h"
#include "toolkit/file_chooser.h"
#include "views/import_students_view.h"
#include "views/import_students_view_mapping.h"
#include "views/import_students_view_preview_model.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"

#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Drives the page with a scripted file chooser in place of the system's dialogs: a test sets the
// next file name, then clicks the button that asks for it. The window is not started in init(),
// because each test first stores the data it needs.
class ImportStudentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void mappingDryRunImportAndUndo();
    void studentsExportedThroughTheSaveDialog();

private:
    ImportStudentsView *openImportPage();
    // Waits for a confirmation dialog and clicks the named button in it. A failed QVERIFY here
    // leaves only this helper; the test is marked as failed and carries on.
    void confirm(const QString &button);
    QString writeFile(const QString &name, const QByteArray &bytes);
    // The texts of the alert on top, for a failure's message.
    QString alertText() const;

    std::unique_ptr<UiHarness> m_ui;
    // Owned here, while FileChooser is given a plain pointer to it; cleanup() has to take that
    // pointer back before this is destroyed.
    std::unique_ptr<ScriptedFileChooser> m_chooser;
    // Lives as long as the test object, so both tests write to the same folder and must use
    // different file names.
    QTemporaryDir m_dir;
};

void ImportStudentsTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_chooser = std::make_unique<ScriptedFileChooser>();
    FileChooser::setInstance(m_chooser.get());
}

void ImportStudentsTest::cleanup()
{
    // The order matters: first nobody can reach the chooser any more, then the window that may use
    // it goes, and the chooser itself last.
    FileChooser::setInstance(nullptr);
    m_ui.reset();
    m_chooser.reset();
}

QString ImportStudentsTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure like one that cannot open, and both give an empty path. On
    // success the file is closed on return, so its bytes are on disk before the page reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QString ImportStudentsTest::alertText() const
{
    QStringList texts;
    for (const QLabel *label : m_ui->top()->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(u" | "_s);
}

ImportStudentsView *ImportStudentsTest::openImportPage()
{
    m_ui->seedAdministrator();
    // Every step that fails ends in a null page, which the caller checks once.
    if (!m_ui->startSignedIn())
        return nullptr;
    m_ui->click(u"sideBarItem_1"_s);
    if (!UiHarness::waitFor([this] { return m_ui->find(u"importStudentsButton"_s) != nullptr; }))
        return nullptr;
    m_ui->click(u"importStudentsButton"_s);
    UiHarness::waitFor([this] { return qobject_cast<ImportStudentsView *>(m_ui->top()) != nullptr; });
    // Cast again after the wait: if the wait ran out, this is null.
    return qobject_cast<ImportStudentsView *>(m_ui->top());
}

void ImportStudentsTest::confirm(const QString &button)
{
    QVERIFY(UiHarness::waitFor([this] { return qobject_cast<ConfirmationDialog *>(m_ui->top()) != nullptr; }));
    m_ui->click(button);
}

void ImportStudentsTest::mappingDryRunImportAndUndo()
{
    // This phone has the same digits as the Saidis' 0550-11-11-11 in the file, only spaced
    // otherwise. It makes the stored family a likely match.
    SmallSchool(m_ui->backend()).parent(u"pS"_s, u"Nadia"_s, u"Karim"_s, u"0550 111 111"_s);
    // Windows-1252, semicolons; "Remarque" holds the address, which no header says.
    const QByteArray file = QByteArray("Nom;Pr\xE9nom;N\xE9 le;Niveau;T\xE9l\xE9phone;Courriel;Remarque\r\n"
                                       "Haddad;Sami;14/02/2016;Starters;0661 11 22 33;haddad@family.test;1 Oak Road\r\n"
                                       "Saidi;Amel;2015-09-01;KET;0550-11-11-11;saidi@family.test;2 Elm Road\r\n"
                                       "Zidane;Rania;;CAE;0555;zidane@family.test;3 Ash Road\r\n");
    const QString path = writeFile(u"pupils.csv"_s, file);
    ImportStudentsView *page = openImportPage();
    QVERIFY(page);
    m_chooser->setNextFileName(path);
    m_ui->click(u"chooseFileButton"_s);
    QVERIFY(UiHarness::waitFor([page] { return page->fileText()->text().contains(u"3 rows"_s); }));
    QCOMPARE(page->fileText()->text(), u"Read pupils.csv as Windows-1252, separated by semicolons: 3 rows."_s);
    // Columns count from 0: "Né le" is recognised from its header, while "Remarque" stays unmapped
    // until it is set by hand below.
    QCOMPARE(page->mapping()->mapping().field(2), ImportField::DateOfBirth);
    QCOMPARE(page->mapping()->mapping().field(6), ImportField::None);
    DropDown *remark = page->mapping()->choiceOf(6);
    QCOMPARE(remark->accessibleName(), u"Column \u201cRemarque\u201d"_s);
    QVERIFY(UiHarness::choose(remark, ImportFields::label(ImportField::Address)));

    m_ui->click(u"dryRunButton"_s);
    ImportStudentsViewPreviewModel *model = page->previewModel();
    QVERIFY2(UiHarness::waitFor([model] { return model->rowCount() == 3; }),
             qPrintable(m_ui->topName() + u' ' + alertText()));
    QCOMPARE(model->outcomeAt(0).status, ImportRowOutcome::Status::NewFamily);
    QCOMPARE(model->outcomeAt(1).status, ImportRowOutcome::Status::NewFamily);
    // A likely family is only proposed. The row stays a new family until the user says otherwise,
    // so no child joins a stored family unasked.
    QCOMPARE(model->outcomeAt(1).likelyParentId, u"pS"_s);
    QCOMPARE(model->outcomeAt(2).status, ImportRowOutcome::Status::Error);
    QVERIFY(page->countsText()->text().contains(u"2 families and 2 students to create, 1 rows with errors"_s));
    // The dry run has counted what it would create, but no student is stored yet.
    QVERIFY(m_ui->backend().all(u"Student"_s).isEmpty());

    // The Saidis are the stored family: their child joins it, with no new account.
    page->previewTable()->setCurrentIndex(model->index(1, 0));
    QVERIFY(page->familyChoice()->isEnabled());
    // Entry 1 is the likely family. Choosing it runs the check again, and the row becomes one of
    // an existing family.
    QVERIFY(UiHarness::choose(page->familyChoice(), page->familyChoice()->itemText(1)));
    // The row count is tested first, so outcomeAt(1) is not asked while the model is being
    // refilled.
    QVERIFY(UiHarness::waitFor([model] {
        return model->rowCount() == 3 && model->outcomeAt(1).status == ImportRowOutcome::Status::ExistingFamily;
    }));

    m_ui->click(u"importButton"_s);
    confirm(u"confirmImportButton"_s);
    QVERIFY(UiHarness::waitFor([this] { return m_ui->backend().all(u"Student"_s).size() == 2; }));
    QVERIFY(UiHarness::waitFor([page] { return page->undoText()->text().contains(u"can be undone"_s); }));
    // The Haddads are new and get an account. The Saidis' address gets none, because their child
    // joined pS.
    QVERIFY(m_ui->backend().findAccount(u"haddad@family.test"_s));
    QVERIFY(!m_ui->backend().findAccount(u"saidi@family.test"_s));
    for (const Document &student : m_ui->backend().all(u"Student"_s)) {
        if (student.data.value(u"name"_s) == QVariant(u"Amel"_s))
            QCOMPARE(student.data.value(u"parent"_s).value<DocumentReference>().id(), u"pS"_s);
    }
    bool addressStored = false;
    // "1 Oak Road" stood in the "Remarque" column, so finding it in a parent shows that the
    // mapping made by hand reached the import.
    for (const Document &parent : m_ui->backend().all(u"Parent"_s))
        addressStored = addressStored || parent.data.value(u"address"_s) == QVariant(u"1 Oak Road"_s);
    QVERIFY(addressStored);
    // The row left out, with why, beside the file.
    QFile report(m_dir.filePath(u"pupils-not-imported.csv"_s));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const CsvTable reported = CsvReader::read(report.readAll());
    // The header and the one refused row.
    QCOMPARE(reported.records.size(), 2);
    QCOMPARE(reported.records.at(1).value(0), u"4"_s);
    QVERIFY(reported.records.at(1).value(1).contains(u"Date of birth is empty"_s));
    QCOMPARE(reported.records.at(1).value(2), u"Zidane"_s);

    m_ui->click(u"undoImportButton"_s);
    confirm(u"confirmUndoButton"_s);
    QVERIFY(UiHarness::waitFor([this] { return m_ui->backend().all(u"Student"_s).isEmpty(); }));
    QVERIFY(UiHarness::waitFor([page] { return page->undoText()->text() == u"No import to undo."_s; }));
    QVERIFY(!m_ui->backend().findAccount(u"haddad@family.test"_s));
    // The undo removes the Haddads with their account but keeps pS, which was there before the
    // import.
    QCOMPARE(m_ui->backend().all(u"Parent"_s).size(), 1);
}

void ImportStudentsTest::studentsExportedThroughTheSaveDialog()
{
    // The name begins with "=" and the phone with "+", two characters that a spreadsheet may take
    // for the start of a formula.
    SmallSchool(m_ui->backend())
        .parent(u"p1"_s, u"Nadia"_s, u"Karim"_s, u"+213 550 111 111"_s)
        .student(u"s1"_s, u"p1"_s, {{u"name"_s, u"=Lea"_s}, {u"familyName"_s, u"Benali"_s},
                                     {u"dateOfBirth"_s, u"5 / 9 / 2014"_s}});
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    m_ui->click(u"sideBarItem_1"_s);
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(u"exportButton"_s) != nullptr; }));
    const QString path = m_dir.filePath(u"students.csv"_s);
    m_chooser->setNextFileName(path);
    m_ui->click(u"exportButton"_s);
    QVERIFY(UiHarness::waitFor([&path] { return QFile::exists(path); }));
    QCOMPARE(m_chooser->saveCallCount(), 1);
    // The dialog proposes .xlsx, but the chosen path ends in .csv, and the file written there
    // reads as CSV.
    QCOMPARE(m_chooser->lastSuggestedName(), u"students.xlsx"_s);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const CsvTable table = CsvReader::read(written.readAll());
    QCOMPARE(table.records.size(), 2);
    QCOMPARE(table.records.at(0).value(0), u"First name"_s);
    // The leading apostrophe keeps the cell as text. The phone below gets the same prefix.
    QCOMPARE(table.records.at(1).value(0), u"'=Lea"_s);
    // The stored date is day first: "5 / 9 / 2014" is 5 September, exported in ISO order.
    QCOMPARE(table.records.at(1).value(2), u"2014-09-05"_s);
    QVERIFY(table.records.at(1).contains(u"'+213 550 111 111"_s));
}

QTEST_MAIN(ImportStudentsTest)
#include "tst_import_students.moc"
