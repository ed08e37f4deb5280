/*
 * Exercises the student edit form inside the running application, from opening it on stored values
 * to saving, choosing a picture and failing. Tests seed a family, reach the form through the
 * student's information page and compare the backend's record with an expected model, field by
 * field. Several of them change or remove the record behind the open form, to pin down which
 * fields a save may touch and what a failed one leaves behind. One test feeds the picture chooser
 * a named pipe from a second thread, so it depends on POSIX calls. Session, harness and chooser
 * are created afresh for each test and data row.
 */
#include "const/app_bar.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/picture_choice_button.h"
#include "toolkit/circular_picture.h"
#include "toolkit/file_chooser.h"
#include "views/edit_student.h"
#include "harness/student_pages.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vantora;
using namespace vantora::test;

namespace {

// Has to match the identifier of familyStudent(), since reading back, overwriting and removing the
// record all go by this path.
const QString kStudentPath = QStringLiteral("Student/student00000000000001");

// Every stored field of a student as "key=value", so that a difference names the field.
QStringList described(const StudentModel &student)
{
    // Quotes keep an empty text apart from a missing one: school="" against school=absent.
    const auto text = [](const OptionalText &value) { return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("absent"); };
    QStringList oldGroups;
    // Entries of the list can be missing themselves. A list of nothing, group0 and group1 prints
    // as oldGroups=absent,"group0","group1".
    for (const OptionalText &group : student.oldGroups.value_or(TextList{}))
        oldGroups.append(text(group));
    // The fields are listed by hand, so a field added to the model goes uncompared until it is
    // added here.
    return {QStringLiteral("id=") + text(student.id),
            QStringLiteral("name=") + text(student.name),
            QStringLiteral("familyName=") + text(student.familyName),
            QStringLiteral("school=") + text(student.school),
            QStringLiteral("schoolLevel=") + text(student.schoolLevel),
            QStringLiteral("dateOfBirth=") + text(student.dateOfBirth),
            QStringLiteral("group=") + text(student.group),
            QStringLiteral("level=") + text(student.level),
            QStringLiteral("image=") + text(student.image),
            QStringLiteral("joinDate=") + text(student.joinDate),
            QStringLiteral("parent=") + (student.parent ? student.parent->path : QStringLiteral("absent")),
            QStringLiteral("oldGroups=") + (student.oldGroups ? oldGroups.join(QLatin1Char(',')) : QStringLiteral("absent"))};
}

} // namespace

// The edit form of a student, opened from the student's information page.
class EditStudentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensWithTheStoredValues();
    void writesOnlyTheStudentsOwnFields_data();
    void writesOnlyTheStudentsOwnFields();
    void absentFieldLeftEmptyStaysAbsent();
    void chosenPictureIsStoredWhileTheCircleKeepsItsCaption();
    void fileThatIsNoPictureIsRefused_data();
    void fileThatIsNoPictureIsRefused();
    void pictureFileThatCannotBeReadYetLeavesTheFormWorking();
    void failedSaveReportsAndKeepsTheForm();
    void savedValuesShowOnTheStudentsPages();
    void keyboardAndAccessibleNames();

private:
    // Takes the student to seed, so a test can open the form on a record with missing fields.
    void openForm(const StudentModel &student = familyStudent());
    CustomTextFormField *field(const QString &objectName) const;
    void retype(const QString &objectName, const QString &text);
    StudentModel stored();
    void save();

    std::unique_ptr<ChooserSession> m_session;
    // Borrowed from m_session, like the chooser below, and valid from init() until cleanup().
    UiHarness *m_ui = nullptr;
    ScriptedFileChooser *m_chooser = nullptr;
};

// If the session did not start, the check fails here and QtTest skips the test body, so tests use
// the pointers without checking them.
void EditStudentTest::init()
{
    m_session = std::make_unique<ChooserSession>();
    QVERIFY(m_session->started);
    m_ui = &m_session->ui;
    m_chooser = &m_session->chooser;
}

void EditStudentTest::cleanup()
{
    m_session.reset();
}

