// Importing a school from a file, on both backends: the dry run's likely duplicates
// and counts, what the import stores (records, accounts, its Import record), that a
// store refusing part-way leaves nothing, and the exact undo or its refusal.

#include "core/backend/value_codec.h"
#include "core/clock.h"
#include "core/services/firebase_connect.h"
#include "core/services/school_import.h"
#include "core/sheets/csv_reader.h"
#include "support/small_school.h"
#include "support/store_faults.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the school import through FirebaseConnect against a store seeded afresh for each test, then
// reads that store directly to check what happened. init() builds the backend named by the current
// data row, freezes the clock and calls seed(), whose records are tuned to collide with rows of
// kFile. requestOf() turns that text into a request, and the tests steer it through the two choice
// sets, sameFamilyRows and keepDuplicateRows. rowOf() picks outcomes by file row, while snapshot()
// makes whole collections comparable before and after an undo. cleanup() must release the clock,
// which is set through a static call and would otherwise stay frozen.
const QString kAdmin = u"head@school.test"_s;

// Rows 2 to 6: two children of one family, a family whose father's phone is stored
// with other spacing, one whose address is stored in other letter case, one child
// already stored, and a row without a date of birth.
const QString kFile = u"Nom;Prénom;Date de naissance;Niveau;Nom du père;Nom de la mère;Téléphone;E-mail\n"
                      "Haddad;Sami;14/02/2016;Starters;Nadir;Sara;0661 11 22 33;haddad@family.test\n"
                      "Haddad;Ines;2017-03-01;movers;Nadir;Sara;0661 11 22 33;HADDAD@family.test\n"
                      "Saidi;Amel;01/09/2015;KET;Karim;Nadia;0550-11-11-11;saidi@family.test\n"
                      "Larbi;Yanis;05/05/2014;PET;Omar;Lina;0777 000 000;Larbi@Family.test\n"
                      "Benali;Lea;5/9/2014;FCE;Ali;Mina;0555 000 000;benali@family.test\n"
                      ";;;;;;;\n"
                      "Zidane;Rania;;CAE;Ali;Mina;0555 000 001;zidane@family.test\n"_s;

// Goes through the real reader with UTF-8 bytes, so the encoding and separator are found as they
// would be for a file. The mapping is guessed from the first record, so the text needs at least a
// header line. No choices are set; a test adds its own.
ImportRequest requestOf(const QString &text)
{
    ImportRequest request;
    request.table = CsvReader::read(text.toUtf8());
    request.mapping = ImportMapping::guessed(request.table.records.first());
    request.fileName = u"pupils.csv"_s;
    return request;
}

// Each document of the collection as its stored bytes, by identifier.
QMap<QString, QByteArray> snapshot(const QList<Document> &documents)
{
    // A QMap orders its keys, so two snapshots compare equal whatever order the store lists its
    // documents in.
    QMap<QString, QByteArray> bytes;
    for (const Document &document : documents)
        bytes.insert(document.id, encodeDocument(document.data));
    return bytes;
}

// Looks up by the row number in the file, where the header is row 1 and Sami is row 2, not by
// position in the list. The result refers into the preview, so the preview must outlive it.
const ImportRowOutcome &rowOf(const ImportPreview &preview, int row)
{
    for (const ImportRowOutcome &outcome : preview.rows) {
        if (outcome.row.row == row)
            return outcome;
    }
    // Static because the function returns a reference: a local object would be gone by the time
    // the caller reads it. An unknown row thus yields a default outcome instead of reading past
    // the list.
    static const ImportRowOutcome none;
    return none;
}

} // namespace

class SchoolImportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global data: Qt Test runs the test slots once for each row added here, and init() reads the
    // row with QFETCH_GLOBAL.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup();

    void dryRunFindsLikelyDuplicatesAndWritesNothing();
    void choicesChangeWhatRowsDo();
    void mappingWithoutOrTwiceAFieldIsRefused();
    void importStoresRecordsAccountsAndItsRecord();
    void importLeavesNothingWhenAWriteFails_data();
    void importLeavesNothingWhenAWriteFails();
    void undoRemovesExactlyWhatTheImportCreated();
    void undoRefusesNamingWhatChanged_data();
    void undoRefusesNamingWhatChanged();
    void accountRemovalNeedsItsRecord();

