/*
 * Drives the form that registers a student with clicks and typing in the real main window, then
 * reads the store to see what was written. Before each test init() signs an administrator in on a
 * new harness; a test then opens the form for a new or a stored parent, fills it and presses
 * Register. Success shows as the home screen alone on the navigator; a refusal shows as a snack
 * bar or an alert with the form still open. Screens, dialogs and uploads may arrive later than the
 * click that causes them, so the tests wait with the QTRY macros before they read results.
 */
#include "const/custom_text_form_field.h"
#include "const/picture_choice_button.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/clock.h"
#include "harness/ui_harness.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/file_chooser.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/add_student_view.h"

#include <QCalendarWidget>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace vantora;
using namespace vantora::test;

namespace {

// Object names of the text fields, each with the text typed into it. fillForm() types them all,
// and registerChecksAllFields_data() makes one "empty" row from each, so a field added here is
// covered by both. The date of birth is left out because its field is read-only and gets its text
// from the picker.
const QList<QPair<QString, QString>> kTypedStudent{
    {QStringLiteral("familyNameField"), QStringLiteral("Haddad")},
    {QStringLiteral("nameField"), QStringLiteral("Sam")},
    {QStringLiteral("schoolField"), QStringLiteral("Olive Tree School")},
    {QStringLiteral("schoolLevelField"), QStringLiteral("4th grade")},
};

// Builds the same parent on each call, because tests compare the stored document and account with
// a second call's result. The second phone number is null, so Register is also exercised with an
// optional field that has no value.
ParentModel newParent()
{
    ParentModel parent;
    parent.id = QStringLiteral("parentNew0000000001");
    parent.familyName = QStringLiteral("Karim Haddad");
    parent.name = QStringLiteral("Leila Haddad");
    parent.phoneNumber = QStringLiteral("0550");
    parent.additionalPhoneNumber = QString();
    parent.email = QStringLiteral("haddad@family.test");
    parent.proffession = QStringLiteral("Engineer");
    parent.address = QStringLiteral("12 Palm Street");
    parent.image = QStringLiteral("qrc:/assets/images/default_picture.svg");
    return parent;
}

} // namespace

// The harness, picture directory and file chooser live for one test function or one data row:
// init() creates them and cleanup() destroys them. Nothing that is stored in one test can be seen
// in the next.
class AddStudentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void registersNewParentAndStudent();
    void registersStudentOfStoredParent();
    void wholeRoadFromTheDashboard();
    void registerChecksAllFields_data();
    void registerChecksAllFields();
    void dateOfBirthComesFromThePicker();
    void cancelledPickerLeavesTheDate();
    void pictureIsStoredWithTheStudent();
    void registerDuringUploadStoresDefaultPicture();
    void failedParentWriteIsReported();
    void failedStudentWriteStoresNothing();
    void storedParentWithoutIdentifierIsReported();

private:
    void openForm(const ParentModel &parent, bool stored);
    CustomTextFormField *field(const QString &name) const;
    void pickDate(const QDate &date);
    void fillForm();
    void registerAndWaitForShell();
    Document onlyStudent();

    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<ScriptedFileChooser> m_chooser;
};

// Qt Test runs this before each test function and each data row. If the sign-in check fails here,
// the test function itself is not run, so tests can rely on an open dashboard.
void AddStudentTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_files = std::make_unique<QTemporaryDir>();
    m_chooser = std::make_unique<ScriptedFileChooser>();
    // Only a raw pointer is handed over; m_chooser stays the owner, which is why cleanup() has to
    // clear the instance before it destroys the chooser.
    FileChooser::setInstance(m_chooser.get());
    // This moment reappears in the expected values: the join date "Fri, 12/13/2024", the date
    // picker's first selection and upper limit, and the "2024-12-13 09:30:00.000" at the start of
    // an uploaded picture's name.
    Clock::setFixed(QDateTime(QDate(2024, 12, 13), QTime(9, 30)));
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
}

// Runs after failed tests too. The global chooser and clock are put back first, so neither leaks
// into the next test, and the window is destroyed while the chooser and the picture directory
// still exist.
void AddStudentTest::cleanup()
{
    FileChooser::setInstance(nullptr);
    Clock::setFixed(std::nullopt);
    m_ui.reset();
    m_chooser.reset();
    m_files.reset();
}

// Pushes the route directly, without passing through the parent's form. The argument list is
// positional: the parent first, then whether that parent is already in the store. With false,
// Register has to write the parent and its account as well as the student. A failed check leaves
// only this helper, not the calling test.
void AddStudentTest::openForm(const ParentModel &parent, bool stored)
{
    QVERIFY(m_ui->navigator()->pushNamed(routes::addStudent(), QVariantList{QVariant::fromValue(parent), stored}));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addStudent")));
}

