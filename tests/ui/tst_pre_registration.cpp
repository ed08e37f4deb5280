/*
 * Drives the page of pending pre-registrations through the running user interface on a test
 * backend, and checks both what the cards show and what is stored afterwards. A test first seeds
 * its documents, then signs in and opens the page, and waits for the model to list the cards,
 * because the list fills after the page appears. It then presses "Add" or "Reject" with the mouse,
 * the keyboard or the accessibility interface. The documents under PreRegistered and Student show
 * whether the press did its work and touched nothing else. The helpers address a card by its
 * document id, so a test need not know the row.
 */
#include "components/pre_registration.h"
#include "views/pre_registration_view_model.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "core/model/pre_registration_model.h"
#include "core/model/student_model.h"
#include "toolkit/palette.h"
#include "views/pre_registration_view.h"
#include "harness/card_lists.h"
#include "harness/ui_harness.h"
#include "support/admin_intake.h"
#include "support/small_school.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {
// The label brings its own colon and only a space is put between the parts: "Parent:" and "Ann"
// become "Parent: Ann".
QStringList lineTexts(const QList<CardLine> &lines)
{
    QStringList texts;
    for (const CardLine &line : lines)
        texts.append(line.label + QLatin1Char(' ') + line.value);
    return texts;
}

// The colour of the middle of a painted button's left edge, where its outline is.
QColor outlineColour(CardListView *list, QAccessibleInterface *button)
{
    // The whole viewport is grabbed here, so the button's rectangle, which is in screen
    // coordinates, has to be mapped into the viewport's before a pixel is picked.
    const QImage shown = list->viewport()->grab().toImage();
    const QRect area(list->viewport()->mapFromGlobal(button->rect().topLeft()), button->rect().size());
    // The rectangle is in logical pixels but the image in device pixels: at a ratio of 2 the point
    // (10, 20) is read at (20, 40).
    return shown.pixelColor(QPoint(area.left(), area.center().y()) * shown.devicePixelRatio());
}

// True when the list shows at `button` exactly an outlined button of that caption and
// colour, as a CustomButton::outlined() of the same size shows it over a white card.
bool showsOutlinedButton(CardListView *list, QAccessibleInterface *button, const QString &caption, const QColor &colour)
{
    const QRect area(list->viewport()->mapFromGlobal(button->rect().topLeft()), button->rect().size());
    // QImage's comparison takes images of different formats as different, so the grab is converted
    // to the format that the expected picture is painted in.
    const QImage shown = list->viewport()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected(shown.size(), QImage::Format_RGB32);
    // With the ratio set, the painter works in logical coordinates on a device-sized image: at a
    // ratio of 2, a 110 by 35 button fills 220 by 70 pixels.
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    // A new QImage holds undefined pixels. The fill gives the white of a card to those that
    // paintFace leaves alone.
    expected.fill(Qt::white);
    QPainter painter(&expected);
    CustomButton::paintFace(painter, QRect(QPoint(0, 0), area.size()), CustomButton::outlinedLook(colour), caption, false);
    // Painting has to be finished before the image is compared.
    painter.end();
    return shown == expected;
}
} // namespace

// The live list of pending pre-registrations, "Add" and "Reject".
class PreRegistrationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and before each of its data rows, so no row
    // starts with what another one stored.
    void init() { m_ui = std::make_unique<UiHarness>(); }
    // Runs after a failed test as well, since a failed check merely returns from the test
    // function.
    void cleanup() { m_ui.reset(); }

    void emptyCollectionSaysSo();
    void cardShowsStudentParentAndBirthDate();
    void intakeFromAnotherProgramAppearsWhileOpen();
    void addMakesTheStudentAndDropsTheCard();
    void rejectOnlyDropsThePreRegistration();
    void addForAnExistingStudentIsRefused();
    // Qt Test takes the rows for a test from the slot with the same name and "_data" at its end,
    // so the two names have to be changed together.
    void badPreRegistrationSaysWhatIsWrong_data();
    void badPreRegistrationSaysWhatIsWrong();
    void idOtherThanItsDocumentIsAdmittedByDocument();
    void buttonsAnswerKeyboardAndAssistiveTechnology();
    void longListHasButtonsOnlyWhereInView();
    void accessiblePressAddsOrRejects_data();
    void accessiblePressAddsOrRejects();
    void tabVisitsTheCardThenItsButtons_data();
    void tabVisitsTheCardThenItsButtons();

