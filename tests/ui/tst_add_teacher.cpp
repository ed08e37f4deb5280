/*
 * Drives the form that adds a teacher, from the dashboard tile to the stored document and the
 * teacher's account. init() signs an administrator in under a fixed clock, openForm() clicks the
 * tile, and the tests fill the form through fillTeacherForm() and press the add button. They then
 * check either the return to the home screen and the stored data, or the message shown and that no
 * teacher was stored. Results are waited for, because saving and uploading can outlast the click.
 */
#include "const/app_bar.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/picture_choice_button.h"
#include "core/clock.h"
#include "screens/custom_screen1.h"
#include "toolkit/circular_picture.h"
#include "toolkit/file_chooser.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "harness/teacher_screens.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Holds one harness, one picture directory and one scripted chooser per test function or data row;
// they are null outside init() to cleanup().
class AddTeacherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tileOpensFormThatStoresTeacherAndAccount();
    void saveChecksEveryField_data();
    void saveChecksEveryField();
    void refusedAddressIsReported_data();
    void refusedAddressIsReported();
    void chosenPictureIsShownAndStored();

private:
    void openForm();
    CustomTextFormField *field(const QString &name) const { return m_ui->find<CustomTextFormField>(name); }
    QString snackBarText() const;

    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<ScriptedFileChooser> m_chooser;
};

void AddTeacherTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_files = std::make_unique<QTemporaryDir>();
    m_chooser = std::make_unique<ScriptedFileChooser>();
    // The chooser is registered by raw pointer while m_chooser keeps ownership, so cleanup()
    // unregisters it before deleting it.
    FileChooser::setInstance(m_chooser.get());
    // The last argument adds microseconds to the clock: 123 milliseconds and 456 together give the
    // ".123456" at the end of the expected join date.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)), 456);
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
}

// Resets the global chooser and clock even after a failed test, then takes the window down before
// the chooser and directory it was given.
void AddTeacherTest::cleanup()
{
    FileChooser::setInstance(nullptr);
    Clock::setFixed(std::nullopt);
    m_ui.reset();
    m_chooser.reset();
    m_files.reset();
}

// Goes through the tile instead of pushing the route, so each test also proves that an
// administrator can reach the form. The enabled check comes first because a click on a disabled
// tile would do nothing and only show up later as a timeout.
void AddTeacherTest::openForm()
{
    QTRY_VERIFY(m_ui->find(u"tileAddTeacher"_s));
    QVERIFY(m_ui->find(u"tileAddTeacher"_s)->isEnabled());
    UiHarness::click(m_ui->find(u"tileAddTeacher"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"addTeacher"_s);
    QCOMPARE(m_ui->navigator()->top()->name, u"/add-teacher"_s);
}

// Gives empty text when there is no snack bar or it is hidden, so a comparison fails with a
// readable difference instead of using a null pointer.
QString AddTeacherTest::snackBarText() const
{
    auto *bar = m_ui->window()->findChild<SnackBar *>(u"snackBar"_s);
    return bar && bar->isVisible() ? bar->text() : QString();
}

void AddTeacherTest::tileOpensFormThatStoresTeacherAndAccount()
{
    openForm();
    QCOMPARE(m_ui->find<AppBar>(u"appBar"_s)->titleText()->text(), u"Add A Teacher"_s);
    QVERIFY(m_ui->textShown(u"Teacher's Information"_s));
    QCOMPARE(m_ui->find<PictureChoiceButton>(u"pictureButton"_s)->text(), u"Choose A picture"_s);
    QVERIFY(!field(u"emailField"_s)->isMultiLine());
    QVERIFY(field(u"addressField"_s)->isMultiLine());

    fillTeacherForm(*m_ui, typedTeacher(u"Sara"_s, u"Haddad"_s, u"sara@school.test"_s));
    UiHarness::click(m_ui->find(u"addTeacherButton"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    QCOMPARE(m_ui->navigator()->depth(), 1);
    // The home screen must come back on its first tab, not just be on top.
    QCOMPARE(qobject_cast<CustomScreen1 *>(m_ui->top())->selectedIndex(), 0);

    const QList<Document> stored = m_ui->backend().all(u"Teacher"_s);
    QCOMPARE(stored.size(), 1);
    // Compared as a whole map, so a surplus field fails as well as a wrong one. Only the
    // identifier is taken from the stored document, because it is generated. The phone number
    // keeps its spaces as typed.
    const DocumentData expected{{u"id"_s, stored.first().id},
                                {u"name"_s, u"Sara"_s},
                                {u"familyName"_s, u"Haddad"_s},
                                {u"phoneNumber"_s, u"0550 12 34 56"_s},
                                {u"email"_s, u"sara@school.test"_s},
                                {u"address"_s, u"3 Cedar Road"_s},
                                {u"image"_s, m_ui->backend().settings().defaultPictureUrl},
                                {u"joinDate"_s, u"2024-03-05 14:07:09.123456"_s}};
    QCOMPARE(stored.first().data, expected);
    QVERIFY(m_ui->backend().findAccount(u"sara@school.test"_s).has_value());
}

// One row is made for each entry of typedTeacher(), so the rows follow the form's field list. The
// last row shows that blanks alone are accepted as content.
void AddTeacherTest::saveChecksEveryField_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    for (const auto &[fieldName, typed] : typedTeacher(u"Sara"_s, u"Haddad"_s, u"sara@school.test"_s))
        QTest::newRow(qPrintable(fieldName + u" empty"_s)) << fieldName << QString() << false;
    QTest::newRow("blanks count as an address") << u"addressField"_s << u"   "_s << true;
}

void AddTeacherTest::saveChecksEveryField()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    openForm();
    fillTeacherForm(*m_ui, typedTeacher(u"Sara"_s, u"Haddad"_s, u"sara@school.test"_s));
    // Overwrites one field of an otherwise complete form, so the outcome depends on that field
    // alone.
    field(fieldName)->setText(text);
    UiHarness::click(m_ui->find(u"addTeacherButton"_s));
    if (!accepted) {
        QCOMPARE(snackBarText(), u"Please fill all the fields"_s);
        QCOMPARE(m_ui->window()->findChild<SnackBar *>(u"snackBar"_s)->background(), palette::errorRed());
        QCOMPARE(m_ui->top()->objectName(), u"addTeacher"_s);
        // Gives an unwanted save time to reach the store. Checked at once, the collection could be
        // empty merely because the write had not happened yet.
        QTest::qWait(200);
        QVERIFY(m_ui->backend().all(u"Teacher"_s).isEmpty());
        QVERIFY(!m_ui->backend().findAccount(u"sara@school.test"_s).has_value());
        return;
    }
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    const QList<Document> stored = m_ui->backend().all(u"Teacher"_s);
    QCOMPARE(stored.size(), 1);
    // The three blanks are stored as they are, without trimming.
    QCOMPARE(stored.first().data.value(u"address"_s).toString(), text);
}

// The reason is a part of the message that must appear in the alert. The first address is refused
// because refusedAddressIsReported() creates its account beforehand; the second has no "@".
void AddTeacherTest::refusedAddressIsReported_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("reason");
    QTest::newRow("already in use") << u"taken@school.test"_s << u"already in use"_s;
    QTest::newRow("malformed") << u"sara at school"_s << u"badly formatted"_s;
}

