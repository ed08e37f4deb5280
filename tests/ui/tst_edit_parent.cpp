/*
 * Exercises the parent edit form inside the running application, from the stored record to the
 * form and back. Each of these tests seeds a family, opens the student's pages, moves to the
 * parent page and presses its edit button; helpers then retype fields, upload pictures and save.
 * Results are judged by reading the record back from the backend as well as by what the pages
 * show. The last test stands apart: it builds several form pages directly and compares labels with
 * accessible names. Session, harness and file chooser are created afresh by init() for each test
 * and data row.
 */
#include "const/app_bar.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/picture_choice_button.h"
#include "toolkit/circular_picture.h"
#include "toolkit/file_chooser.h"
#include "const/labelled_field.h"
#include "views/add_student_view.h"
#include "views/add_teacher_view.h"
#include "views/edit_event.h"
#include "views/edit_parent.h"
#include "views/edit_student.h"
#include "views/edit_teacher.h"
#include "views/event_info.h"
#include "views/parent_info.h"
#include "harness/student_pages.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace vantora;
using namespace vantora::test;

namespace {

// Has to match the record that seedFamily() creates from familyParent(), as stored() and the
// removal in the failure test go by this path.
const QString kParentPath = QStringLiteral("Parent/parent1");

// Every stored field of a parent as "key=value", so that a difference names the field.
QStringList described(const ParentModel &parent)
{
    // Walks the model's own key list, so a key added there is compared without a change here. A
    // missing value prints as address=absent and an empty one as address="", which keeps the two
    // cases apart in a comparison.
    QStringList lines;
    const DocumentData data = parent.toJson();
    for (const QString &key : ParentModel::keys()) {
        const QVariant value = data.value(key);
        lines.append(key + QLatin1Char('=') + (value.isNull() ? QStringLiteral("absent") : QLatin1Char('"') + value.toString() + QLatin1Char('"')));
    }
    return lines;
}

} // namespace

// The edit form of a parent, opened from the parent's page of a student.
class EditParentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensWithTheStoredValues();
    void writesTheEightEntries_data();
    void writesTheEightEntries();
    void savedValuesShowOnTheParentsPage();
    void failedSaveReportsAndKeepsTheForm();
    void twoPicturesOfOneNameAreTwoObjects();
    void saveDuringUploadKeepsTheStoredPicture();
    void fieldsAreNamedByTheLabelsShown_data();
    void fieldsAreNamedByTheLabelsShown();

private:
    // Callers pass their own parent when the stored record has to differ from the usual one.
    void openForm(const ParentModel &parent = familyParent());
    CustomTextFormField *field(const QString &objectName) const;
    void retype(const QString &objectName, const QString &text);
    ParentModel stored();
    void save();
    QString upload(const QString &file);

    std::unique_ptr<ChooserSession> m_session;
    // Borrowed from m_session, like the chooser below; both are valid from init() until cleanup().
    UiHarness *m_ui = nullptr;
    ScriptedFileChooser *m_chooser = nullptr;
};

// A session that did not start fails here, and QtTest then skips the test body, so tests need not
// check these pointers.
void EditParentTest::init()
{
    m_session = std::make_unique<ChooserSession>();
    QVERIFY(m_session->started);
    m_ui = &m_session->ui;
    m_chooser = &m_session->chooser;
}

void EditParentTest::cleanup()
{
    m_session.reset();
}

// The order matters: the records must exist before the pages open, and the edit button is on the
// parent page, which is reached through entry 1 of the student's side bar.
void EditParentTest::openForm(const ParentModel &parent)
{
    seedFamily(*m_ui, familyStudent(), parent);
    QVERIFY(openStudentPages(*m_ui, familyStudent()));
    QVERIFY(showStudentPage(*m_ui, 1, QStringLiteral("parentDetails")));
    QVERIFY(pressAndWaitForTop(*m_ui, QStringLiteral("editParentButton"), QStringLiteral("editParent")));
}

CustomTextFormField *EditParentTest::field(const QString &objectName) const
{
    return m_ui->find<CustomTextFormField>(objectName);
}