private:
    // Signs in as an administrator and opens the page from the side bar; nullptr when the sign-in
    // failed or the page did not come. Call it after seeding what should be there from the start.
    PreRegistrationView *openPage();
    // The card of that pre-registration, as assistive technology finds it, while its
    // buttons are in view; its children are "Add" and "Reject".
    QAccessibleInterface *buttonsOf(const QString &documentId) const;
    // Clicks the card's button with the mouse.
    void click(const QString &documentId, int action) const;
    // The card's lines as "label value" texts; empty while the card is not listed, which lets a
    // retried comparison wait for it.
    QStringList linesOf(const QString &documentId) const;
    // Looked up at each call, so the tests hold no pointer to a page that may have been replaced.
    PreRegistrationView *view() const { return m_ui->find<PreRegistrationView>(QStringLiteral("preRegistrationView")); }
    // Stores the parent "p1", Ann Lee, whom seedPending() names unless told otherwise.
    void seedParent();
    // A pending child of the parent `parentId`; `changes` replace or add fields.
    void seedPending(const QString &id, const QString &name, const QString &parentId = QStringLiteral("p1"),
                     const DocumentData &changes = {});
    std::unique_ptr<UiHarness> m_ui;
};

PreRegistrationView *PreRegistrationTest::openPage()
{
    m_ui->seedAdministrator();
    if (!m_ui->startSignedIn())
        return nullptr;
    UiHarness::click(m_ui->find(QStringLiteral("sideBarItem_5")));
    // The outcome of the wait needs no check of its own: after a timeout view() still gives
    // nullptr, and the caller's QVERIFY(openPage()) fails.
    UiHarness::waitFor([this] { return view() != nullptr; });
    return view();
}

void PreRegistrationTest::seedParent()
{
    SmallSchool(m_ui->backend()).parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0555"));
}

void PreRegistrationTest::seedPending(const QString &id, const QString &name, const QString &parentId,
                                      const DocumentData &changes)
{
    // Enough fields for a card that can be added. School level, group, image and join date are
    // left out on purpose, so that adding has absent fields to deal with.
    DocumentData fields{{PreRegistered::Key::name, name},
                        {PreRegistered::Key::familyName, QStringLiteral("Lee")},
                        {PreRegistered::Key::school, QStringLiteral("Oak School")},
                        {PreRegistered::Key::dateOfBirth, QStringLiteral("5 / 9 / 2017")},
                        {PreRegistered::Key::level, QStringLiteral("Starters")}};
    // Inserting a map overwrites the keys already there, so the changes have to come after the
    // defaults. A change of the name to 42 replaces that one value and leaves the other four.
    fields.insert(changes);
    SmallSchool(m_ui->backend()).preRegistration(id, parentId, fields);
}

// Gives nullptr in any state where the buttons could not be pressed yet: no page, card not listed,
// list hidden, or row scrolled out of view. Tests therefore repeat the call until it gives a card.
QAccessibleInterface *PreRegistrationTest::buttonsOf(const QString &documentId) const
{
    PreRegistrationView *page = view();
    const int row = page ? page->model()->rowOf(documentId) : -1;
    if (row < 0 || !page->list()->isVisible() || !rowsWithActionInView(page->list(), PreRegistration::Add).contains(row))
        return nullptr;
    return accessibleCard(page->list(), row);
}

// Needs an open page with the card listed and in view; the tests wait for buttonsOf() before they
// click.
void PreRegistrationTest::click(const QString &documentId, int action) const
{
    clickCardAction(view()->list(), view()->model()->rowOf(documentId), action);
}

QStringList PreRegistrationTest::linesOf(const QString &documentId) const
{
    PreRegistrationView *page = view();
    const int row = page ? page->model()->rowOf(documentId) : -1;
    // Row -1 stands for "not listed" and must not reach linesAt().
    return row < 0 ? QStringList() : lineTexts(page->model()->linesAt(row));
}

void PreRegistrationTest::emptyCollectionSaysSo()
{
    QVERIFY(openPage());
    // Retried, because the message can come only after the backend has answered that there is
    // nothing to list.
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No Pre-Registered Students")));
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("preRegistrationMessage"))->fontWeight(), int(QFont::Bold));
}