private:
    // Dereferences the pointer without a check, so it may be used only after init() has built the
    // backend and before cleanup() resets it.
    TempBackend &backend() { return *m_backend; }
    QList<Document> all(const QString &collection) { return m_backend->all(collection); }
    // The school before any import: one stored child, two stored families.
    void seed();

    // Replaced in init() for each test and each backend row, so the tests can run in any order.
    std::unique_ptr<TempBackend> m_backend;
};

// The order matters: the server check comes before a server backend is built, and the clock is
// fixed before anything is stored.
void SchoolImportTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    // 1 September 2026 is a Tuesday; the join date expected of imported students, "Tue, 9/1/2026",
    // comes from this instant.
    Clock::setFixed(QDateTime(QDate(2026, 9, 1), QTime(9, 30), Qt::UTC));
    seed();
}

void SchoolImportTest::cleanup()
{
    Clock::setFixed(std::nullopt);
    m_backend.reset();
}

// Each family collides with one row of kFile in one way. pS has the phone of row 4 once spaces and
// hyphens are dropped (0550111111). pL has another phone than row 5, so only the address can
// match. pB has another phone than row 6, so that row is recognised by its child alone.
void SchoolImportTest::seed()
{
    SmallSchool(backend())
        .parent(u"pS"_s, u"Nadia"_s, u"Karim"_s, u"0550 111 111"_s)
        .parent(u"pL"_s, u"Lina"_s, u"Omar"_s, u"0799 999 999"_s)
        .parent(u"pB"_s, u"Mina"_s, u"Ali"_s, u"0555 999 999"_s)
        .student(u"stB"_s, u"pB"_s, {{u"name"_s, u"Léa"_s}, {u"familyName"_s, u"BENALI"_s},
                                     {u"dateOfBirth"_s, u"5 / 9 / 2014"_s}});
    backend().set(u"Parent/pL"_s, {{u"name"_s, u"Lina"_s}, {u"familyName"_s, u"Omar"_s},
                                    {u"email"_s, u"larbi@family.test"_s}});
    // The Larbis signed in since registration: their account is tied to their record.
    const AuthUser larbi = backend().createAccount(u"larbi@family.test"_s);
    await(backend().app().run([larbi](BackendApp &app) { app.accounts().linkRecord(larbi.uid, u"Parent/pL"_s); }));
    // The administrator signs in last and stays the current user, which is why the Import record
    // is later expected to name kAdmin as its author.
    backend().createAccount(kAdmin);
    backend().set(u"admin/head"_s, {{u"email"_s, kAdmin}});
    backend().signIn(kAdmin);
}