void AddTeacherTest::refusedAddressIsReported()
{
    QFETCH(QString, email);
    QFETCH(QString, reason);
    // Created for both rows and kept for comparison: a refused attempt must leave this existing
    // account unchanged.
    const AuthUser taken = m_ui->backend().createAccount(u"taken@school.test"_s);
    openForm();
    fillTeacherForm(*m_ui, typedTeacher(u"Sara"_s, u"Haddad"_s, email));
    UiHarness::click(m_ui->find(u"addTeacherButton"_s));
    // Waits for any message first and compares it afterwards, so a wrong text is printed at once
    // instead of ending in a timeout.
    QTRY_VERIFY(!shownError(*m_ui).isEmpty());
    QVERIFY2(shownError(*m_ui).contains(reason), qPrintable(shownError(*m_ui)));
    // The alert stands over the progress dialog, which "Ok" closes with it.
    QCOMPARE(m_ui->navigator()->depth(), 4);
    QVERIFY(m_ui->window()->findChild<QWidget *>(u"progressDialog"_s));
    QVERIFY(m_ui->backend().all(u"Teacher"_s).isEmpty());
    QCOMPARE(m_ui->backend().findAccount(u"taken@school.test"_s), std::optional(taken));

    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"addTeacher"_s);
    // From home screen, form, progress dialog and alert, one "Ok" removes the upper two and leaves
    // a depth of 2.
    QCOMPARE(m_ui->navigator()->depth(), 2);
    // Even the refused address stays in its field, so the user can edit it rather than type
    // everything again.
    QCOMPARE(field(u"emailField"_s)->text(), email);
    QCOMPARE(field(u"nameField"_s)->text(), u"Sara"_s);

    // Corrected, the same form saves.
    field(u"emailField"_s)->setText(u"sara@school.test"_s);
    UiHarness::click(m_ui->find(u"addTeacherButton"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    QCOMPARE(m_ui->backend().all(u"Teacher"_s).size(), 1);
}

void AddTeacherTest::chosenPictureIsShownAndStored()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    const QString file = m_files->filePath(u"my photo.png"_s);
    QVERIFY(image.save(file, "PNG"));
    // Must be set before the picture button is clicked, as the chooser answers with this name.
    m_chooser->setNextFileName(file);
    openForm();
    auto *picture = m_ui->find<PictureChoiceButton>(u"pictureButton"_s);
    UiHarness::click(picture);
    QTRY_VERIFY(picture->pictureUrl().has_value());
    QVERIFY(picture->pictureUrl()->contains(u"myphoto.png"_s));
    // A second wait, because having the URL and having loaded the picture for display are separate
    // steps. The upload can be finished while the button is still loading.
    QTRY_COMPARE(picture->picture()->state(), CircularPicture::State::Ready);
    // Copied now, since the button goes away with the form once the teacher is saved.
    const QString url = *picture->pictureUrl();

    fillTeacherForm(*m_ui, typedTeacher(u"Sara"_s, u"Haddad"_s, u"sara@school.test"_s));
    UiHarness::click(m_ui->find(u"addTeacherButton"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    QCOMPARE(m_ui->backend().all(u"Teacher"_s).first().data.value(u"image"_s).toString(), url);
}

QTEST_MAIN(AddTeacherTest)
#include "tst_add_teacher.moc"