void PreRegistrationTest::cardShowsStudentParentAndBirthDate()
{
    seedParent();
    seedPending(QStringLiteral("r1"), QStringLiteral("Zoe"));
    QVERIFY(openPage());
    const QStringList expected{QStringLiteral("Student: Zoe"), QStringLiteral("Parent: Ann"),
                               QStringLiteral("Birth Date: 5 / 9 / 2017")};
    // The parent's name lives in a document of its own, so the comparison is repeated until the
    // whole card is filled in.
    QTRY_COMPARE(linesOf(QStringLiteral("r1")), expected);
    // A screen reader gets the same three lines as one text, joined with a comma and a space.
    QCOMPARE(view()->list()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Student: Zoe, Parent: Ann, Birth Date: 5 / 9 / 2017"));
    QAccessibleInterface *buttons = nullptr;
    // The assignment sits inside the retried condition, so each try looks the card up again and
    // the pointer comes from the try that succeeded. The extra brackets mark the assignment as
    // meant.
    QTRY_VERIFY((buttons = buttonsOf(QStringLiteral("r1"))));
    // The action's value serves as the index of the button among the card's children.
    QAccessibleInterface *add = buttons->child(PreRegistration::Add);
    QAccessibleInterface *reject = buttons->child(PreRegistration::Reject);
    QVERIFY(showsOutlinedButton(view()->list(), add, QStringLiteral("Add"), palette::successGreen()));
    // In logical pixels, so the size holds on screens of any pixel ratio.
    QCOMPARE(add->rect().size(), QSize(110, 35));
    QCOMPARE(outlineColour(view()->list(), add), palette::successGreen());
    QCOMPARE(outlineColour(view()->list(), reject), palette::errorRed());
    QVERIFY(!add->state().disabled && !reject->state().disabled);
    QVERIFY(!add->state().offscreen && !reject->state().offscreen);
}

void PreRegistrationTest::intakeFromAnotherProgramAppearsWhileOpen()
{
    seedParent();
    seedPending(QStringLiteral("r1"), QStringLiteral("Zoe"));
    QVERIFY(openPage());
    // The first card has to be there before the other program runs. Otherwise both could come with
    // the first load, and the test would not show that the open list is live.
    QTRY_COMPARE(view()->model()->rowCount(), 1);
    // The intake works on the same settings file and backend path as the open page, and brings the
    // parent "p2" along inside the entry.
    const IntakeOutcome intake = runIntake(m_ui->backend().settingsFile(), m_ui->backend().path(), R"({"preRegistrations": [
        {"id": "r2", "name": "Nora", "familyName": "Kay", "dateOfBirth": "1 / 2 / 2018",
         "parent": {"id": "p2", "name": "Maya", "familyName": "Omar Kay", "phoneNumber": "0555 2", "email": "kay@family.test"}}]})");
    QVERIFY2(intake.exitCode == 0, qPrintable(intake.errors));
    // Nothing is done on the page: the live list brings the new card and its parent.
    QTRY_COMPARE(view()->model()->rowCount(), 2);
    // The parent's line shows "Maya" alone, without the family name "Omar Kay".
    QTRY_COMPARE(linesOf(QStringLiteral("r2")), (QStringList{QStringLiteral("Student: Nora"), QStringLiteral("Parent: Maya"),
                                                            QStringLiteral("Birth Date: 1 / 2 / 2018")}));
    QCOMPARE(linesOf(QStringLiteral("r1")).value(1), QStringLiteral("Parent: Ann"));
}

void PreRegistrationTest::addMakesTheStudentAndDropsTheCard()
{
    seedParent();
    seedPending(QStringLiteral("r1"), QStringLiteral("Zoe"));
    // Copied before the press, because adding deletes this document and the student is compared
    // with it later.
    const DocumentData pending = m_ui->backend().get(QStringLiteral("PreRegistered/r1"))->data;
    QVERIFY(openPage());
    QTRY_VERIFY(buttonsOf(QStringLiteral("r1")));
    click(QStringLiteral("r1"), PreRegistration::Add);
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No Pre-Registered Students")));
    QVERIFY(m_ui->backend().all(QStringLiteral("PreRegistered")).isEmpty());
    const std::optional<Document> admitted = m_ui->backend().get(QStringLiteral("Student/r1"));
    QVERIFY(admitted.has_value());
    // Exactly the pre-registration's eleven fields, absent ones as null, and no history.
    DocumentData expected = pending;
    // A key with a null value differs from a missing key when the maps are compared, so these four
    // must really be stored as null in the student.
    for (const QLatin1String absent : {PreRegistered::Key::schoolLevel, PreRegistered::Key::group,
                                       PreRegistered::Key::image, PreRegistered::Key::joinDate})
        expected.insert(absent, QVariant());
    QCOMPARE(admitted->data, expected);
}