// Seeds first, because the pages show what is stored when they open. It ends with the edit form on
// top.
void EditStudentTest::openForm(const StudentModel &student)
{
    seedFamily(*m_ui, student);
    QVERIFY(openStudentPages(*m_ui, student));
    QVERIFY(pressAndWaitForTop(*m_ui, QStringLiteral("editStudentButton"), QStringLiteral("editStudent")));
}

CustomTextFormField *EditStudentTest::field(const QString &objectName) const
{
    return m_ui->find<CustomTextFormField>(objectName);
}

// Reports a missing field by its object name. The call is qualified because this method hides the
// free function of the same name.
void EditStudentTest::retype(const QString &objectName, const QString &text)
{
    QVERIFY2(field(objectName), qPrintable(objectName));
    test::retype(field(objectName), text);
}

// Reads the backend and not the form. Without a record it returns an empty model, on which any
// comparison with real values fails.
StudentModel EditStudentTest::stored()
{
    const std::optional<Document> document = m_ui->backend().get(kStudentPath);
    return document ? StudentModel::fromJson(document->data, document->id) : StudentModel{};
}

void EditStudentTest::save()
{
    // The progress dialog covers the form until the write is done; the form stays.
    QVERIFY(saveAndStay(*m_ui, QStringLiteral("editStudent")));
}

void EditStudentTest::opensWithTheStoredValues()
{
    openForm();
    QCOMPARE(m_ui->find<AppBar>(QStringLiteral("appBar"))->titleText()->text(), QStringLiteral("Edit Student"));
    QVERIFY(m_ui->textShown(QStringLiteral("Student's Information")));
    QCOMPARE(field(QStringLiteral("familyNameField"))->text(), QStringLiteral("Haddad"));
    QCOMPARE(field(QStringLiteral("nameField"))->text(), QStringLiteral("Sam"));
    QCOMPARE(field(QStringLiteral("dateOfBirthField"))->text(), QStringLiteral("5 / 9 / 2014"));
    QCOMPARE(field(QStringLiteral("schoolField"))->text(), QStringLiteral("Olive Tree School"));
    QCOMPARE(field(QStringLiteral("schoolLevelField"))->text(), QStringLiteral("4th grade"));
    // All five are typed into, the date of birth too, over any number of lines.
    for (const char *name : {"familyNameField", "nameField", "dateOfBirthField", "schoolField", "schoolLevelField"}) {
        QVERIFY(!field(QLatin1String(name))->isReadOnly());
        QVERIFY(field(QLatin1String(name))->isMultiLine());
    }
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    // The stored picture is not shown: the circle has no address and keeps its caption, although
    // the record has an image.
    QVERIFY(picture->picture()->url().isEmpty());
    QCOMPARE(picture->picture()->placeholderText(), QStringLiteral("Choose A Picture"));
    m_ui->grabIfAsked(QStringLiteral("edit_student"));
}

// An empty fieldName stands for saving without typing. The rows that do type hold text a stricter
// form might alter or refuse: an empty value, outer blanks, a date in words and a line break.
void EditStudentTest::writesOnlyTheStudentsOwnFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("nothing changed") << QString() << QString() << QString();
    QTest::newRow("school emptied") << QStringLiteral("schoolField") << QString() << QStringLiteral("school");
    QTest::newRow("name with blanks, kept as typed")
        << QStringLiteral("nameField") << QStringLiteral("  Samir ") << QStringLiteral("name");
    QTest::newRow("date of birth typed freely")
        << QStringLiteral("dateOfBirthField") << QStringLiteral("early 2014") << QStringLiteral("dateOfBirth");
    QTest::newRow("two lines of school level")
        << QStringLiteral("schoolLevelField") << QStringLiteral("4th grade\nclass B") << QStringLiteral("schoolLevel");
}