void SchoolImportTest::dryRunFindsLikelyDuplicatesAndWritesNothing()
{
    const int studentsBefore = int(all(u"Student"_s).size());
    const ImportPreview preview = await(FirebaseConnect().previewImport(requestOf(kFile)));
    QCOMPARE(preview.encoding, u"UTF-8"_s);
    QCOMPARE(preview.separator, QChar(u';'));
    // Seven lines follow the header, but the blank one gets no outcome. It still counts as row 7,
    // so Rania is found at row 8.
    QCOMPARE(preview.rows.size(), 6);

    QCOMPARE(rowOf(preview, 2).status, ImportRowOutcome::Status::NewFamily);
    // Row 3 repeats the phone of row 2 and its address in other letter case, so Ines joins the
    // family that row 2 is about to create, and familyRow points back to it.
    QCOMPARE(rowOf(preview, 3).status, ImportRowOutcome::Status::FamilyInFile);
    QCOMPARE(rowOf(preview, 3).familyRow, 2);
    // The file has 2017-03-01; the outcome holds the stored form, day first and without leading
    // zeros.
    QCOMPARE(rowOf(preview, 3).row.student.dateOfBirth, OptionalText(u"1 / 3 / 2017"_s));
    // Stored as "0550 111 111", typed as "0550-11-11-11": a new family unless staff say so.
    QCOMPARE(rowOf(preview, 4).status, ImportRowOutcome::Status::NewFamily);
    QCOMPARE(rowOf(preview, 4).likelyParentId, u"pS"_s);
    QVERIFY2(rowOf(preview, 4).likelyParent.contains(u"same phone 0550111111"_s), qPrintable(rowOf(preview, 4).likelyParent));
    // The address has an account of the stored family: a new family cannot have it.
    QCOMPARE(rowOf(preview, 5).status, ImportRowOutcome::Status::Error);
    QCOMPARE(rowOf(preview, 5).likelyParentId, u"pL"_s);
    QVERIFY(rowOf(preview, 5).likelyParent.contains(u"same e-mail"_s));
    QVERIFY(rowOf(preview, 5).row.errors.join(u' ').contains(u"choose \u201csame family\u201d"_s));
    // Léa BENALI born 5 / 9 / 2014 is stored.
    QCOMPARE(rowOf(preview, 6).status, ImportRowOutcome::Status::LeftOut);
    // The file has "Lea", "Benali" and "5/9/2014" where the store has "Léa", "BENALI" and "5 / 9 /
    // 2014", so accents, letter case and spacing must not hide the match.
    QVERIFY2(rowOf(preview, 6).likelyStudent.contains(u"stB"_s), qPrintable(rowOf(preview, 6).likelyStudent));
    QCOMPARE(rowOf(preview, 8).status, ImportRowOutcome::Status::Error);
    QVERIFY(rowOf(preview, 8).row.errors.join(u' ').contains(u"Date of birth is empty"_s));

    // Families come from rows 2 and 4, students from rows 2, 3 and 4. Rows 5 and 8 are the errors
    // and row 6 is left out. The likely duplicate families are those of rows 4 and 5; row 6 is a
    // duplicate child and is not counted among them.
    QCOMPARE(preview.familiesToCreate, 2);
    QCOMPARE(preview.studentsToCreate, 3);
    QCOMPARE(preview.rowsWithErrors, 2);
    QCOMPARE(preview.rowsLeftOut, 1);
    QCOMPARE(preview.likelyDuplicateFamilies, 2);
    // The preview has just announced three students and two families, yet students, Import records
    // and accounts must be as they were before it.
    QCOMPARE(all(u"Student"_s).size(), studentsBefore);
    QVERIFY(all(u"Import"_s).isEmpty());
    QVERIFY(!backend().findAccount(u"haddad@family.test"_s));
}

void SchoolImportTest::choicesChangeWhatRowsDo()
{
    ImportRequest request = requestOf(kFile);
    // The choices are row numbers of the file, as in rowOf(). Rows 4 and 5 are tied to the stored
    // family the dry run suggested, which also clears the error of row 5.
    request.sameFamilyRows = {4, 5};
    request.keepDuplicateRows = {6};
    const ImportPreview preview = await(FirebaseConnect().previewImport(request));
    QCOMPARE(rowOf(preview, 4).status, ImportRowOutcome::Status::ExistingFamily);
    QCOMPARE(rowOf(preview, 4).parentId, u"pS"_s);
    QCOMPARE(rowOf(preview, 5).status, ImportRowOutcome::Status::ExistingFamily);
    QCOMPARE(rowOf(preview, 5).parentId, u"pL"_s);
    // Kept although stored: its family's phone is new, so it is a new family.
    QCOMPARE(rowOf(preview, 6).status, ImportRowOutcome::Status::NewFamily);
    // The new families are now rows 2 and 6, the students rows 2 to 6, and the one error left is
    // row 8 with its empty date of birth.
    QCOMPARE(preview.familiesToCreate, 2);
    QCOMPARE(preview.studentsToCreate, 5);
    QCOMPARE(preview.rowsWithErrors, 1);
}

void SchoolImportTest::mappingWithoutOrTwiceAFieldIsRefused()
{
    ImportRequest request = requestOf(kFile);
    // Column 0, "Nom", was already guessed as the student's family name, so giving column 1 the
    // same field makes it held twice.
    request.mapping.setField(1, ImportField::StudentFamilyName);
    QVERIFY(failureOf(FirebaseConnect().previewImport(request))
                .contains(u"More than one column holds Student's family name"_s));
    // Clearing both columns also takes away the first name that column 1 held before this test
    // changed it. One message must name both missing fields.
    request.mapping.setField(0, ImportField::None);
    request.mapping.setField(1, ImportField::None);
    QVERIFY(failureOf(FirebaseConnect().previewImport(request))
                .contains(u"No column holds Student's first name, Student's family name"_s));
}