void PreRegistrationTest::rejectOnlyDropsThePreRegistration()
{
    seedParent();
    seedPending(QStringLiteral("r1"), QStringLiteral("Zoe"));
    seedPending(QStringLiteral("r2"), QStringLiteral("Nora"));
    QVERIFY(openPage());
    QTRY_VERIFY(buttonsOf(QStringLiteral("r1")));
    click(QStringLiteral("r1"), PreRegistration::Reject);
    // One row less shows that the live list has seen the deletion, so the checks of the store can
    // follow without retries.
    QTRY_COMPARE(view()->model()->rowCount(), 1);
    QCOMPARE(view()->model()->entryAt(0).documentId, QStringLiteral("r2"));
    QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
    QCOMPARE(m_ui->backend().all(QStringLiteral("PreRegistered")).size(), 1);
}

void PreRegistrationTest::addForAnExistingStudentIsRefused()
{
    seedParent();
    // The stored student has the same document id, "r1", as the pre-registration seeded below;
    // that clash is what adding has to refuse.
    SmallSchool(m_ui->backend())
        .student(QStringLiteral("r1"), QStringLiteral("p1"),
                 SmallSchool::studentFields(QStringLiteral("Sami"), QStringLiteral("g7"), {QStringLiteral("g6")}));
    // Taken before the press, so that any change to the student's group or history shows up as a
    // difference.
    const DocumentData kept = m_ui->backend().get(QStringLiteral("Student/r1"))->data;
    seedPending(QStringLiteral("r1"), QStringLiteral("Zoe"));
    QVERIFY(openPage());
    QTRY_VERIFY(buttonsOf(QStringLiteral("r1")));
    click(QStringLiteral("r1"), PreRegistration::Add);
    QTRY_VERIFY(m_ui->find(QStringLiteral("alertTitle")));
    QCOMPARE(m_ui->find<QLabel>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Error"));
    const QString message = m_ui->find<QLabel>(QStringLiteral("alertText"))->text();
    // The message has to name the student already stored, Sami, and not the pending Zoe.
    QVERIFY2(message.contains(QStringLiteral("already exists (Sami Family)")), qPrintable(message));
    // The student keeps their group and history; the card stays and can be pressed again.
    QCOMPARE(m_ui->backend().get(QStringLiteral("Student/r1"))->data, kept);
    QCOMPARE(m_ui->backend().all(QStringLiteral("PreRegistered")).size(), 1);
    // The alert lies over the page and has to be closed before the card can be pressed again.
    UiHarness::click(m_ui->find(QStringLiteral("alertButton_Ok")));
    QTRY_VERIFY(view());
    QCOMPARE(view()->model()->rowCount(), 1);
    // buttonsOf() may give nullptr while the page settles, so it is tested first and the second
    // half runs only when there is a card.
    QTRY_VERIFY(buttonsOf(QStringLiteral("r1"))
                && !buttonsOf(QStringLiteral("r1"))->child(PreRegistration::Add)->state().disabled);
}

// Three ways in which a pre-registration cannot be admitted: a field of the wrong type, a null
// parent, and a parent id without a stored document.
void PreRegistrationTest::badPreRegistrationSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<DocumentData>("changes");
    QTest::addColumn<QString>("problem");
    const QString p1 = QStringLiteral("p1");
    QTest::newRow("number where a text belongs") << p1 << DocumentData{{PreRegistered::Key::name, qint64(42)}}
                                                 << QStringLiteral("the field \"name\" holds a value of type");
    QTest::newRow("no parent") << p1 << DocumentData{{PreRegistered::Key::parent, QVariant()}}
                               << QStringLiteral("names no parent");
    // Nothing in the fields is wrong here: seedParent() stores "p1" alone, so "ghost" leads to no
    // document.
    QTest::newRow("parent not stored") << QStringLiteral("ghost") << DocumentData()
                                       << QStringLiteral("The parent ghost of this pre-registration is not stored");
}

