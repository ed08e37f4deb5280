/*
 * Drives the parent information form and the picker for stored parents through a harness-run
 * window, and checks what arrives at the add-student step. Parent details get there by two paths:
 * typed into the form and sent on with the continue button, or taken from a stored record by
 * clicking a row in the picker. Both end in a route argument whose first item is a ParentModel and
 * whose second is a flag, false for typed details and true for a stored parent. Every test gets a
 * fresh window, temporary directory and scripted file chooser, while the search texts, the chooser
 * instance and the clock are reached through static calls and have to be reset between tests.
 * Stored parents must be put into the backend before the picker opens, and a picture must be
 * scripted before its button is clicked.
 */
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/clock.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/bottom_sheet.h"
#include "toolkit/circular_picture.h"
#include "toolkit/file_chooser.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/parent_info.h"
#include "const/picture_choice_button.h"
#include "views/parent_picker.h"
#include "views/parent_picker_model.h"
#include "views/parent_picker_search.h"
#include "harness/ui_harness.h"

#include <QDir>
#include <QImage>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariantAnimation>

using namespace vantora;
using namespace vantora::test;

namespace {

// Field object names with what each test types into them.
const QList<QPair<QString, QString>> kTypedParent{
    {QStringLiteral("familyNameField"), QStringLiteral("Karim Haddad")},
    {QStringLiteral("phoneNumberField"), QStringLiteral("0550 11 22 33")},
    {QStringLiteral("nameField"), QStringLiteral("Leila Haddad")},
    {QStringLiteral("additionalPhoneNumberField"), QStringLiteral("0660 44 55 66")},
    {QStringLiteral("emailField"), QStringLiteral("haddad@family.test")},
    {QStringLiteral("proffessionField"), QStringLiteral("Engineer")},
    {QStringLiteral("addressField"), QStringLiteral("12 Palm Street")},
};

DocumentData storedParent(const QString &id, const QString &familyName, const QString &name)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("familyName"), familyName},
            {QStringLiteral("name"), name},
            {QStringLiteral("phoneNumber"), QStringLiteral("0550")},
            {QStringLiteral("additionalPhoneNumber"), QString()},
            {QStringLiteral("email"), QString(id + QStringLiteral("@family.test"))},
            {QStringLiteral("proffession"), QStringLiteral("Teacher")},
            {QStringLiteral("address"), QStringLiteral("Somewhere")},
            {QStringLiteral("image"), QStringLiteral("qrc:/assets/images/default_picture.svg")}};
}

} // namespace

// Qt Test calls init before and cleanup after each test, and again for each row of a test that has
// a _data function, so rows can't influence one another through the window or the backend.
class ParentInfoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Qt Test finds tests through the private slots, and pairs a test with its rows by the _data
    // suffix, so renaming one of a pair means renaming both.
    void dashboardTileOpensTheForm();
    void sizesFollowTheWindow_data();
    void sizesFollowTheWindow();
    void continueChecksRequiredFields_data();
    void continueChecksRequiredFields();
    void continueHandsOnTheTypedParent();
    void pictureIsUploadedAndHandedOn();
    void cancelledChoiceChangesNothing();
    void refusedPictureSaysWhy();
    void comingBackFromAddStudentLeavesTheFormUsable();
    void searchFiltersTheStoredParents_data();
    void searchFiltersTheStoredParents();
    void emptyCollectionSaysNoParents();
    void unreadableParentsSayError();
    void searchTextIsKeptForTheNextOpening();
    void pickingAStoredParentHandsItOnUnchanged();
    void closingThePickerDuringReadsIsHarmless();

private:
    void openForm();
    CustomTextFormField *field(const QString &name) const;
    void fillForm();
    ParentPicker *openPicker();
    QStringList shownEntries(ParentPicker *picker) const;
    QString writePicture(const QString &fileName);

    // Reset in cleanup before the chooser and the directory, so the window is gone before the
    // things its form uses.
    std::unique_ptr<UiHarness> m_ui;
    // Holds the pictures written by writePicture; the directory and its files are removed when
    // this object is destroyed.
    std::unique_ptr<QTemporaryDir> m_files;
    // Owned here, while FileChooser is merely given the raw pointer, so it must be unregistered
    // before it is destroyed.
    std::unique_ptr<ScriptedFileChooser> m_chooser;
};