void SchoolImportTest::importStoresRecordsAccountsAndItsRecord()
{
    ImportRequest request = requestOf(kFile);
    // With row 4 joined to pS, the one new family is that of rows 2 and 3. Rows 5 and 8 still have
    // errors and row 6 is left out, yet the import goes on with the three good rows.
    request.sameFamilyRows = {4};
    const ImportOutcome outcome = await(FirebaseConnect().importStudents(request));
    QCOMPARE(outcome.studentsCreated, 3);
    QCOMPARE(outcome.parentsCreated, 1);
    QCOMPARE(outcome.accountsCreated, 1);

    // Keyed by first name because the import chooses the identifiers. The names differ, so the
    // four entries are the seeded child and the three imported ones.
    QHash<QString, Document> students;
    for (const Document &student : all(u"Student"_s))
        students.insert(student.data.value(u"name"_s).toString(), student);
    QCOMPARE(students.size(), 4);
    const StudentModel sami = StudentModel::fromJson(students.value(u"Sami"_s).data);
    const StudentModel ines = StudentModel::fromJson(students.value(u"Ines"_s).data);
    const StudentModel amel = StudentModel::fromJson(students.value(u"Amel"_s).data);
    QCOMPARE(sami.dateOfBirth, OptionalText(u"14 / 2 / 2016"_s));
    QCOMPARE(sami.level, OptionalText(u"Starters"_s));
    // The file has "movers"; the level is stored in its canonical spelling.
    QCOMPARE(ines.level, OptionalText(u"Movers"_s));
    QCOMPARE(sami.joinDate, OptionalText(u"Tue, 9/1/2026"_s));
    // The identifier is also kept as a field inside the document, and the two must agree.
    QCOMPARE(sami.id, OptionalText(students.value(u"Sami"_s).id));
    QCOMPARE(sami.parent, ines.parent);
    QCOMPARE(amel.parentId(), OptionalText(u"pS"_s));

    const std::optional<Document> family = backend().get(sami.parent->path);
    QVERIFY(family);
    const ParentModel parents = ParentModel::fromJson(family->data);
    // The father's name is stored as the family name and the mother's as the name, the same layout
    // seed() uses for its parents.
    QCOMPARE(parents.familyName, OptionalText(u"Nadir"_s));
    QCOMPARE(parents.name, OptionalText(u"Sara"_s));
    // The phone is stored as typed; dropping the spaces serves the comparison only.
    QCOMPARE(parents.phoneNumber, OptionalText(u"0661 11 22 33"_s));
    QCOMPARE(parents.email, OptionalText(u"haddad@family.test"_s));
    QCOMPARE(parents.id, OptionalText(family->id));
    // The account signs in with the initial password and belongs to the record.
    backend().signIn(u"haddad@family.test"_s);
    QCOMPARE(await(backend().app().run([](BackendApp &app) {
                 return app.accounts().recordOf(app.accounts().currentUser()->uid).value_or(QString());
             })),
             sami.parent->path);

    const QList<Document> imports = all(u"Import"_s);
    QCOMPARE(imports.size(), 1);
    const ImportRecord record = ImportRecord::fromDocument(imports.first().data, imports.first().id);
    QCOMPARE(record.id, outcome.importId);
    QCOMPARE(record.by, kAdmin);
    QCOMPARE(record.fileName, u"pupils.csv"_s);
    // Three students and one parent. Amel's family pS was there before, so it must not be listed
    // as created.
    QCOMPARE(record.created.size(), 4);
    QCOMPARE(record.accounts.size(), 1);
    QCOMPARE(record.accounts.first().record, sami.parent->path);
    // The record keeps a copy of the data of each document it created, and right after the import
    // that copy must equal what is stored.
    for (const ImportRecord::Created &created : record.created)
        QCOMPARE(backend().get(created.path)->data, created.data);
}

void SchoolImportTest::importLeavesNothingWhenAWriteFails_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("failure");
    // An empty first column marks the case where no collection refuses and the chosen family
    // vanishes instead. Refusing the Import record shows that it belongs to the same write as the
    // students and the account.
    QTest::newRow("students refused") << u"Student"_s << kRefusedByStore;
    QTest::newRow("the Import record refused") << u"Import"_s << kRefusedByStore;
    QTest::newRow("a chosen family deleted meanwhile") << QString() << u"no longer stored"_s;
}