void PreRegistrationTest::badPreRegistrationSaysWhatIsWrong()
{
    QFETCH(QString, parentId);
    QFETCH(DocumentData, changes);
    QFETCH(QString, problem);
    seedParent();
    seedPending(QStringLiteral("bad"), QStringLiteral("Omar"), parentId, changes);
    // A sound pre-registration beside the bad one shows that one unreadable document does not
    // empty the list.
    seedPending(QStringLiteral("good"), QStringLiteral("Zoe"));
    QVERIFY(openPage());
    // The other pre-registration is still listed, with its parent.
    QTRY_COMPARE(view()->model()->rowCount(), 2);
    QTRY_COMPARE(linesOf(QStringLiteral("good")).value(1), QStringLiteral("Parent: Ann"));
    // value(1) gives an empty text while the line is not there, so the retries cannot run past the
    // end. On failure the card's lines are printed, joined with a bar.
    QTRY_VERIFY2(linesOf(QStringLiteral("bad")).value(1).contains(problem), qPrintable(linesOf(QStringLiteral("bad")).join(u'|')));
    QVERIFY(linesOf(QStringLiteral("bad")).value(1).startsWith(QStringLiteral("Problem: ")));
    QAccessibleInterface *buttons = nullptr;
    QTRY_VERIFY((buttons = buttonsOf(QStringLiteral("bad"))));
    // A card with a problem can be rejected but not added; rejecting is thus the way to get rid of
    // it.
    QTRY_VERIFY(buttons->child(PreRegistration::Add)->state().disabled);
    QVERIFY(!buttons->child(PreRegistration::Reject)->state().disabled);
    click(QStringLiteral("bad"), PreRegistration::Reject);
    QTRY_COMPARE(view()->model()->rowCount(), 1);
    QVERIFY(!m_ui->backend().get(QStringLiteral("PreRegistered/bad")).has_value());
    QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
}

void PreRegistrationTest::idOtherThanItsDocumentIsAdmittedByDocument()
{
    seedParent();
    // The document is "r2" while its own id field says "other". The document's id has to win, both
    // as the place of the new student and in the student's id field.
    seedPending(QStringLiteral("r2"), QStringLiteral("Zoe"), QStringLiteral("p1"),
                {{PreRegistered::Key::id, QStringLiteral("other")}});
    QVERIFY(openPage());
    QTRY_VERIFY(buttonsOf(QStringLiteral("r2")));
    click(QStringLiteral("r2"), PreRegistration::Add);
    QTRY_VERIFY(m_ui->textShown(QStringLiteral("No Pre-Registered Students")));
    QCOMPARE(m_ui->backend().get(QStringLiteral("Student/r2"))->data.value(QStringLiteral("id")).toString(),
             QStringLiteral("r2"));
    // Checked as well, since a student stored under both ids would pass the comparison above.
    QVERIFY(!m_ui->backend().get(QStringLiteral("Student/other")).has_value());
    QVERIFY(m_ui->backend().all(QStringLiteral("PreRegistered")).isEmpty());
}

void PreRegistrationTest::buttonsAnswerKeyboardAndAssistiveTechnology()
{
    seedParent();
    seedPending(QStringLiteral("r1"), QStringLiteral("Zoe"));
    seedPending(QStringLiteral("r2"), QStringLiteral("Nora"));
    QVERIFY(openPage());
    QAccessibleInterface *second = nullptr;
    QTRY_VERIFY((second = buttonsOf(QStringLiteral("r2"))));
    // Down to the second card, then Tab reaches its "Add".
    view()->list()->setFocus();
    // The arrow key moves between cards and Tab between the stops inside one card.
    QTest::keyClick(view()->list(), Qt::Key_Down);
    QTest::keyClick(view()->list(), Qt::Key_Tab);
    // The keyboard focus stays with the list itself, as the list keeps track of which button is
    // focused.
    QTRY_COMPARE(QApplication::focusWidget(), view()->list());
    QTRY_VERIFY(second->child(PreRegistration::Add)->state().focused);

    QAccessibleInterface *reject = second->child(PreRegistration::Reject);
    QCOMPARE(reject->role(), QAccessible::Button);
    // The child's name is part of the button's name; with many cards "Reject" alone would not tell
    // which one is meant.
    QCOMPARE(reject->text(QAccessible::Name), QStringLiteral("Reject Nora"));
    QVERIFY(reject->text(QAccessible::Description).contains(QStringLiteral("Nora")));
    // Goes through the action interface that assistive technology uses, with no mouse or key event
    // from the test.
    reject->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(view()->model()->rowCount(), 1);
    QVERIFY(!m_ui->backend().get(QStringLiteral("PreRegistered/r2")).has_value());

    QVERIFY(buttonsOf(QStringLiteral("r1")));
    // Sets the stop directly, so this part tests the Space key and does not depend on where the
    // focus went after the second card was dropped.
    view()->list()->focusAction(view()->model()->index(view()->model()->rowOf(QStringLiteral("r1"))),
                                PreRegistration::Add);
    QTest::keyClick(view()->list(), Qt::Key_Space);
    QTRY_VERIFY(m_ui->backend().get(QStringLiteral("Student/r1")).has_value());
}

