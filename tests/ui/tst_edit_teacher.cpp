/*
 * Tests the teacher edit form through the user interface and compares what the screen shows with
 * what the backend stores. Before each test a fresh harness is seeded with an administrator, a
 * login account and one teacher record, then signed in and moved to the teachers list. A test
 * opens the form from the list's first card, acts on the fields and buttons, and reads the record
 * back. The harness and the list pointer are shared by the helpers, so openForm() and field() work
 * only after init() has run.
 */
#include "const/app_bar.h"
#include "const/icon_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/picture_choice_button.h"
#include "views/edit_teacher.h"
#include "views/managing_teachers.h"
#include "views/managing_teachers_delegate.h"
#include "views/managing_teachers_model.h"
#include "harness/teacher_screens.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

class EditTeacherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // QtTest calls this after each data row as well as after each plain test, so no window or
    // stored record carries over to the next row.
    void cleanup() { m_ui.reset(); }

    void pencilOpensFormFilledFromTheRecord();
    void saveWritesFiveTexts_data();
    void saveWritesFiveTexts();
    void failedUpdateIsReported();
    void backButtonSavesNothing();

private:
    // Returns nullptr when the list has no card to click or when the form does not come to the top
    // in time, so callers wrap it in QVERIFY.
    EditTeacher *openForm();
    CustomTextFormField *field(const QString &name) const { return m_ui->find<CustomTextFormField>(name); }

    std::unique_ptr<UiHarness> m_ui;
    ManagingTeachers *m_list = nullptr;
};

namespace {
// The image and joinDate entries have no text field on the form. Comparing the whole map after a
// save therefore also shows that they were left alone.
const DocumentData kStored{{u"id"_s, u"t1"_s},
                           {u"name"_s, u"Sara"_s},
                           {u"familyName"_s, u"Haddad"_s},
                           {u"phoneNumber"_s, u"0550 11 22 33"_s},
                           {u"email"_s, u"sara@school.test"_s},
                           {u"address"_s, u"3 Cedar Road"_s},
                           {u"image"_s, u"file:///pictures/sara.png"_s},
                           {u"joinDate"_s, u"2024-01-05 13:45:12.123"_s}};
} // namespace

void EditTeacherTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // The account uses the same address as the record, which lets the changed email row tell the
    // two apart after a save.
    m_ui->backend().createAccount(u"sara@school.test"_s);
    m_ui->backend().set(u"Teacher/t1"_s, kStored);
    QVERIFY(m_ui->startSignedIn());
    m_list = openTeachersList(*m_ui);
    QVERIFY(m_list);
}

EditTeacher *EditTeacherTest::openForm()
{
    // Card 0 exists only when the list has a teacher, so the click is skipped for an empty list.
    if (m_list->teachers().isEmpty())
        return nullptr;
    clickCardButton(m_list, 0, ManagingTeachersDelegate::Edit);
    // The result of the wait is not used: after a timeout the cast below yields nullptr, which
    // reports the failure to the caller.
    UiHarness::waitFor([this] { return qobject_cast<EditTeacher *>(m_ui->top()) != nullptr; });
    return qobject_cast<EditTeacher *>(m_ui->top());
}

void EditTeacherTest::pencilOpensFormFilledFromTheRecord()
{
    EditTeacher *form = openForm();
    QVERIFY(form);
    QCOMPARE(m_ui->navigator()->top()->name, u"/edit_teacher"_s);
    QCOMPARE(m_ui->find<AppBar>(u"appBar"_s)->titleText()->text(), u"Edit Teacher"_s);
    QVERIFY(m_ui->textShown(u"Teacher's Information"_s));
    const QList<QPair<QString, QString>> expected{{u"familyNameField"_s, u"Haddad"_s},
                                                  {u"nameField"_s, u"Sara"_s},
                                                  {u"phoneNumberField"_s, u"0550 11 22 33"_s},
                                                  {u"emailField"_s, u"sara@school.test"_s},
                                                  {u"addressField"_s, u"3 Cedar Road"_s}};
    for (const auto &[name, text] : expected) {
        QCOMPARE(field(name)->text(), text);
        QVERIFY(field(name)->isMultiLine());
    }
    // The circle only shows its caption here.
    auto *picture = m_ui->find<PictureChoiceButton>(u"pictureButton"_s);
    QCOMPARE(picture->text(), u"Choose A picture"_s);
    // The record does have an image, yet the button holds no picture address and cannot be
    // pressed.
    QVERIFY(!picture->isEnabled());
    QVERIFY(!picture->pictureUrl().has_value());
}