void SchoolImportTest::importLeavesNothingWhenAWriteFails()
{
    QFETCH(QString, refused);
    QFETCH(QString, failure);
    ImportRequest request = requestOf(kFile);
    request.sameFamilyRows = {4};
    if (!refused.isEmpty())
        QVERIFY(refuseWritesTo(backend(), refused));
    // Counted after the setup and before the attempt, so that any difference is the work of the
    // failed import.
    const qsizetype studentsBefore = all(u"Student"_s).size();
    QString message;
    if (refused.isEmpty()) {
        // The family disappears between the dry run the import makes and its write.
        message = failureOf(backend().app().run([request](BackendApp &app) {
            // prepare() and commit() are called separately here because importStudents() leaves no
            // point between them at which to remove the family. The prepared import still refers
            // to pS when commit() runs.
            const SchoolImport::Prepared prepared = SchoolImport::prepare(app, request, kAdmin);
            app.store().remove(u"Parent/pS"_s);
            SchoolImport::commit(app, prepared);
        }));
    } else {
        message = failureOf(FirebaseConnect().importStudents(request));
    }
    QVERIFY2(message.contains(failure), qPrintable(message));
    QCOMPARE(all(u"Student"_s).size(), studentsBefore);
    QVERIFY(all(u"Import"_s).isEmpty());
    // The account is checked apart from the documents, since a failed write must take back both.
    // The loop below then looks for a parent left under some new identifier.
    QVERIFY(!backend().findAccount(u"haddad@family.test"_s));
    for (const Document &parent : all(u"Parent"_s))
        QVERIFY2(parent.data.value(u"email"_s).toString() != u"haddad@family.test"_s, qPrintable(parent.id));
}

void SchoolImportTest::undoRemovesExactlyWhatTheImportCreated()
{
    // Taken before the import and compared after the undo as whole collections, so a leftover, a
    // missing document or an altered field would each show up.
    const QMap<QString, QByteArray> parentsBefore = snapshot(all(u"Parent"_s));
    const QMap<QString, QByteArray> studentsBefore = snapshot(all(u"Student"_s));
    ImportRequest request = requestOf(kFile);
    request.sameFamilyRows = {4};
    const ImportOutcome outcome = await(FirebaseConnect().importStudents(request));
    const ImportUndoOffer offer = await(FirebaseConnect().getImportUndoOffer());
    QVERIFY(offer.record);
    QCOMPARE(offer.record->id, outcome.importId);
    // An empty list of changes means nothing stands in the way of the undo; the next test covers
    // lists that are not empty.
    QVERIFY2(offer.changes.isEmpty(), qPrintable(offer.changes.join(u'\n')));

    await(FirebaseConnect().undoImport(outcome.importId));
    QCOMPARE(snapshot(all(u"Parent"_s)), parentsBefore);
    QCOMPARE(snapshot(all(u"Student"_s)), studentsBefore);
    QVERIFY(!backend().findAccount(u"haddad@family.test"_s));
    // This account existed before the import, so the undo has to leave it alone.
    QVERIFY(backend().findAccount(u"larbi@family.test"_s));
    // The Import record itself outlives the undo, marked with who undid it. It is then no longer
    // offered, and a second undo is refused.
    const std::optional<Document> record = backend().get(u"Import/"_s + outcome.importId);
    QCOMPARE(record->data.value(u"undone"_s), QVariant(true));
    QCOMPARE(record->data.value(u"undoneBy"_s), QVariant(kAdmin));
    QVERIFY(!await(FirebaseConnect().getImportUndoOffer()).record);
    QVERIFY(failureOf(FirebaseConnect().undoImport(outcome.importId)).contains(u"undone already"_s));
}

void SchoolImportTest::undoRefusesNamingWhatChanged_data()
{
    // "change" selects the branch that alters the school after the import; "named" is the text
    // that both the offer and the refusal must contain. The first row expects the student's
    // present name, not the imported one.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    QTest::newRow("a student renamed") << u"student"_s << u"Student Sami Haddad-Larbi ("_s;
    QTest::newRow("a family's phone changed") << u"parent"_s << u"was changed since the import"_s;
    QTest::newRow("a sibling registered") << u"sibling"_s << u"was registered with an imported family"_s;
    QTest::newRow("a payment") << u"payment"_s << u"1 payment(s) of imported students"_s;
    QTest::newRow("the account deleted") << u"account"_s << u"The sign-in account of haddad@family.test"_s;
}