void ParentInfoTest::init()
{
    // Both texts outlive a window, as searchTextIsKeptForTheNextOpening shows, so a search left by
    // an earlier test would otherwise filter the next test's list.
    parent_search::search().setValue(QString());
    parent_search::query().setValue(QString());
    m_ui = std::make_unique<UiHarness>();
    m_files = std::make_unique<QTemporaryDir>();
    m_chooser = std::make_unique<ScriptedFileChooser>();
    // Registered before the window starts, so the form meets the scripted chooser whenever its
    // picture button is clicked.
    FileChooser::setInstance(m_chooser.get());
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
}

void ParentInfoTest::cleanup()
{
    // Unregisters the chooser while it still exists; resetting m_chooser first would leave a
    // dangling pointer behind.
    FileChooser::setInstance(nullptr);
    // Undoes the fixed time set by pictureIsUploadedAndHandedOn. Doing it here covers a failed
    // check too, since a failing test returns early but cleanup still runs.
    Clock::setFixed(std::nullopt);
    m_ui.reset();
    m_chooser.reset();
    m_files.reset();
}

// Pushes the route directly instead of clicking the dashboard tile, then waits for the form. The
// navigator is left at depth 2, shell and form, which the depth checks in the tests build on.
void ParentInfoTest::openForm()
{
    QVERIFY(m_ui->navigator()->pushNamed(routes::parentInfo()));
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentInformation")));
}

CustomTextFormField *ParentInfoTest::field(const QString &name) const
{
    return m_ui->find<CustomTextFormField>(name);
}

// Fills every field, the optional one included, so a test can then spoil a single field and know
// that nothing else is missing.
void ParentInfoTest::fillForm()
{
    for (const auto &[name, text] : kTypedParent)
        UiHarness::type(field(name), text);
}

// Opens the sheet through its button and waits for it. The QVERIFY and QTRY macros expand to a
// bare return, which doesn't fit a function that returns a value, so the wait uses waitFor and a
// sheet that doesn't appear is reported as nullptr.
ParentPicker *ParentInfoTest::openPicker()
{
    UiHarness::click(m_ui->find(QStringLiteral("parentsAlreadyExistButton")));
    if (!UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("parentPicker")) != nullptr; }))
        return nullptr;
    return m_ui->find<ParentPicker>(QStringLiteral("parentPicker"));
}

// Reads the display text of every model row, in model order. It says nothing about whether the
// list is on screen, which is why tests waiting for a settled result check list()->isVisible() as
// well.
QStringList ParentInfoTest::shownEntries(ParentPicker *picker) const
{
    QStringList entries;
    for (int row = 0; row < picker->model()->rowCount(); ++row)
        entries.append(picker->model()->index(row).data().toString());
    return entries;
}

// The format is passed explicitly, so the content is PNG whatever name a test asks for. That lets
// tests choose awkward names without changing the picture itself.
QString ParentInfoTest::writePicture(const QString &fileName)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = m_files->filePath(fileName);
    image.save(path, "PNG");
    return path;
}