// The field is checked first so that a wrong object name is reported by name. The namespace in the
// call is needed because this method hides the free function it forwards to.
void EditParentTest::retype(const QString &objectName, const QString &text)
{
    QVERIFY2(field(objectName), qPrintable(objectName));
    test::retype(field(objectName), text);
}

// Reads the backend directly, past anything the form keeps. A record that does not exist comes
// back as an empty model, so a comparison then fails on its fields instead of crashing.
ParentModel EditParentTest::stored()
{
    const std::optional<Document> document = m_ui->backend().get(kParentPath);
    return document ? ParentModel::fromJson(document->data, document->id) : ParentModel{};
}

void EditParentTest::save()
{
    // The progress dialog covers the form until the write is done; the form stays.
    QVERIFY(saveAndStay(*m_ui, QStringLiteral("editParent")));
}

// Gives the address of the uploaded picture, or an empty string if none arrived in time. It
// returns a value, so it cannot use QVERIFY, and callers check the result themselves.
QString EditParentTest::upload(const QString &file)
{
    m_chooser->setNextFileName(file);
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    // The button may already hold the address of an earlier upload. Waiting for a change, not just
    // for an address, keeps the second call from returning the first one's result.
    const std::optional<QString> before = picture->pictureUrl();
    scrollToAndClick(picture);
    if (!UiHarness::waitFor([&] { return picture->pictureUrl() && picture->pictureUrl() != before; }))
        return {};
    return *picture->pictureUrl();
}

void EditParentTest::opensWithTheStoredValues()
{
    openForm();
    QCOMPARE(m_ui->find<AppBar>(QStringLiteral("appBar"))->titleText()->text(), QStringLiteral("Add Parent's Information"));
    QVERIFY(m_ui->textShown(QStringLiteral("Parent's Information")));
    const QList<QPair<const char *, QString>> expected{
        {"familyNameField", QStringLiteral("Karim Haddad")}, {"nameField", QStringLiteral("Leila")},
        {"phoneNumberField", QStringLiteral("0555 111 222")}, {"additionalPhoneNumberField", QStringLiteral("0555 333 444")},
        {"emailField", QStringLiteral("haddad@family.test")}, {"proffessionField", QStringLiteral("Engineer")},
        {"addressField", QStringLiteral("12 Rue des Jardins")}};
    for (const auto &[name, text] : expected) {
        QCOMPARE(field(QLatin1String(name))->text(), text);
        // Only the e-mail address keeps to one line.
        QCOMPARE(field(QLatin1String(name))->isMultiLine(), QLatin1String(name) != QLatin1String("emailField"));
    }
    const QStringList labels{QStringLiteral("Family Name"), QStringLiteral("Name"), QStringLiteral("Phone number"),
                             QStringLiteral("Additional Phone number"), QStringLiteral("Email"),
                             QStringLiteral("Profession"), QStringLiteral("Address")};
    for (const QString &label : labels)
        QVERIFY2(m_ui->textShown(label), qPrintable(label));
    // The label shown comes first in the name, then whose it is.
    const QList<QPair<QString, QString>> names{
        {QStringLiteral("familyNameField"), QStringLiteral("Family Name, father's name")},
        {QStringLiteral("nameField"), QStringLiteral("Name, mother's name")},
        {QStringLiteral("phoneNumberField"), QStringLiteral("Phone number, father's")},
        {QStringLiteral("additionalPhoneNumberField"), QStringLiteral("Additional Phone number, mother's")}};
    // Asked on the inner editor, the widget that takes the typing, through the interface a screen
    // reader would use.
    for (const auto &[name, accessibleName] : names)
        QCOMPARE(QAccessible::queryAccessibleInterface(field(name)->editor())->text(QAccessible::Name), accessibleName);
    QVERIFY(m_ui->find(QStringLiteral("editButtonIcon")));
    m_ui->grabIfAsked(QStringLiteral("edit_parent"));
}