void SchoolImportTest::undoRefusesNamingWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    const ImportOutcome outcome = await(FirebaseConnect().importStudents(requestOf(kFile)));
    QString sami;
    QString haddads;
    // The import makes up the identifiers, so they are read back: Sami's own, and that of his new
    // family through his parent reference.
    for (const Document &student : all(u"Student"_s)) {
        if (student.data.value(u"name"_s) == QVariant(u"Sami"_s)) {
            sami = student.id;
            haddads = student.data.value(u"parent"_s).value<DocumentReference>().id();
        }
    }
    if (change == u"student"_s)
        await(FirebaseConnect().updateStudent(sami, {{u"familyName"_s, u"Haddad-Larbi"_s}}));
    else if (change == u"parent"_s)
        await(FirebaseConnect().updateParent(haddads, {{u"phoneNumber"_s, u"0661 99 99 99"_s}}));
    else if (change == u"sibling"_s)
        SmallSchool(backend()).student(u"stNew"_s, haddads, {{u"name"_s, u"Nour"_s}});
    else if (change == u"payment"_s)
        SmallSchool(backend()).payment(u"pay1"_s, sami, u"s1"_s);
    else
        await(FirebaseConnect().deleteUser(u"haddad@family.test"_s));
    // Counted after the change, because the sibling case adds a student of its own.
    const qsizetype studentsBefore = all(u"Student"_s).size();

    const ImportUndoOffer offer = await(FirebaseConnect().getImportUndoOffer());
    QVERIFY(offer.record);
    // The reason must be visible twice: in the offer before anyone tries, and again in the
    // refusal, since undoImport() makes its own check.
    QVERIFY2(offer.changes.join(u'\n').contains(named), qPrintable(offer.changes.join(u'\n')));
    const QString message = failureOf(FirebaseConnect().undoImport(outcome.importId));
    QVERIFY2(message.contains(u"cannot be undone"_s) && message.contains(named), qPrintable(message));
    QCOMPARE(all(u"Student"_s).size(), studentsBefore);
    // The field is stored as false from the start rather than left out, and a refused undo must
    // not flip it.
    QCOMPARE(backend().get(u"Import/"_s + outcome.importId)->data.value(u"undone"_s), QVariant(false));
}

void SchoolImportTest::accountRemovalNeedsItsRecord()
{
    // The writer's own guard, for an account given to another record between the undo's
    // checks and its write: nothing of the write happens.
    const AuthUser account = backend().createAccount(u"amel@family.test"_s);
    await(backend().app().run([account](BackendApp &app) { app.accounts().linkRecord(account.uid, u"Parent/pB"_s); }));
    const QString refused = failureOf(backend().app().run([account](BackendApp &app) {
        // The third list holds the accounts to remove, each paired with the record it must still
        // belong to. The account is tied to pB but the pair says pS, so the removal of the
        // document in the same commit must fail with it.
        app.accountsAndDocuments().commit(AccountWrites{{}, {}, {{account.uid, u"Parent/pS"_s}}},
                                          WriteBatch().remove(u"Parent/pS"_s));
    }));
    QVERIFY2(refused.contains(u"no longer belongs to it"_s), qPrintable(refused));
    QVERIFY(backend().get(u"Parent/pS"_s));
    QVERIFY(backend().findAccount(u"amel@family.test"_s));
    // The same commit with the right record goes through and removes both, which shows that the
    // mismatch alone caused the refusal.
    await(backend().app().run([account](BackendApp &app) {
        app.accountsAndDocuments().commit(AccountWrites{{}, {}, {{account.uid, u"Parent/pB"_s}}},
                                          WriteBatch().remove(u"Parent/pB"_s));
    }));
    QVERIFY(!backend().get(u"Parent/pB"_s));
    QVERIFY(!backend().findAccount(u"amel@family.test"_s));
}

// The tests need an event loop but no GUI. The .moc include that follows is required because a
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(SchoolImportTest)
#include "tst_school_import.moc"