void EditStudentTest::writesOnlyTheStudentsOwnFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    openForm();
    // Starts from the seeded student and replaces the one entry that the row types into, by its
    // stored key.
    StudentModel expected = familyStudent();
    if (!fieldName.isEmpty()) {
        retype(fieldName, typed);
        DocumentData data = expected.toJson();
        data.insert(key, typed);
        expected = StudentModel::fromJson(data, *expected.id);
    }
    // What the form must never write, changed behind its back while it is open.
    StudentModel elsewhere = familyStudent();
    // These five values differ from the ones the form was opened with. A form that wrote its whole
    // copy back would undo them, for instance turning group9 into the old group again.
    elsewhere.group = QStringLiteral("group9");
    elsewhere.level = QStringLiteral("KET");
    elsewhere.oldGroups = TextList{std::nullopt, QStringLiteral("group0"), QStringLiteral("group1")};
    elsewhere.joinDate = QStringLiteral("Mon, 1/6/2025");
    elsewhere.parent = DocumentReference{QStringLiteral("Parent/parent2")};
    // Replaces the stored record directly, so the open form is not told about it.
    m_ui->backend().set(kStudentPath, elsewhere.toJson());
    // The expected record thus combines the form's own fields as typed with the others as last
    // stored by someone else.
    expected.group = elsewhere.group;
    expected.level = elsewhere.level;
    expected.oldGroups = elsewhere.oldGroups;
    expected.joinDate = elsewhere.joinDate;
    expected.parent = elsewhere.parent;

    save();
    // Compares the full record, which catches both a typed value that got lost and a foreign one
    // that was overwritten.
    QCOMPARE(described(stored()), described(expected));
    // The form shows what was saved, and saves again at each press.
    if (!fieldName.isEmpty())
        QCOMPARE(field(fieldName)->text(), typed);
    // A second round on the same open form: the first save must leave the fields editable and the
    // button working.
    retype(QStringLiteral("familyNameField"), QStringLiteral("Haddad-Ali"));
    save();
    QCOMPARE(stored().familyName, OptionalText(QStringLiteral("Haddad-Ali")));
}

void EditStudentTest::absentFieldLeftEmptyStaysAbsent()
{
    StudentModel student = familyStudent();
    // Removes the values before seeding, so the record has neither entry when the form opens.
    student.schoolLevel.reset();
    student.image.reset();
    openForm(student);
    // On screen a missing value looks just like an empty one; the comparison after saving shows
    // that the form still tells them apart.
    QCOMPARE(field(QStringLiteral("schoolLevelField"))->text(), QString());
    save();
    QCOMPARE(described(stored()), described(student));
}

void EditStudentTest::chosenPictureIsStoredWhileTheCircleKeepsItsCaption()
{
    const QString file = writePicture(m_session->files.path(), QStringLiteral("new photo.png"));
    QVERIFY(!file.isEmpty());
    // The scripted chooser answers with this name, so it has to be set before the button is
    // clicked.
    m_chooser->setNextFileName(file);
    openForm();
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    scrollToAndClick(picture);
    // Choosing and uploading run after the click returns; an address on the button marks the end
    // of both.
    QTRY_VERIFY(picture->pictureUrl().has_value());
    // Only pictures are offered, as in the add forms.
    QVERIFY(m_chooser->lastPicturesOnly());
    QVERIFY(picture->pictureUrl()->contains(QStringLiteral("pictures/")));
    // The blank of "new photo.png" is dropped in the stored name, and only the ending is compared.
    QVERIFY(picture->pictureUrl()->endsWith(QStringLiteral("newphoto.png")));
    // The new address is kept for saving but not displayed, so the circle looks as it did before
    // the choice.
    QVERIFY(picture->picture()->url().isEmpty());
    QCOMPARE(picture->picture()->placeholderText(), QStringLiteral("Choose A Picture"));
    save();
    QCOMPARE(stored().image, picture->pictureUrl());
}

// The second row has a picture's extension, so refusing it has to rest on the content and not on
// the name.
void EditStudentTest::fileThatIsNoPictureIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("a text file") << QStringLiteral("notes.txt");
    QTest::newRow("a text file named as a picture") << QStringLiteral("photo.png");
}