CustomTextFormField *AddStudentTest::field(const QString &name) const
{
    return m_ui->find<CustomTextFormField>(name);
}

// Goes through the dialog as a user would, except that the date is set on the calendar instead of
// clicking a day. It waits for the dialog before touching the calendar, and for the form
// afterwards so that the next step does not act on a closing dialog.
void AddStudentTest::pickDate(const QDate &date)
{
    UiHarness::click(field(QStringLiteral("dateOfBirthField")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("datePickerDialog")));
    m_ui->find<QCalendarWidget>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
    UiHarness::click(m_ui->find(QStringLiteral("datePickerOk")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addStudent")));
}

// Needs the form to be open already. The date comes out as "5 / 9 / 2014" in the field.
void AddStudentTest::fillForm()
{
    for (const auto &[name, text] : kTypedStudent)
        UiHarness::type(field(name), text);
    // The date has to go through the picker, since typing into its field has no effect.
    pickDate(QDate(2014, 9, 5));
}

// Expects the registration to succeed. The depth of 1 shows more than the top screen does: the
// forms and the progress dialog are off the navigator as well, not merely covered by the home
// screen. Pointers to widgets of the form must not be used after this call.
void AddStudentTest::registerAndWaitForShell()
{
    UiHarness::click(m_ui->find(QStringLiteral("registerButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("customScreen1"));
    QCOMPARE(m_ui->navigator()->depth(), 1);
}

// Any count other than one is printed as a warning and does not fail the test by itself. With no
// student stored, value(0) gives a default Document instead of reading past the end, and the
// caller's comparisons then meet empty fields.
Document AddStudentTest::onlyStudent()
{
    const QList<Document> students = m_ui->backend().all(QStringLiteral("Student"));
    if (students.size() != 1)
        qWarning() << "students stored:" << students.size();
    return students.value(0);
}

void AddStudentTest::registersNewParentAndStudent()
{
    openForm(newParent(), false);
    fillForm();
    m_ui->grabIfAsked(QStringLiteral("register_add_student"));
    registerAndWaitForShell();

    const std::optional<Document> parent = m_ui->backend().get(QStringLiteral("Parent/parentNew0000000001"));
    QVERIFY(parent.has_value());
    // The whole document is compared, so an extra, missing or altered field of the parent fails
    // here.
    QCOMPARE(parent->data, newParent().toJson());
    QVERIFY(m_ui->backend().findAccount(QStringLiteral("haddad@family.test")).has_value());

    const Document student = onlyStudent();
    // The test supplies no identifier for the student; the registration generates one of 20
    // characters.
    QCOMPARE(student.id.size(), 20);
    const DocumentData &data = student.data;
    // Both lists are sorted so that only the set of keys counts, not its order. A field that is
    // added to or dropped from the stored student has to be changed here too.
    QStringList keys = data.keys();
    keys.sort();
    QStringList expectedKeys{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("familyName"),
                             QStringLiteral("parent"), QStringLiteral("school"), QStringLiteral("schoolLevel"),
                             QStringLiteral("dateOfBirth"), QStringLiteral("group"), QStringLiteral("level"),
                             QStringLiteral("joinDate"), QStringLiteral("image"), QStringLiteral("oldGroups")};
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(data.value(QStringLiteral("id")).toString(), student.id);
    QCOMPARE(data.value(QStringLiteral("name")).toString(), QStringLiteral("Sam"));
    QCOMPARE(data.value(QStringLiteral("familyName")).toString(), QStringLiteral("Haddad"));
    QCOMPARE(data.value(QStringLiteral("school")).toString(), QStringLiteral("Olive Tree School"));
    QCOMPARE(data.value(QStringLiteral("schoolLevel")).toString(), QStringLiteral("4th grade"));
    // The two dates are stored as text in different layouts: the date of birth puts the day first,
    // without leading zeros, while the join date has the weekday and then the month first.
    QCOMPARE(data.value(QStringLiteral("dateOfBirth")).toString(), QStringLiteral("5 / 9 / 2014"));
    QCOMPARE(data.value(QStringLiteral("joinDate")).toString(), QStringLiteral("Fri, 12/13/2024"));
    // No picture was chosen in this test, so the default one is stored.
    QCOMPARE(data.value(QStringLiteral("image")).toString(), m_ui->backend().settings().defaultPictureUrl);
    // The kind is checked before the path, because the parent must be stored as a document
    // reference and not as plain text that happens to hold the path.
    QCOMPARE(valueKind(data.value(QStringLiteral("parent"))), ValueKind::Reference);
    QCOMPARE(data.value(QStringLiteral("parent")).value<DocumentReference>().path,
             QStringLiteral("Parent/parentNew0000000001"));
    // The key comparison above shows that these fields exist; here their values must be null,
    // which is different from empty text.
    for (const char *empty : {"group", "level", "oldGroups"})
        QCOMPARE(valueKind(data.value(QLatin1String(empty))), ValueKind::Null);
}

void AddStudentTest::registersStudentOfStoredParent()
{
    ParentModel stored = newParent();
    stored.id = QStringLiteral("storedParent0000001");
    // The parent is written straight to the store, which creates no account. That makes the later
    // account check meaningful: an account for this address could come only from Register.
    m_ui->backend().set(QStringLiteral("Parent/storedParent0000001"), stored.toJson());
    openForm(stored, true);
    fillForm();
    registerAndWaitForShell();

    // Still one parent and no account: with the stored flag set, Register writes the student and a
    // reference to the parent, nothing else of the family.
    QCOMPARE(m_ui->backend().all(QStringLiteral("Parent")).size(), 1);
    QVERIFY(!m_ui->backend().findAccount(QStringLiteral("haddad@family.test")).has_value());
    QCOMPARE(onlyStudent().data.value(QStringLiteral("parent")).value<DocumentReference>().path,
             QStringLiteral("Parent/storedParent0000001"));
}

// Covers the step the other tests skip by pushing the route: the parent is typed in its own form,
// handed to the student's form, and both are stored by the final Register.
void AddStudentTest::wholeRoadFromTheDashboard()
{
    UiHarness::click(m_ui->find(QStringLiteral("tileAddStudent")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentInformation")));
    // The second phone number is not in the list and stays untouched, which must not stop
    // Continue.
    const QList<QPair<QString, QString>> parentFields{
        {QStringLiteral("familyNameField"), QStringLiteral("Karim")},
        {QStringLiteral("phoneNumberField"), QStringLiteral("0550")},
        {QStringLiteral("nameField"), QStringLiteral("Leila")},
        {QStringLiteral("emailField"), QStringLiteral("road@family.test")},
        {QStringLiteral("proffessionField"), QStringLiteral("Nurse")},
        {QStringLiteral("addressField"), QStringLiteral("1 Road")}};
    for (const auto &[name, text] : parentFields)
        UiHarness::type(field(name), text);
    UiHarness::click(m_ui->find(QStringLiteral("continueButton")));
    // This wait matters because both forms have a "familyNameField" and a "nameField"; filling too
    // early could type the student's names into the parent's form.
    QTRY_VERIFY(m_ui->find(QStringLiteral("addStudent")));
    fillForm();
    registerAndWaitForShell();

    const QList<Document> parents = m_ui->backend().all(QStringLiteral("Parent"));
    QCOMPARE(parents.size(), 1);
    QCOMPARE(parents.first().data.value(QStringLiteral("additionalPhoneNumber")).toString(), QString());
    // The parent's identifier is generated on this road, so the test can only check that the "id"
    // field agrees with the document's own identifier and, further down, with the student's
    // reference.
    QCOMPARE(parents.first().data.value(QStringLiteral("id")).toString(), parents.first().id);
    QVERIFY(m_ui->backend().findAccount(QStringLiteral("road@family.test")).has_value());
    QCOMPARE(onlyStudent().data.value(QStringLiteral("parent")).value<DocumentReference>().path,
             QStringLiteral("Parent/") + parents.first().id);
    // No screen of the registration is left, neither is the progress dialog.
    QCOMPARE(m_ui->navigator()->routeNames(), QList<QString>{routes::customScreen1()});
}

// One row for each typed field left empty, one for the empty date, and two with only blanks. The
// blank rows are accepted: the form refuses empty text but does not trim, so "   " counts as a
// name.
void AddStudentTest::registerChecksAllFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accepted");
    for (const auto &[name, text] : kTypedStudent) {
        Q_UNUSED(text)
        QTest::addRow("%s empty", qPrintable(name)) << name << QString() << false;
    }
    QTest::newRow("date of birth empty") << QStringLiteral("dateOfBirthField") << QString() << false;
    QTest::newRow("blank name") << QStringLiteral("nameField") << QStringLiteral("   ") << true;
    QTest::newRow("blank school level") << QStringLiteral("schoolLevelField") << QStringLiteral(" ") << true;
}

// Starts from a form that would be accepted and changes a single field, so a refusal can only come
// from that field.
void AddStudentTest::registerChecksAllFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, replacement);
    QFETCH(bool, accepted);
    openForm(newParent(), false);
    fillForm();
    // Set directly rather than typed, because the date field ignores typing and because this
    // replaces the text already there, even with nothing.
    field(fieldName)->setText(replacement);
    UiHarness::click(m_ui->find(QStringLiteral("registerButton")));
    if (!accepted) {
        // There is no waiting here: the form has to refuse within the click itself, before any
        // write is started. The empty Student and Parent collections confirm it.
        auto *bar = m_ui->window()->findChild<SnackBar *>(QStringLiteral("snackBar"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("Please fill all the fields"));
        QCOMPARE(bar->background(), palette::errorRed());
        QCOMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
        QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
        QVERIFY(m_ui->backend().all(QStringLiteral("Parent")).isEmpty());
        return;
    }
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("customScreen1"));
    // The stored key is the field's object name without its ending: "schoolLevelField" loses 5
    // characters and gives "schoolLevel". The value must still hold its blanks, untrimmed.
    const QString key = fieldName.chopped(int(QStringLiteral("Field").size()));
    QCOMPARE(onlyStudent().data.value(key).toString(), replacement);
}

void AddStudentTest::dateOfBirthComesFromThePicker()
{
    openForm(newParent(), false);
    auto *dateField = field(QStringLiteral("dateOfBirthField"));
    QVERIFY(dateField->isReadOnly());
    // A read-only field drops the typed characters, so the text stays empty and no date in another
    // layout can get in.
    UiHarness::type(dateField, QStringLiteral("1/1/2015"));
    QCOMPARE(dateField->text(), QString());

    UiHarness::click(dateField);
    QTRY_VERIFY(m_ui->find(QStringLiteral("datePickerDialog")));
    auto *calendar = m_ui->find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
    // With no date chosen yet, the calendar opens on the current day of the fixed clock. The same
    // day is the upper limit, so a date of birth in the future cannot be selected.
    QCOMPARE(calendar->selectedDate(), QDate(2024, 12, 13));
    QCOMPARE(calendar->minimumDate(), QDate(1964, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2024, 12, 13));
    calendar->setSelectedDate(QDate(2014, 9, 5));
    m_ui->grabIfAsked(QStringLiteral("register_date_picker"));
    UiHarness::click(m_ui->find(QStringLiteral("datePickerOk")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addStudent")));
    QCOMPARE(field(QStringLiteral("dateOfBirthField"))->text(), QStringLiteral("5 / 9 / 2014"));
}

void AddStudentTest::cancelledPickerLeavesTheDate()
{
    openForm(newParent(), false);
    // A first date is accepted so that there is something to lose; its day and month of two digits
    // also check the layout from the other side.
    pickDate(QDate(2016, 11, 25));
    QCOMPARE(field(QStringLiteral("dateOfBirthField"))->text(), QStringLiteral("25 / 11 / 2016"));
    UiHarness::click(field(QStringLiteral("dateOfBirthField")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("datePickerDialog")));
    // The calendar's selection really changes before Cancel is pressed. Had it stayed on the old
    // date, the test would pass even if Cancel stored the selection.
    m_ui->find<QCalendarWidget>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2010, 1, 2));
    UiHarness::click(m_ui->find(QStringLiteral("datePickerCancel")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("addStudent")));
    QCOMPARE(field(QStringLiteral("dateOfBirthField"))->text(), QStringLiteral("25 / 11 / 2016"));
}

void AddStudentTest::pictureIsStoredWithTheStudent()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The space in the name is deliberate: the stored object is called "myphoto.png", with the
    // clock's time in front.
    const QString file = m_files->filePath(QStringLiteral("my photo.png"));
    QVERIFY(image.save(file, "PNG"));
    // The answer has to be ready before the button is clicked, since the scripted chooser gives it
    // in place of a dialog.
    m_chooser->setNextFileName(file);
    openForm(newParent(), false);
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    UiHarness::click(picture);
    // The URL has no value until the upload is done, so this wait is what separates this test from
    // the one that registers during the upload.
    QTRY_VERIFY(picture->pictureUrl().has_value());
    QVERIFY(m_chooser->lastPicturesOnly());
    const QString object = QDir(m_ui->backend().settings().storageDirectory())
                               .filePath(QStringLiteral("pictures/2024-12-13 09:30:00.000myphoto.png"));
    QVERIFY2(QFileInfo::exists(object), qPrintable(object));
    const QString uploaded = *picture->pictureUrl();
    fillForm();
    registerAndWaitForShell(); // the form and its picture are gone from here on
    const QString stored = onlyStudent().data.value(QStringLiteral("image")).toString();
    QCOMPARE(stored, uploaded);
    // The stored URL is turned back into a local path and must point at the very file found in the
    // storage directory. Both sides are absolute paths, so the comparison does not depend on the
    // working directory.
    QCOMPARE(QUrl(stored).toLocalFile(), QFileInfo(object).absoluteFilePath());
}

// Register does not wait for a picture that is still on its way: the student is stored at once,
// with the default picture.
void AddStudentTest::registerDuringUploadStoresDefaultPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = m_files->filePath(QStringLiteral("late.png"));
    QVERIFY(image.save(file, "PNG"));
    m_chooser->setNextFileName(file);
    openForm(newParent(), false);
    fillForm();
    // The chooser answers, and the upload starts, only after Register was pressed.
    UiHarness::click(m_ui->find(QStringLiteral("pictureButton")));
    registerAndWaitForShell();
    QCOMPARE(onlyStudent().data.value(QStringLiteral("image")).toString(),
             m_ui->backend().settings().defaultPictureUrl);
}

void AddStudentTest::failedParentWriteIsReported()
{
    // The parent's address is taken beforehand, so the account for the new parent is refused and
    // the registration fails at that point.
    m_ui->backend().createAccount(QStringLiteral("haddad@family.test"));
    openForm(newParent(), false);
    fillForm();
    UiHarness::click(m_ui->find(QStringLiteral("registerButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    // Only the presence of a message is checked, not its wording.
    QVERIFY(!m_ui->find<QLabel>(QStringLiteral("alertText"))->text().isEmpty());
    m_ui->grabIfAsked(QStringLiteral("register_add_student_error"));
    // Shell, form, error: the progress dialog is gone.
    QCOMPARE(m_ui->navigator()->depth(), 3);
    QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
    QVERIFY(m_ui->backend().all(QStringLiteral("Parent")).isEmpty());

    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    // The typed text survives the error, so the user can correct the form and press Register
    // again.
    QCOMPARE(field(QStringLiteral("nameField"))->text(), QStringLiteral("Sam"));
}

void AddStudentTest::failedStudentWriteStoresNothing()
{
    // The store would take the parent, then refuses the student, as a full disk would:
    // the family is one write, so neither the parent nor its account is kept.
    SqliteConnection direct(m_ui->backend().settings().databasePath());
    // A trigger belongs to the database file, so one created over this second connection also
    // applies to the application's writes. It aborts inserts into the Student collection only; the
    // parent's row would pass, which is what shows whether the two are written together.
    direct.exec("CREATE TRIGGER refuse_students BEFORE INSERT ON documents WHEN NEW.collection = 'Student'"
                " BEGIN SELECT RAISE(ABORT, 'no room for students'); END");
    openForm(newParent(), false);
    fillForm();
    UiHarness::click(m_ui->find(QStringLiteral("registerButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
    QVERIFY(m_ui->backend().all(QStringLiteral("Parent")).isEmpty());
    QVERIFY(!m_ui->backend().findAccount(newParent().email.value_or(QString())));

    // Once the store takes students again, Register stores the family once.
    direct.exec("DROP TRIGGER refuse_students");
    // The form is not filled again: the second Register has to work with what the failed attempt
    // left in the fields.
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    registerAndWaitForShell();
    const QList<Document> parents = m_ui->backend().all(QStringLiteral("Parent"));
    // One parent under its first identifier shows that the failed attempt left nothing behind and
    // that the retry did not make up a second family.
    QCOMPARE(parents.size(), 1);
    QCOMPARE(parents.first().id, QStringLiteral("parentNew0000000001"));
    QCOMPARE(onlyStudent().data.value(QStringLiteral("parent")).value<DocumentReference>().path,
             QStringLiteral("Parent/parentNew0000000001"));
}

void AddStudentTest::storedParentWithoutIdentifierIsReported()
{
    ParentModel stored = newParent();
    // The parent is announced as stored but has no identifier, so there is no document path for
    // the student's reference to name. Register has to report this instead of storing a student
    // without a parent.
    stored.id.reset();
    openForm(stored, true);
    fillForm();
    UiHarness::click(m_ui->find(QStringLiteral("registerButton")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    // Home screen, form and alert: the progress dialog has been closed here too.
    QCOMPARE(m_ui->navigator()->depth(), 3);
    QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
}

// Supplies main() with a QApplication. The include after it is needed because the Q_OBJECT class
// is declared in a source file, so its generated code must be compiled here.
QTEST_MAIN(AddStudentTest)
#include "tst_add_student.moc"
