// vantora-admin import, undo-import and export-list on both backends: the dry run
// writes nothing, the choices on the command line, the report beside the file, the
// undo, and lists exported as CSV and as XLSX.

#include "core/sheets/csv_reader.h"
#include "support/admin_tool.h"
#include "support/small_school.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QFile>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// The header is row 1, so the pupils are rows 2 to 4. Row 2 is a new family, row 3 has the phone
// number of a family already stored, and row 4 has a date that does not exist. The first two dates
// are written in different styles on purpose, and both have to be read.
const QByteArray kFile = "Family name,First name,Date of birth,Level,Father's phone,Email\n"
                         "Haddad,Sami,14/02/2016,Starters,0661 11 22 33,haddad@family.test\n"
                         "Saidi,Amel,2015-09-01,KET,0550111111,saidi@family.test\n"
                         "Zidane,Rania,31/02/2015,CAE,,zidane@family.test\n";

// A file that cannot be opened gives an empty table, so the size checks in the tests fail before
// any record is touched.
CsvTable readCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return CsvReader::read(file.readAll());
}

} // namespace

class AdminSheetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void dryRunThenImportThenUndo();
    void exportListWritesEachList_data();
    void exportListWritesEachList();
    void badUsageIsRefused_data();
    void badUsageIsRefused();

private:
    // Files are placed in the backend's own folder, which keeps the runs for different backends
    // and rows apart.
    QString file(const QString &name) const { return m_backend->path() + u'/' + name; }
    std::unique_ptr<TempBackend> m_backend;
};

void AdminSheetsTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    // The stored school is made to meet the tests. The parent's phone equals that of row 3 once
    // the blanks are ignored, the teacher's name starts like a formula, and the student's date of
    // birth has blanks around its slashes.
    SmallSchool(*m_backend)
        .session(u"s1"_s, true)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s)
        .teacher(u"t1"_s, u"Nadia"_s, u"=Haddad"_s)
        .parent(u"pS"_s, u"Nadia"_s, u"Karim"_s, u"0550 111 111"_s)
        .student(u"st1"_s, u"pS"_s, {{u"name"_s, u"Ines"_s}, {u"familyName"_s, u"Saidi"_s}, {u"group"_s, u"g1"_s},
                                      {u"dateOfBirth"_s, u"5 / 9 / 2014"_s}})
        .payment(u"pay1"_s, u"st1"_s, u"s1"_s);
    QFile csv(file(u"pupils.csv"_s));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(kFile);
}

void AdminSheetsTest::dryRunThenImportThenUndo()
{
    const AdminOutcome dry = runAdmin(*m_backend, {u"import"_s, file(u"pupils.csv"_s), u"--dry-run"_s});
    QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
    QVERIFY2(dry.out.contains(u"Read pupils.csv as UTF-8, separated by commas: 3 rows."_s), qPrintable(dry.out));
    QVERIFY(dry.out.contains(u"  Father's phone -> Father's phone\n"_s));
    // Without a choice on the command line, row 3 counts as a new family. The matching phone
    // number is only reported as a hint.
    QVERIFY2(dry.out.contains(u"3\tnew family\tAmel Saidi"_s), qPrintable(dry.out));
    QVERIFY(dry.out.contains(u"likely the stored family Karim and Nadia (pS): same phone 0550111111"_s));
    QVERIFY(dry.out.contains(u"4\terror\tRania Zidane"_s));
    // Rows 2 and 3 each bring one family and one student, and row 4 is the error.
    QVERIFY(dry.out.contains(u"Families to create: 2\nStudents to create: 2\nRows with errors: 1\n"_s));
    QVERIFY(dry.out.contains(u"Dry run: nothing was written."_s));
    // The one student is the one stored by init().
    QCOMPARE(m_backend->all(u"Student"_s).size(), 1);

    // The option ties row 3 to the stored family pS. That leaves one new family and one new
    // account, although two students are still created.
    const AdminOutcome imported = runAdmin(*m_backend, {u"import"_s, file(u"pupils.csv"_s), u"--same-family"_s, u"3"_s,
                                                        u"--save-mapping"_s, file(u"mapping.json"_s)});
    // The faulty row does not make the run fail: the good rows are imported and row 4 goes into
    // the report.
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
    QVERIFY2(imported.out.contains(u"3\texisting family pS\tAmel Saidi"_s), qPrintable(imported.out));
    QVERIFY(imported.out.contains(u"Imported 2 students and 1 families with 1 sign-in accounts"_s));
    // One student from init() and two from the file.
    QCOMPARE(m_backend->all(u"Student"_s).size(), 3);
    QVERIFY(m_backend->findAccount(u"haddad@family.test"_s));
    const CsvTable report = readCsv(file(u"pupils-not-imported.csv"_s));
    // The header and the one row left out, written to a file named after the imported one.
    QCOMPARE(report.records.size(), 2);
    QVERIFY(report.records.at(1).value(1).contains(u"31/02/2015"_s));
    QVERIFY(QFile::exists(file(u"mapping.json"_s)));

    const AdminOutcome undone = runAdmin(*m_backend, {u"undo-import"_s});
    QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
    // The counts mirror those of the import. The family pS existed before and is not among the
    // removed ones.
    QVERIFY(undone.out.contains(u"removed 2 students, 1 families and 1 sign-in accounts"_s));
    QCOMPARE(m_backend->all(u"Student"_s).size(), 1);
    QVERIFY(!m_backend->findAccount(u"haddad@family.test"_s));
    // The undo uses up the import, so a second one finds nothing and ends with exit code 1.
    const AdminOutcome again = runAdmin(*m_backend, {u"undo-import"_s});
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(u"No import is left to undo."_s));
}