// An empty fieldName means that nothing is typed before saving. Otherwise key names the stored
// entry that the field belongs to, which need not be spelled like the label on screen.
void EditParentTest::writesTheEightEntries_data()
{
    QTest::addColumn<bool>("addressStored");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("nothing changed, picture included") << true << QString() << QString() << QString();
    QTest::newRow("mother's phone emptied")
        << true << QStringLiteral("additionalPhoneNumberField") << QString() << QStringLiteral("additionalPhoneNumber");
    QTest::newRow("address emptied") << true << QStringLiteral("addressField") << QString() << QStringLiteral("address");
    QTest::newRow("address never stored, left empty") << false << QString() << QString() << QString();
    QTest::newRow("new e-mail address")
        << true << QStringLiteral("emailField") << QStringLiteral("karim@family.test") << QStringLiteral("email");
    // Expects " Teacher " to be stored with both blanks.
    QTest::newRow("profession with blanks")
        << true << QStringLiteral("proffessionField") << QStringLiteral(" Teacher ") << QStringLiteral("proffession");
}

void EditParentTest::writesTheEightEntries()
{
    QFETCH(bool, addressStored);
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    ParentModel parent = familyParent();
    // A value never stored stays absent when its field is left empty.
    if (!addressStored)
        parent.address.reset();
    openForm(parent);
    // The expected record is the seeded one with at most one entry replaced. Going through the
    // key/value form lets a data row name any entry, without a branch for each member.
    ParentModel expected = parent;
    if (!fieldName.isEmpty()) {
        retype(fieldName, typed);
        DocumentData data = expected.toJson();
        data.insert(key, typed);
        expected = ParentModel::fromJson(data, *expected.id);
    }
    save();
    // Compares the whole record, so a save that damages an entry nobody touched fails as well.
    QCOMPARE(described(stored()), described(expected));
    if (!fieldName.isEmpty())
        QCOMPARE(field(fieldName)->text(), typed);
}