void ParentInfoTest::dashboardTileOpensTheForm()
{
    UiHarness::click(m_ui->find(QStringLiteral("tileAddStudent")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentInformation")));
    QCOMPARE(m_ui->navigator()->top()->name, routes::parentInfo());
    QVERIFY(m_ui->textShown(QStringLiteral("Add Parent's Information")));
    QVERIFY(m_ui->textShown(QStringLiteral("Parents Information")));
    const QStringList labels{QStringLiteral("Father's name"), QStringLiteral("Mother's name"),
                             QStringLiteral("Email"), QStringLiteral("Profession"), QStringLiteral("Address")};
    for (const QString &label : labels)
        QVERIFY2(m_ui->textShown(label), qPrintable(label));
    // The phone labels are counted by object name, one for each of the two fields, rather than
    // looked up by their text like the labels above.
    QCOMPARE(m_ui->findAll(QStringLiteral("phoneNumberFieldLabel")).size()
                 + m_ui->findAll(QStringLiteral("additionalPhoneNumberFieldLabel")).size(), 2);
    m_ui->grabIfAsked(QStringLiteral("register_parent_form_empty"));
    auto *scroll = m_ui->find<QScrollArea>(QStringLiteral("parentInformationScroll"));
    // Scrolls to the end so the second grab shows the lower part of the form.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    m_ui->grabIfAsked(QStringLiteral("register_parent_form_bottom"));
}

void ParentInfoTest::sizesFollowTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("smallest window") << QSize(1280, 720);
    QTest::newRow("larger window") << QSize(1600, 900);
}

void ParentInfoTest::sizesFollowTheWindow()
{
    QFETCH(QSize, window);
    openForm();
    // Resizes after the form is open, so the sizes have to follow a live change and not just the
    // initial layout.
    m_ui->window()->resize(window);
    // Waits for the new layout to arrive; once the card has its width, the remaining sizes are
    // compared without waiting.
    QTRY_COMPARE(m_ui->find(QStringLiteral("parentFormCard"))->width(), window.width() / 2);
    // Fractions are cut off, not rounded: at 1280x720 a field is 320 wide and int(50.4) = 50 high.
    // This local name hides the method field(), so the loop below looks the widgets up through
    // find.
    const QSize field(window.width() / 4, int(window.height() * 0.07));
    for (const auto &[name, text] : kTypedParent) {
        Q_UNUSED(text)
        QCOMPARE(m_ui->find<CustomTextFormField>(name)->size(), field);
    }
    // At 1280x720 this is int(230.4) = 230 by 50, and the picture button below is int(166.4) = 166
    // wide.
    const QSize button(int(window.width() * 0.18), int(window.height() * 0.07));
    QCOMPARE(m_ui->find(QStringLiteral("continueButton"))->size(), button);
    QCOMPARE(m_ui->find(QStringLiteral("parentsAlreadyExistButton"))->size(), button);
    QCOMPARE(m_ui->find(QStringLiteral("pictureButton"))->width(), int(window.width() * 0.13));
}

// Makes one row per field with that field emptied, of which just the additional phone number is
// accepted, plus two rows with blanks. The blank rows pin down that the check looks for empty text
// and does not trim: two blanks count as filled in.
void ParentInfoTest::continueChecksRequiredFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accepted");
    for (const auto &[name, text] : kTypedParent) {
        Q_UNUSED(text)
        const bool optional = name == QLatin1String("additionalPhoneNumberField");
        QTest::addRow("%s empty", qPrintable(name)) << name << QString() << optional;
    }
    QTest::newRow("blank father's name") << QStringLiteral("familyNameField") << QStringLiteral("  ") << true;
    QTest::newRow("blank address") << QStringLiteral("addressField") << QStringLiteral(" ") << true;
}

void ParentInfoTest::continueChecksRequiredFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, replacement);
    QFETCH(bool, accepted);
    openForm();
    fillForm();
    // Replaces the text typed by fillForm, so this one field is the sole difference from a
    // complete form.
    field(fieldName)->setText(replacement);
    // Taken before the click, so a refused form can be shown to have pushed no route.
    const int depth = m_ui->navigator()->depth();
    UiHarness::click(m_ui->find(QStringLiteral("continueButton")));

    if (!accepted) {
        // Looked up without waiting: the bar has to exist as soon as the click has been handled.
        auto *bar = m_ui->window()->findChild<SnackBar *>(QStringLiteral("snackBar"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("Please fill all the fields"));
        QCOMPARE(bar->background(), palette::errorRed());
        QCOMPARE(m_ui->navigator()->depth(), depth);
        QCOMPARE(m_ui->top()->objectName(), QStringLiteral("parentInformation"));
        // The form keeps what was typed.
        for (const auto &[name, text] : kTypedParent)
            QCOMPARE(field(name)->text(), name == fieldName ? QString() : text);
        return;
    }
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    const QVariantList argument = m_ui->navigator()->top()->argument.toList();
    const ParentModel parent = argument.value(0).value<ParentModel>();
    // Texts are handed on as typed, blanks and empty texts included.
    const QMap<QString, OptionalText> values{{QStringLiteral("familyNameField"), parent.familyName},
                                             {QStringLiteral("nameField"), parent.name},
                                             {QStringLiteral("additionalPhoneNumberField"), parent.additionalPhoneNumber},
                                             {QStringLiteral("addressField"), parent.address}};
    // The map needs an entry for every field that has an accepted row. For a field not listed,
    // value() returns a default-constructed OptionalText and the comparison fails although the
    // form may be right.
    QCOMPARE(values.value(fieldName), OptionalText(replacement));
}