void PreRegistrationTest::longListHasButtonsOnlyWhereInView()
{
    seedParent();
    // Padded to three digits, "r000" to "r299", so that text order agrees with number order;
    // without it "r10" would sort before "r2".
    for (int i = 0; i < 300; ++i)
        seedPending(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Child %1").arg(i));
    QVERIFY(openPage());
    QTRY_COMPARE(view()->model()->rowCount(), 300);
    CardListView *list = view()->list();
    QTRY_VERIFY(!rowsWithActionInView(list, PreRegistration::Add).isEmpty());
    // Six is a generous bound for the cards that fit in the window; what matters is that it does
    // not grow with the 300 rows.
    QVERIFY(rowsWithActionInView(list, PreRegistration::Add).size() <= 6);
    // Counts real button widgets, so a change that made a pair of them per card would end far
    // above six.
    QVERIFY(view()->findChildren<QAbstractButton *>().size() <= 6);
    QCOMPARE(rowsWithActionInView(list, PreRegistration::Add).first(), 0);
    QScrollBar *bar = view()->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QTRY_VERIFY(rowsWithActionInView(list, PreRegistration::Add).contains(299));
    // Row 0 has to lose its buttons once the last row is in view.
    QVERIFY(!rowsWithActionInView(list, PreRegistration::Add).contains(0));
    QTRY_VERIFY(view()->findChildren<QAbstractButton *>().size() <= 6);
    // A card far down the list gets its parent's name too.
    QTRY_COMPARE(linesOf(QStringLiteral("r299")).value(1), QStringLiteral("Parent: Ann"));
}

void PreRegistrationTest::accessiblePressAddsOrRejects_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("admitted");
    // The enumerator is cast to int because QFETCH needs exactly the type that the column was
    // declared with.
    QTest::newRow("Add") << int(PreRegistration::Add) << QStringLiteral("Add Lea") << true;
    QTest::newRow("Reject") << int(PreRegistration::Reject) << QStringLiteral("Reject Lea") << false;
}

void PreRegistrationTest::accessiblePressAddsOrRejects()
{
    QFETCH(int, action);
    QFETCH(QString, name);
    QFETCH(bool, admitted);
    seedParent();
    seedPending(QStringLiteral("lea"), QStringLiteral("Lea"));
    seedPending(QStringLiteral("omar"), QStringLiteral("Omar"));
    QVERIFY(openPage());
    QTRY_COMPARE(view()->model()->rowCount(), 2);
    CardListView *list = view()->list();
    const int row = view()->model()->rowOf(QStringLiteral("lea"));
    QAccessibleInterface *card = accessibleCard(list, row);
    QVERIFY(card);
    // Waits for the parent's name to arrive, so the buttons are tested on a finished card.
    QTRY_COMPARE(card->text(QAccessible::Name), QStringLiteral("Student: Lea, Parent: Ann, Birth Date: 5 / 9 / 2017"));
    QCOMPARE(cardButtonNames(list, row), (QStringList{QStringLiteral("Add Lea"), QStringLiteral("Reject Lea")}));
    QAccessibleInterface *button = card->child(action);
    QCOMPARE(button->text(QAccessible::Name), name);
    QCOMPARE(button->role(), QAccessible::Button);
    // The card itself is no button: pressing it does neither.
    QVERIFY(!pressThroughAccessibility(card));
    QVERIFY(pressThroughAccessibility(button));

    QTRY_COMPARE(view()->model()->rowCount(), 1);
    QCOMPARE(view()->model()->entryAt(0).documentId, QStringLiteral("omar"));
    QVERIFY(!m_ui->backend().get(QStringLiteral("PreRegistered/lea")).has_value());
    const std::optional<Document> student = m_ui->backend().get(QStringLiteral("Student/lea"));
    // One check serves both rows: after "Add" the student must exist, after "Reject" it must not.
    QCOMPARE(student.has_value(), admitted);
    // Guards the access below, since there is no student to read after "Reject".
    if (admitted)
        QCOMPARE(student->data.value(QStringLiteral("name")).toString(), QStringLiteral("Lea"));
    // The other pre-registration is left as it was.
    QVERIFY(m_ui->backend().get(QStringLiteral("PreRegistered/omar")).has_value());
    QVERIFY(!m_ui->backend().get(QStringLiteral("Student/omar")).has_value());
    // Omar has moved up to row 0, and the buttons there must carry his name, not Lea's.
    QCOMPARE(cardButtonNames(list, 0), (QStringList{QStringLiteral("Add Omar"), QStringLiteral("Reject Omar")}));
}