void EditParentTest::savedValuesShowOnTheParentsPage()
{
    openForm();
    retype(QStringLiteral("proffessionField"), QStringLiteral("Architect"));
    retype(QStringLiteral("nameField"), QStringLiteral("Leila B."));
    save();
    // Back to the page that was underneath, which has to show the new values without being
    // reopened.
    UiHarness::click(m_ui->find(QStringLiteral("backButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("studentInformationScreen"));
    // The page reads the parent again, so its rows come and go until the answer is in.
    const auto rowValue = [this](const QString &row) {
        const auto *display = m_ui->find<CustomInformationDisplay>(row);
        // A row that is missing for the moment reads as an empty string, so the wait below keeps
        // polling.
        return display ? display->value() : QString();
    };
    QTRY_COMPARE(rowValue(QStringLiteral("parentInformationRow_2")), QStringLiteral("Architect"));
    // Needs no wait of its own: once the first row shows the new value, the answer is in.
    QCOMPARE(rowValue(QStringLiteral("parentInformationRow_1")), QStringLiteral("Leila B."));
    // The page edits what it now shows.
    QVERIFY(pressAndWaitForTop(*m_ui, QStringLiteral("editParentButton"), QStringLiteral("editParent")));
    QCOMPARE(field(QStringLiteral("proffessionField"))->text(), QStringLiteral("Architect"));
}

void EditParentTest::failedSaveReportsAndKeepsTheForm()
{
    openForm();
    retype(QStringLiteral("phoneNumberField"), QStringLiteral("0777 000 111"));
    // The parent was removed meanwhile: the update has nothing to change.
    await(m_ui->backend().app().run([](BackendApp &app) { app.store().remove(kParentPath); }));
    // Clicks directly instead of calling save(), which expects to end on the form and not on an
    // alert.
    scrollToAndClick(m_ui->find(QStringLiteral("editButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("alertDialog"));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    QVERIFY(!m_ui->find<QLabel>(QStringLiteral("alertText"))->text().isEmpty());
    // Main shell, roster, student's pages, form, alert: no progress dialog is left.
    QCOMPARE(m_ui->navigator()->depth(), 5);
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editParent"));
    // What was typed must survive the failure, so the user can try again without entering it
    // twice.
    QCOMPARE(field(QStringLiteral("phoneNumberField"))->text(), QStringLiteral("0777 000 111"));
    // The failed update must not bring the removed record back.
    QVERIFY(!m_ui->backend().get(kParentPath));
}

// Two uploads whose files have the same name must not overwrite each other in storage.
void EditParentTest::twoPicturesOfOneNameAreTwoObjects()
{
    openForm();
    const QString first = upload(writePicture(m_session->files.path(), QStringLiteral("family photo.png")));
    QVERIFY(!first.isEmpty());
    QVERIFY(m_chooser->lastPicturesOnly());
    // Written again under the same name in the same folder, so the two uploads cannot be told
    // apart by file name.
    const QString second = upload(writePicture(m_session->files.path(), QStringLiteral("family photo.png")));
    QVERIFY(!second.isEmpty());
    QVERIFY(first != second);
    for (const QString &url : {first, second}) {
        // The storage address is a local file here, so both objects can be looked for on disk.
        QVERIFY2(QFileInfo::exists(QUrl(url).toLocalFile()), qPrintable(url));
        QVERIFY(url.contains(QStringLiteral("/pictures/")));
        // The blank is dropped from the stored name: "family photo.png" ends up as
        // "familyphoto.png". Only the ending is compared, since what comes before it is what tells
        // the two objects apart.
        QVERIFY(url.endsWith(QStringLiteral("familyphoto.png")));
    }
    // The circle keeps its caption; the last picture is the one saved.
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    QVERIFY(picture->picture()->url().isEmpty());
    save();
    QCOMPARE(stored().image, OptionalText(second));
}

// Saving does not wait for a picture that is still on its way, and the late upload must not reach
// the record afterwards.
void EditParentTest::saveDuringUploadKeepsTheStoredPicture()
{
    openForm();
    m_chooser->setNextFileName(writePicture(m_session->files.path(), QStringLiteral("late.png")));
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    auto *edit = m_ui->find<QAbstractButton>(QStringLiteral("editButton"));
    // The chooser answers, and the upload starts, only after "Edit" was pressed.
    picture->click();
    edit->click();
    // Waits until the upload has really finished. Checked earlier, the record would be unchanged
    // simply because nothing had happened yet.
    QTRY_VERIFY(picture->pictureUrl().has_value());
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("editParent"));
    QCOMPARE(stored().image, familyParent().image);
}

// The row's name doubles as its value, and the test picks the page to build from it.
void EditParentTest::fieldsAreNamedByTheLabelsShown_data()
{
    QTest::addColumn<QString>("page");
    for (const char *page : {"Edit Parent", "Parent's Information", "Add Student", "Edit Student", "Add Teacher",
                             "Edit Teacher", "Add Event", "Edit Event"})
        QTest::newRow(page) << QString::fromLatin1(page);
}

void EditParentTest::fieldsAreNamedByTheLabelsShown()
{
    QFETCH(QString, page);
    // The pages are built on their own, without navigation or seeded records; labels and
    // accessible names exist as soon as the form does. The last branch takes whatever name is
    // left, so a new row needs a branch of its own above it.
    std::unique_ptr<FormPage> form;
    if (page == QStringLiteral("Edit Parent"))
        form = std::make_unique<EditParent>(familyParent());
    else if (page == QStringLiteral("Parent's Information"))
        form = std::make_unique<ParentInformation>();
    else if (page == QStringLiteral("Add Student"))
        form = std::make_unique<AddStudent>(familyParent(), true);
    else if (page == QStringLiteral("Edit Student"))
        form = std::make_unique<EditStudent>(familyStudent());
    else if (page == QStringLiteral("Add Teacher"))
        form = std::make_unique<AddTeacher>();
    else if (page == QStringLiteral("Edit Teacher"))
        form = std::make_unique<EditTeacher>(TeacherModel{});
    else if (page == QStringLiteral("Add Event"))
        form = std::make_unique<EventInfo>();
    else
        form = std::make_unique<EditEvent>(EventModel{});
    // With no fields the loop would check nothing and the test would pass.
    QVERIFY(!form->fields().isEmpty());
    // Whoever asks for a field by what the screen shows finds it.
    for (const LabelledField *each : form->fields()) {
        const QString label = each->label()->text();
        const QString name = QAccessible::queryAccessibleInterface(each->field()->editor())->text(QAccessible::Name);
        // The name may say more than the label but has to begin with it: "Phone number, father's"
        // is accepted for the label "Phone number".
        QVERIFY2(name.startsWith(label), qPrintable(label + QStringLiteral(" / ") + name));
    }
}

QTEST_MAIN(EditParentTest)
#include "tst_edit_parent.moc"