void ParentInfoTest::continueHandsOnTheTypedParent()
{
    openForm();
    fillForm();
    UiHarness::click(m_ui->find(QStringLiteral("continueButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    // Shell, form, progress dialog, add-student step.
    QCOMPARE(m_ui->navigator()->depth(), 4);
    QCOMPARE(m_ui->navigator()->top()->name, routes::addStudent());
    const QVariantList argument = m_ui->navigator()->top()->argument.toList();
    QCOMPARE(argument.size(), 2);
    // False marks a parent typed into the form; pickingAStoredParentHandsItOnUnchanged expects
    // true for a stored one.
    QCOMPARE(argument.at(1).toBool(), false);
    const ParentModel parent = argument.at(0).value<ParentModel>();
    QVERIFY(parent.id.has_value());
    // The form has no field for an id, so this 20-character one is made on the way to the next
    // step.
    QCOMPARE(parent.id->size(), 20);
    QCOMPARE(parent.familyName, OptionalText(QStringLiteral("Karim Haddad")));
    QCOMPARE(parent.phoneNumber, OptionalText(QStringLiteral("0550 11 22 33")));
    QCOMPARE(parent.name, OptionalText(QStringLiteral("Leila Haddad")));
    QCOMPARE(parent.additionalPhoneNumber, OptionalText(QStringLiteral("0660 44 55 66")));
    QCOMPARE(parent.email, OptionalText(QStringLiteral("haddad@family.test")));
    QCOMPARE(parent.proffession, OptionalText(QStringLiteral("Engineer")));
    QCOMPARE(parent.address, OptionalText(QStringLiteral("12 Palm Street")));
    // With no picture chosen, the default picture from the settings is handed on instead of an
    // empty image.
    QCOMPARE(parent.image, OptionalText(m_ui->backend().settings().defaultPictureUrl));
    // Nothing is stored by this step.
    QVERIFY(m_ui->backend().all(QStringLiteral("Parent")).isEmpty());
    // Besides no Parent record, no account may exist yet for the typed email address.
    QVERIFY(!m_ui->backend().findAccount(QStringLiteral("haddad@family.test")).has_value());
}

void ParentInfoTest::pictureIsUploadedAndHandedOn()
{
    // The stored file name contains the time of upload, so the clock is fixed before the picture
    // is chosen. The 456 is the microsecond part, following the 123 milliseconds.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)), 456);
    m_chooser->setNextFileName(writePicture(QStringLiteral("my photo.png")));
    openForm();
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    QVERIFY(picture);
    QCOMPARE(picture->picture()->placeholderText(), QStringLiteral("Choose A Picture"));
    UiHarness::click(picture);
    // The URL appears once the upload has finished, so the checks on the stored file must come
    // after this wait.
    QTRY_VERIFY(picture->pictureUrl().has_value());
    QCOMPARE(m_chooser->callCount(), 1);
    QVERIFY(m_chooser->lastPicturesOnly());

    // The name is the fixed time followed directly by the file name without its blanks:
    // "2024-03-05 14:07:09.123456" and "my photo.png" give "2024-03-05
    // 14:07:09.123456myphoto.png". The blank between date and time stays.
    const QString objectName = QStringLiteral("pictures/2024-03-05 14:07:09.123456myphoto.png");
    const QString stored = QDir(m_ui->backend().settings().storageDirectory()).filePath(objectName);
    QVERIFY2(QFileInfo::exists(stored), qPrintable(stored));
    QCOMPARE(QUrl(*picture->pictureUrl()).toLocalFile(), QFileInfo(stored).absoluteFilePath());
    // Showing the picture is a further step after the URL is set, so it gets a wait of its own.
    QTRY_COMPARE(picture->picture()->state(), CircularPicture::State::Ready);

    fillForm();
    m_ui->grabIfAsked(QStringLiteral("register_parent_form_filled"));
    UiHarness::click(m_ui->find(QStringLiteral("continueButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    const ParentModel parent = m_ui->navigator()->top()->argument.toList().at(0).value<ParentModel>();
    QCOMPARE(parent.image, picture->pictureUrl());
}

void ParentInfoTest::cancelledChoiceChangesNothing()
{
    openForm();
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    UiHarness::click(picture);
    // Here no file name was given to the chooser, so the call ends without a choice. The call
    // count is the sole sign that the click was handled, as nothing visible is expected to change.
    QTRY_COMPARE(m_chooser->callCount(), 1);
    // Lets events already queued by the click run, so a late change would be caught by the checks
    // below.
    QCoreApplication::processEvents();
    QVERIFY(!picture->pictureUrl().has_value());
    // A missing pictures directory also lists zero files, so this holds whether or not the
    // directory was ever created.
    QCOMPARE(QDir(m_ui->backend().settings().storageDirectory() + QStringLiteral("/pictures"))
                 .entryList(QDir::Files).size(), 0);
}

void ParentInfoTest::refusedPictureSaysWhy()
{
    // The literal holds a single backslash, the character that gets the name refused.
    m_chooser->setNextFileName(writePicture(QStringLiteral("back\\slash.png")));
    openForm();
    auto *picture = m_ui->find<PictureChoiceButton>(QStringLiteral("pictureButton"));
    UiHarness::click(picture);
    SnackBar *bar = nullptr;
    // The assignment inside the condition repeats the search on every try and keeps the bar for
    // the checks below; the outer parentheses keep the macro argument in one piece.
    QTRY_VERIFY((bar = m_ui->window()->findChild<SnackBar *>()) != nullptr);
    QVERIFY2(bar->text().contains(QStringLiteral("backslash")), qPrintable(bar->text()));
    QVERIFY(!picture->pictureUrl().has_value());
}

void ParentInfoTest::comingBackFromAddStudentLeavesTheFormUsable()
{
    openForm();
    fillForm();
    UiHarness::click(m_ui->find(QStringLiteral("continueButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    UiHarness::click(m_ui->find(QStringLiteral("backButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("parentInformation"));
    // One click on back goes from depth 4 to 2: the add-student step and the progress dialog
    // beneath it both leave, so the user doesn't land on the dialog.
    QCOMPARE(m_ui->navigator()->depth(), 2);
    // Passes when no dialog widget is left, or when the one found is hidden; the widget object
    // itself may still exist.
    QVERIFY(m_ui->window()->findChildren<QWidget *>(QStringLiteral("progressDialog")).isEmpty()
            || !m_ui->window()->findChild<QWidget *>(QStringLiteral("progressDialog"))->isVisible());
    // The typed details are still there and can be handed on again.
    QCOMPARE(field(QStringLiteral("emailField"))->text(), QStringLiteral("haddad@family.test"));
    UiHarness::click(m_ui->find(QStringLiteral("continueButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    // The same depth as after the first continue, so no leftover route piles up on a second pass.
    QCOMPARE(m_ui->navigator()->depth(), 4);
}

// The expected entries follow from a search that ignores letter case and looks in familyName and
// name joined without a blank. "haddadlei" is found in "haddadleila" and "y a" in "o'neilmary
// ann", but "Leila Haddad" matches nothing although the list displays exactly that text.
void ParentInfoTest::searchFiltersTheStoredParents_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("entries");
    const QString haddad = QStringLiteral("Leila Haddad");
    const QString benali = QStringLiteral("Samira Benali");
    const QString oneil = QStringLiteral("Mary Ann O'Neil");
    QTest::newRow("empty search lists all") << QString() << QStringList{haddad, benali, oneil};
    QTest::newRow("part of the father's name") << QStringLiteral("dad") << QStringList{haddad};
    QTest::newRow("other letter case") << QStringLiteral("bENAL") << QStringList{benali};
    QTest::newRow("mother's name") << QStringLiteral("samira") << QStringList{benali};
    QTest::newRow("across the joint") << QStringLiteral("haddadlei") << QStringList{haddad};
    QTest::newRow("blank inside a name") << QStringLiteral("y a") << QStringList{oneil};
    QTest::newRow("entry as displayed") << QStringLiteral("Leila Haddad") << QStringList{};
    QTest::newRow("no match") << QStringLiteral("zz") << QStringList{};
    QTest::newRow("in both families") << QStringLiteral("a") << QStringList{haddad, benali, oneil};
}

void ParentInfoTest::searchFiltersTheStoredParents()
{
    QFETCH(QString, search);
    QFETCH(QStringList, entries);
    m_ui->backend().set(QStringLiteral("Parent/p1"), storedParent(QStringLiteral("p1"), QStringLiteral("Haddad"), QStringLiteral("Leila")));
    m_ui->backend().set(QStringLiteral("Parent/p2"), storedParent(QStringLiteral("p2"), QStringLiteral("Benali"), QStringLiteral("Samira")));
    m_ui->backend().set(QStringLiteral("Parent/p3"), storedParent(QStringLiteral("p3"), QStringLiteral("O'Neil"), QStringLiteral("Mary Ann")));
    openForm();
    ParentPicker *picker = openPicker();
    QVERIFY(picker);
    // Waits for the unfiltered list first, so the filtered result below can't be mistaken for a
    // list that is still loading.
    QTRY_COMPARE(shownEntries(picker).size(), 3);
    if (search.isEmpty()) {
        auto *sheet = m_ui->window()->findChild<BottomSheet *>(QStringLiteral("bottomSheet"));
        // The sheet slides in, so the grab waits until it has come to rest.
        QTRY_COMPARE(sheet->riseAnimation()->state(), QAbstractAnimation::Stopped);
        m_ui->grabIfAsked(QStringLiteral("register_parent_picker"));
    }
    UiHarness::type(picker->searchField(), search);
    // Both shared texts must equal the typed text as soon as typing ends, before the list has
    // settled.
    QCOMPARE(parent_search::search().value(), search);
    QCOMPARE(parent_search::query().value(), search);
    // Each typed letter starts a read; the last one settles the list.
    QTRY_VERIFY(picker->list()->isVisible() && shownEntries(picker) == entries);
    // A search without matches shows an empty list, not this message, which belongs to an empty
    // collection.
    QVERIFY(!m_ui->textShown(QStringLiteral("No Parents")));
    if (search == QLatin1String("a"))
        m_ui->grabIfAsked(QStringLiteral("register_parent_picker_filtered"));
}

void ParentInfoTest::emptyCollectionSaysNoParents()
{
    // A search text is left over on purpose: with no parents stored, the message must appear even
    // while a filter is set.
    parent_search::search().setValue(QStringLiteral("x"));
    parent_search::query().setValue(QStringLiteral("x"));
    openForm();
    ParentPicker *picker = openPicker();
    QVERIFY(picker);
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No Parents")));
    QVERIFY(!picker->list()->isVisible());
}

void ParentInfoTest::unreadableParentsSayError()
{
    DocumentData broken = storedParent(QStringLiteral("p1"), QStringLiteral("Haddad"), QStringLiteral("Leila"));
    // Puts a number where the model expects text. The record can be stored like this, and the
    // fault surfaces when the picker reads it.
    broken.insert(QStringLiteral("name"), qint64(42));
    m_ui->backend().set(QStringLiteral("Parent/p1"), broken);
    openForm();
    QVERIFY(openPicker());
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("Error")));
}

void ParentInfoTest::searchTextIsKeptForTheNextOpening()
{
    m_ui->backend().set(QStringLiteral("Parent/p1"), storedParent(QStringLiteral("p1"), QStringLiteral("Haddad"), QStringLiteral("Leila")));
    m_ui->backend().set(QStringLiteral("Parent/p2"), storedParent(QStringLiteral("p2"), QStringLiteral("Benali"), QStringLiteral("Samira")));
    openForm();
    ParentPicker *picker = openPicker();
    UiHarness::type(picker->searchField(), QStringLiteral("BEN"));
    QTRY_VERIFY(picker->list()->isVisible() && shownEntries(picker) == QStringList{QStringLiteral("Samira Benali")});
    // Close the sheet and the form, then come back through the dashboard.
    QTest::keyClick(m_ui->window()->focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("parentInformation"));
    UiHarness::click(m_ui->find(QStringLiteral("backButton")));
    // Back at the shell alone, so the form opened next is a new one and can't have kept the text
    // itself.
    QTRY_COMPARE(m_ui->navigator()->depth(), 1);
    UiHarness::click(m_ui->find(QStringLiteral("tileAddStudent")));
    QTRY_VERIFY(m_ui->find(QStringLiteral("parentInformation")));

    // The earlier pointer belongs to the closed sheet and must not be used again.
    picker = openPicker();
    QVERIFY(picker);
    // Compared before anything is typed, so the text can only come from the shared search state;
    // the list is then filtered by it without a keystroke.
    QCOMPARE(picker->searchField()->text(), QStringLiteral("BEN"));
    QTRY_VERIFY(picker->list()->isVisible() && shownEntries(picker) == QStringList{QStringLiteral("Samira Benali")});
}

void ParentInfoTest::pickingAStoredParentHandsItOnUnchanged()
{
    const DocumentData stored = storedParent(QStringLiteral("p2"), QStringLiteral("Benali"), QStringLiteral("Samira"));
    m_ui->backend().set(QStringLiteral("Parent/p1"), storedParent(QStringLiteral("p1"), QStringLiteral("Haddad"), QStringLiteral("Leila")));
    m_ui->backend().set(QStringLiteral("Parent/p2"), stored);
    openForm();
    // This text must not leak into the result; the comparison with the stored record below would
    // reveal it.
    UiHarness::type(field(QStringLiteral("familyNameField")), QStringLiteral("Typed but unused"));
    ParentPicker *picker = openPicker();
    QTRY_COMPARE(shownEntries(picker).size(), 2);
    QListView *list = picker->list();
    // Row 1 is the second parent, p2, since the rows follow the order p1, p2.
    const QModelIndex second = picker->model()->index(1);
    // The click goes to the viewport because an item view receives its mouse events there, and
    // visualRect gives viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());

    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("addStudent"));
    // Shell, form, sheet, add-student step: the sheet stays beneath.
    QCOMPARE(m_ui->navigator()->depth(), 4);
    const QVariantList argument = m_ui->navigator()->top()->argument.toList();
    QCOMPARE(argument.at(1).toBool(), true);
    // Both sides pass through ParentModel and back to JSON, so the whole record is compared rather
    // than chosen fields.
    QCOMPARE(argument.at(0).value<ParentModel>().toJson(), ParentModel::fromJson(stored).toJson());
    QCOMPARE(m_ui->navigator()->routeNames(),
             (QList<QString>{routes::customScreen1(), routes::parentInfo(), QString(), routes::addStudent()}));
    QCOMPARE(m_ui->navigator()->depth(), 4);
}

void ParentInfoTest::closingThePickerDuringReadsIsHarmless()
{
    m_ui->backend().set(QStringLiteral("Parent/p1"), storedParent(QStringLiteral("p1"), QStringLiteral("Haddad"), QStringLiteral("Leila")));
    openForm();
    ParentPicker *picker = openPicker();
    UiHarness::type(picker->searchField(), QStringLiteral("leila"));
    // Sent straight after typing, without waiting for the list, so the sheet closes while reads
    // may still be under way.
    QTest::keyClick(m_ui->window()->focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("parentInformation"));
    // The reads of the closed sheet end before the new sheet's own read.
    picker = openPicker();
    QVERIFY(picker);
    QTRY_VERIFY(picker->list()->isVisible() && shownEntries(picker) == QStringList{QStringLiteral("Leila Haddad")});
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ParentInfoTest)
#include "tst_parent_info.moc"