void PreRegistrationTest::tabVisitsTheCardThenItsButtons_data()
{
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<QList<int>>("stops");
    // NoAction is the stop on the card itself. It is negative, which the walk below uses to tell
    // it from a button.
    const int card = CardListDelegate::NoAction;
    QTest::newRow("can be added") << QStringLiteral("p1") << QStringLiteral("Parent: Ann")
                                  << QList<int>{card, PreRegistration::Add, PreRegistration::Reject};
    // "Add" cannot be pressed: Tab goes past it.
    QTest::newRow("parent not stored") << QStringLiteral("ghost") << QStringLiteral("Problem: The parent ghost")
                                       << QList<int>{card, PreRegistration::Reject};
}

void PreRegistrationTest::tabVisitsTheCardThenItsButtons()
{
    QFETCH(QString, parentId);
    QFETCH(QString, secondLine);
    QFETCH(QList<int>, stops);
    seedParent();
    seedPending(QStringLiteral("lea"), QStringLiteral("Lea"), parentId);
    QVERIFY(openPage());
    QTRY_COMPARE(view()->model()->rowCount(), 1);
    // The second line tells whether the parent was found, and with it whether "Add" is a stop, so
    // the walk starts after that is settled.
    QTRY_VERIFY(linesOf(QStringLiteral("lea")).value(1).startsWith(secondLine));
    CardListView *list = view()->list();
    QAccessibleInterface *card = accessibleCard(list, 0);
    // "Add" lies above "Reject", in the order Tab visits them.
    QVERIFY(card->child(PreRegistration::Add)->rect().bottom() < card->child(PreRegistration::Reject)->rect().top());

    // Given as a Tab focus, so the list starts where a user tabbing into it would: on the card.
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // With a stored parent this takes three Tabs: card, "Add", "Reject", and the third leaves the
    // list. With the parent missing two are enough.
    for (const int stop : stops) {
        QCOMPARE(list->focusedAction(), stop);
        QVERIFY(card->state().focused);
        // While the focus is on the card itself, no child may claim it.
        QCOMPARE(card->focusChild(), stop < 0 ? nullptr : card->child(stop));
        // Enter on the card presses nothing; on a button it would, so it is pressed last.
        if (stop < 0)
            QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Tab);
    }
    QVERIFY(QApplication::focusWidget() != list);
    // Proves that Enter on the card pressed nothing: the pre-registration is still stored.
    QCOMPARE(m_ui->backend().all(QStringLiteral("PreRegistered")).size(), 1);

    // Shift+Tab comes back to the last button, "Reject", and Enter presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->focusedAction(), int(PreRegistration::Reject));
    QVERIFY(card->child(PreRegistration::Reject)->state().focused);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(m_ui->backend().all(QStringLiteral("PreRegistered")).isEmpty());
    // An empty PreRegistered would also follow from "Add"; the absence of a student shows that
    // "Reject" was pressed.
    QVERIFY(m_ui->backend().all(QStringLiteral("Student")).isEmpty());
}

QTEST_MAIN(PreRegistrationTest)
#include "tst_pre_registration.moc"