// Each row changes one field. The typed and stored columns differ only in the emptied rows, where
// the old value is expected to survive.
void EditTeacherTest::saveWritesFiveTexts_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no change") << u"nameField"_s << u"Sara"_s << u"Sara"_s;
    QTest::newRow("changed name") << u"nameField"_s << u"Sarah"_s << u"Sarah"_s;
    QTest::newRow("changed address") << u"addressField"_s << u"9 Oak Lane\nFlat 2"_s << u"9 Oak Lane\nFlat 2"_s;
    QTest::newRow("changed email") << u"emailField"_s << u"s.haddad@school.test"_s << u"s.haddad@school.test"_s;
    for (const QString &name : {u"familyNameField"_s, u"nameField"_s, u"phoneNumberField"_s, u"emailField"_s,
                                u"addressField"_s}) {
        // Field names are the record key plus "Field", so cutting five characters turns
        // "familyNameField" into "familyName".
        const QString key = name.chopped(int(u"Field"_s.size()));
        QTest::newRow(qPrintable(name + u" emptied"_s)) << name << QString() << kStored.value(key).toString();
    }
    // Two blanks are not the same as empty: they replace the phone number instead of keeping it.
    QTest::newRow("blanks are stored") << u"phoneNumberField"_s << u"  "_s << u"  "_s;
}

void EditTeacherTest::saveWritesFiveTexts()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QVERIFY(openForm());
    field(fieldName)->setText(typed);
    UiHarness::click(m_ui->find(u"updateTeacherButton"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    // A depth of 1 means only the shell is left, so the form and its dialogs have been closed.
    QCOMPARE(m_ui->navigator()->depth(), 1);

    const QString key = fieldName.chopped(int(u"Field"_s.size()));
    // Starts from the full record and replaces one key, so an unwanted change to another key, or a
    // lost one, fails the comparison too.
    DocumentData expected = kStored;
    expected.insert(key, stored);
    QCOMPARE(m_ui->backend().get(u"Teacher/t1"_s)->data, expected);
    // The account keeps the address it was made with.
    QVERIFY(m_ui->backend().findAccount(u"sara@school.test"_s).has_value());
    // The list under the form shows what was stored.
    QTRY_COMPARE(m_list->teachers().first().toJson(), TeacherModel::fromJson(expected).toJson());
    // The check above covers the list's data; this one covers the lines shown on the card.
    QCOMPARE(shownCards(m_list).first(), ManagingTeachersModel::lines(TeacherModel::fromJson(expected)));
}

void EditTeacherTest::failedUpdateIsReported()
{
    QVERIFY(openForm());
    // Deleted elsewhere while the form is open.
    m_ui->backend().remove(u"Teacher/t1"_s);
    field(u"nameField"_s)->setText(u"Sarah"_s);
    UiHarness::click(m_ui->find(u"updateTeacherButton"_s));
    QTRY_VERIFY(!shownError(*m_ui).isEmpty());
    // Shell, form, alert: the progress dialog is closed.
    QCOMPARE(m_ui->navigator()->depth(), 3);
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"editTeacher"_s);
    QCOMPARE(field(u"nameField"_s)->text(), u"Sarah"_s);
    // The failed update must not bring the deleted record back.
    QVERIFY(!m_ui->backend().get(u"Teacher/t1"_s).has_value());
}

void EditTeacherTest::backButtonSavesNothing()
{
    QVERIFY(openForm());
    field(u"nameField"_s)->setText(u"Sarah"_s);
    UiHarness::click(m_ui->find(u"backButton"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    // The typed "Sarah" was never saved, so the record still equals the seeded one, name "Sara"
    // included.
    QCOMPARE(m_ui->backend().get(u"Teacher/t1"_s)->data, kStored);
    QVERIFY(m_ui->find(u"managingTeachers"_s));
}

// Supplies main(). The moc file has to be included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(EditTeacherTest)
#include "tst_edit_teacher.moc"