void EditStudentTest::fileThatIsNoPictureIsRefused()
{
    QFETCH(QString, fileName);
    QFile text(QDir(m_session->files.path()).filePath(fileName));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    // Closed before the chooser hands out the name, so the text is on disk when the file is read.
    text.close();
    m_chooser->setNextFileName(text.fileName());
    openForm();
    scrollToAndClick(m_ui->find(QStringLiteral("pictureButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("alertDialog"));
    // The alert has to begin with the file's name, which tells the user which choice was refused.
    QVERIFY(m_ui->find<QLabel>(QStringLiteral("alertText"))->text().startsWith(fileName + QStringLiteral(" is not a picture")));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editStudent"));
    // A refused file leaves no address on the button, so the save below has no new picture to
    // write.
    QVERIFY(!m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"))->pictureUrl());
    // Nothing was uploaded, and saving keeps the stored picture.
    QVERIFY(QDir(m_ui->backend().settings().storageDirectory() + QStringLiteral("/pictures")).isEmpty());
    save();
    QCOMPARE(stored().image, familyStudent().image);
}

// The chosen file is read off the window's thread: a file that cannot be read yet (a
// named pipe nobody writes to, as a slow network disk would be) leaves the form taking
// typing, and the answer comes once the file can be read.
void EditStudentTest::pictureFileThatCannotBeReadYetLeavesTheFormWorking()
{
    const QString pipePath = QDir(m_session->files.path()).filePath(QStringLiteral("slow.png"));
    // Creates the pipe with access for the owner only. Opening it for reading blocks until someone
    // opens the other end, which is what makes the file slow.
    QCOMPARE(::mkfifo(QFile::encodeName(pipePath).constData(), 0600), 0);
    // Both flags are shared between the two threads without a lock, hence atomic. The test thread
    // sets typed, the writer sets gaveUp.
    std::atomic<bool> typed{false};
    std::atomic<bool> gaveUp{false};
    std::thread writer([&] {
        // A window stuck on the pipe never lets the typing happen; the pipe is then
        // written anyway, after a generous wait, so that the test ends and fails. Opening
        // without blocking keeps the writer from waiting for good on a reader that never comes.
        const QDeadlineTimer patience(15000);
        while (!typed && !patience.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Recorded before the pipe is opened. A window that was stuck can continue only after the
        // writer opens it, so the test thread then already sees gaveUp as true.
        gaveUp = !typed;
        const QDeadlineTimer readerComes(15000);
        int fd = -1;
        while (fd < 0 && !readerComes.hasExpired()) {
            // Opened this way, a pipe without a reader fails at once instead of blocking. The loop
            // therefore retries every 10 milliseconds until the reader has come or 15 seconds have
            // passed.
            fd = ::open(QFile::encodeName(pipePath).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd >= 0) {
            const char text[] = "not a picture\n";
            // Sends 14 bytes: the array has 15, and the terminating zero is left out. Closing the
            // descriptor afterwards gives the reader its end of file.
            [[maybe_unused]] const auto written = ::write(fd, text, sizeof text - 1);
            ::close(fd);
        }
    });
    // Typing counts as done whichever way the test ends, so the writer always finishes.
    const auto joinWriter = qScopeGuard([&] {
        typed = true;
        writer.join();
    });
    m_chooser->setNextFileName(pipePath);
    openForm();
    scrollToAndClick(m_ui->find(QStringLiteral("pictureButton")));
    QTest::qWait(50); // the chooser's answer arrives and the file is being read
    // The actual test: this returns promptly only if the window still handles input while the file
    // is being read.
    retype(QStringLiteral("nameField"), QStringLiteral("Samir"));
    // Taken before the writer is released below, so it tells whether the typing was done within
    // the writer's first wait.
    const bool windowWorkedMeanwhile = !gaveUp;
    typed = true;
    QVERIFY2(windowWorkedMeanwhile, "the window waited for the file");
    // Now that the writer may go on, the read completes, and the text it delivers is refused like
    // any other file that is no picture.
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("alertDialog"));
    QVERIFY(m_ui->find<QLabel>(QStringLiteral("alertText"))->text().startsWith(QStringLiteral("slow.png is not a picture")));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editStudent"));
    // The text typed during the read is still there after the alert has come and gone.
    QCOMPARE(field(QStringLiteral("nameField"))->text(), QStringLiteral("Samir"));
}

void EditStudentTest::failedSaveReportsAndKeepsTheForm()
{
    openForm();
    retype(QStringLiteral("schoolField"), QStringLiteral("Cedar School"));
    // The student was deleted meanwhile: the update has nothing to change.
    await(m_ui->backend().app().run([](BackendApp &app) { app.store().remove(kStudentPath); }));
    // The button is clicked directly, because save() would expect the form on top and here an
    // alert comes instead.
    scrollToAndClick(m_ui->find(QStringLiteral("editButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("alertDialog"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    QVERIFY(!m_ui->find<QLabel>(QStringLiteral("alertText"))->text().isEmpty());
    // Form, alert: the progress dialog is gone.
    QCOMPARE(m_ui->navigator()->depth(), 5);
    m_ui->grabIfAsked(QStringLiteral("edit_student_error"));
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editStudent"));
    // The typed text stays in the form after the error.
    QCOMPARE(field(QStringLiteral("schoolField"))->text(), QStringLiteral("Cedar School"));
    // An update of a deleted student must not create the record anew.
    QVERIFY(!m_ui->backend().get(kStudentPath));
}

void EditStudentTest::savedValuesShowOnTheStudentsPages()
{
    openForm();
    retype(QStringLiteral("nameField"), QStringLiteral("Samir"));
    retype(QStringLiteral("schoolField"), QStringLiteral("Cedar School"));
    save();
    UiHarness::click(m_ui->find(QStringLiteral("backButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    // The page under the form was opened before the edit, so it has to have taken over the saved
    // values by the time it is on top again.
    QCOMPARE(m_ui->find<CustomInformationDisplay>(QStringLiteral("studentInformationRow_1"))->value(),
             QStringLiteral("Cedar School"));
    // Built from a name that was changed and a family name that was not: "Samir" and "Haddad".
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("studentName"))->text(), QStringLiteral("Samir Haddad"));
    // Pages made later, from the side bar, start from the saved record too.
    QVERIFY(showStudentPage(*m_ui, 2, QStringLiteral("gradesView")));
    QVERIFY(showStudentPage(*m_ui, 0, QStringLiteral("studentDetails")));
    QCOMPARE(m_ui->find<CustomInformationDisplay>(QStringLiteral("studentInformationRow_1"))->value(),
             QStringLiteral("Cedar School"));
    // The question in the delete dialog is a further place that uses the name. The dialog is never
    // confirmed, so the student is not deleted.
    UiHarness::click(m_ui->find(QStringLiteral("deleteStudentButton")));
    QTRY_VERIFY(m_ui->find<QLabel>(QStringLiteral("alertText")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertText"))->text(),
             QStringLiteral("Are you sure you want to delete Samir?"));
}

// Goes through opening, typing and saving with key presses on both buttons. It repeats the first
// steps of openForm() instead of calling it, because that would press the edit button itself.
void EditStudentTest::keyboardAndAccessibleNames()
{
    seedFamily(*m_ui);
    QVERIFY(openStudentPages(*m_ui, familyStudent()));
    QTRY_VERIFY(m_ui->find(QStringLiteral("editStudentButton")));
    auto *edit = m_ui->find<QAbstractButton>(QStringLiteral("editStudentButton"));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Edit the student"));
    // Key events are sent to the button directly, yet it is given the focus first, as it would
    // have when reached with the keyboard.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Space);
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editStudent"));
    QCOMPARE(field(QStringLiteral("schoolField"))->editor()->accessibleName(), QStringLiteral("School"));
    retype(QStringLiteral("schoolField"), QStringLiteral("Cedar School"));
    // Inside this function the name stands for the button and hides the helper method save().
    auto *save = m_ui->find<QAbstractButton>(QStringLiteral("editButton"));
    QCOMPARE(save->text(), QStringLiteral("Edit"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    // The write finishes some time after the key press, so the backend is polled until the new
    // value is there.
    QTRY_COMPARE(stored().school, OptionalText(QStringLiteral("Cedar School")));
    // The form is on top again once the progress dialog has closed, which ends the test in a
    // settled state.
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editStudent"));
}

QTEST_MAIN(EditStudentTest)
#include "tst_edit_student.moc"