void AdminSheetsTest::exportListWritesEachList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("firstRow");
    // The date stored as "5 / 9 / 2014" is read with the day first and written as 2014-09-05.
    QTest::newRow("roster") << QStringList{u"roster"_s, u"g1"_s}
                            << QStringList{u"First name"_s, u"Family name"_s, u"Date of birth"_s}
                            << QStringList{u"Ines"_s, u"Saidi"_s, u"2014-09-05"_s};
    // The name "=Haddad" gets an apostrophe in front, so that a spreadsheet shows it as text and
    // does not evaluate it.
    QTest::newRow("teachers, formula escaped") << QStringList{u"teachers"_s}
                                               << QStringList{u"First name"_s, u"Family name"_s, u"Phone"_s}
                                               << QStringList{u"Nadia"_s, u"'=Haddad"_s, QString()};
    // init() passes only ids for the payment, so the expected date and amount rest on what
    // SmallSchool fills in by itself.
    QTest::newRow("payments") << QStringList{u"payments"_s}
                              << QStringList{u"Student"_s, u"Date"_s, u"Amount (DZD)"_s}
                              << QStringList{u"Ines Saidi"_s, u"2024-09-02"_s, u"3000.00"_s};
    QTest::newRow("archive") << QStringList{u"archive"_s, u"g1"_s}
                             << QStringList{u"First name"_s, u"Family name"_s, u"Date of birth"_s}
                             << QStringList{u"Ines"_s, u"Saidi"_s, u"2014-09-05"_s};
}

void AdminSheetsTest::exportListWritesEachList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, header);
    QFETCH(QStringList, firstRow);
    const QString path = file(u"list.csv"_s);
    // The list's own arguments come right after the command, and the target path goes last.
    const AdminOutcome outcome = runAdmin(*m_backend, QStringList{u"export-list"_s} + arguments + QStringList{path});
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    QVERIFY(outcome.out.contains(u"Wrote 1 rows to "_s));
    const CsvTable table = readCsv(path);
    // One header and one row, which agrees with the count in the printed message.
    QCOMPARE(table.records.size(), 2);
    // Only the leading columns are compared, so a list may have further columns after those named
    // in the data rows.
    QCOMPARE(table.records.at(0).mid(0, header.size()), header);
    QCOMPARE(table.records.at(1).mid(0, firstRow.size()), firstRow);

    // The same list as XLSX, chosen by --format whatever the name says.
    const QString xlsx = file(u"list.out"_s);
    const AdminOutcome asXlsx =
        runAdmin(*m_backend, QStringList{u"export-list"_s} + arguments + QStringList{u"--format"_s, u"xlsx"_s, xlsx});
    QVERIFY2(asXlsx.exitCode == 0, qPrintable(asXlsx.err));
    QFile written(xlsx);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // An XLSX file is a ZIP archive and starts with these two letters, while the CSV would start
    // with its first column title.
    QVERIFY(written.read(2) == "PK");
}

void AdminSheetsTest::badUsageIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown list") << QStringList{u"export-list"_s, u"grades"_s, u"x.csv"_s} << u"Usage"_s;
    // Only one argument follows the list's name, so the group id or the target file is missing.
    QTest::newRow("roster without group") << QStringList{u"export-list"_s, u"roster"_s, u"x.csv"_s} << u"Usage"_s;
    // Row 1 is the header and can never be a pupil, so the smallest number that makes sense is 2.
    QTest::newRow("bad row number") << QStringList{u"import"_s, u"pupils.csv"_s, u"--same-family"_s, u"1"_s}
                                    << u"is not a row number"_s;
    QTest::newRow("missing file") << QStringList{u"import"_s, u"nowhere.csv"_s, u"--dry-run"_s} << u"Cannot read"_s;
}

void AdminSheetsTest::badUsageIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const AdminOutcome outcome = runAdmin(*m_backend, arguments);
    // Any failure code will do here, since the message is what tells the cases apart.
    QVERIFY(outcome.exitCode != 0);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // Refused calls must leave the store as init() made it, with its single student.
    QCOMPARE(m_backend->all(u"Student"_s).size(), 1);
}

QTEST_GUILESS_MAIN(AdminSheetsTest)
#include "tst_admin_sheets.moc"
