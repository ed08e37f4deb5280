/*
 * Works the staff's list of teachers: the cards and their layout, an empty and an unreadable
 * store, deletion with its effect on the sign-in account, and use by keyboard or assistive
 * technology. A test seeds the store, startOnList() signs in and opens the list, and pressDelete()
 * leads to the confirmation. Teacher record and sign-in account are checked apart, since a
 * deletion may remove both or only the record. Rows follow the record ids, so the ids chosen in a
 * test decide which row a teacher has.
 */
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "route_names.h"
#include "screens/custom_screen1.h"
#include "toolkit/card_list_view.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/managing_teachers.h"
#include "views/managing_teachers_delegate.h"
#include "views/students_list_teacher_dialog.h"
#include "harness/teacher_screens.h"
#include "support/small_school.h"

#include <QAccessible>
#include <QImage>
#include <QListWidget>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

class TeachersListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Nothing is seeded here, because the tests need different administrators: two of them want
    // one who has a teacher record as well.
    void init() { m_ui = std::make_unique<UiHarness>(); }
    void cleanup() { m_ui.reset(); }

    void sideBarShowsEveryTeacherAsACard();
    void noTeacherShowsAnEmptyList();
    void unreadableTeacherShowsTheError();
    void cancelOrClickOutsideDeletesNothing_data();
    void cancelOrClickOutsideDeletesNothing();
    void deletionAfterAddressEditRemovesTheAccount();
    void deletingAnAdministratorsRecordKeepsTheSignIn();
    void deletingTheSignedInAccountReturnsToLogin();
    void failedDeletionIsReported();
    void cardButtonsAnswerAccessibleActions();
    void keyboardReachesEveryCardAndButton();
    void longListPaintsCardsScrolledIntoSight();
    void rosterTeacherDialogListsTeacherAddedHere();
    void listFollowsAnotherProgramKeepingTheCurrentTeacher();

private:
    ManagingTeachers *startOnList();
    ConfirmationDialog *pressDelete(ManagingTeachers *list, int row);
    QString snackBarText() const;

    std::unique_ptr<UiHarness> m_ui;
};

// Signs in with what the test has stored so far. A failed sign-in gives null, so callers check the
// pointer first.
ManagingTeachers *TeachersListTest::startOnList()
{
    if (!m_ui->startSignedIn())
        return nullptr;
    return openTeachersList(*m_ui);
}

// Returns the confirmation with nothing deleted yet, or null when it did not come up in time. It
// polls with waitFor() because the QTRY macros leave by a plain return, which does not fit a
// function that returns a pointer.
ConfirmationDialog *TeachersListTest::pressDelete(ManagingTeachers *list, int row)
{
    clickCardButton(list, row, ManagingTeachersDelegate::Delete);
    UiHarness::waitFor([this] { return qobject_cast<ConfirmationDialog *>(m_ui->top()) != nullptr; });
    return qobject_cast<ConfirmationDialog *>(m_ui->top());
}

// An absent bar and a hidden one both give an empty string, so comparing with an empty string
// checks that no notice is shown.
QString TeachersListTest::snackBarText() const
{
    auto *bar = m_ui->window()->findChild<SnackBar *>(u"snackBar"_s);
    return bar && bar->isVisible() ? bar->text() : QString();
}

void TeachersListTest::sideBarShowsEveryTeacherAsACard()
{
    m_ui->seedAdministrator();
    // Sara is stored first but has the id t2, so Karim with t1 must come before her: the order is
    // by id, not by time of writing.
    seedTeacher(*m_ui, u"t2"_s, u"Sara"_s, u"sara@school.test"_s, u"Haddad"_s);
    seedTeacher(*m_ui, u"t1"_s, u"Karim"_s, u"karim@school.test"_s);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QCOMPARE(m_ui->find<CustomText>(u"shellTitle"_s)->text(), u"Manage Teachers"_s);
    QCOMPARE(list->state()->state(), LoadStateView::State::Content);
    // In the order read, the first name only.
    QCOMPARE(shownNames(list), (QStringList{u"Karim"_s, u"Sara"_s}));
    // Name, address, e-mail and telephone make up a card; the family name Haddad is stored but
    // must not be among them.
    QCOMPARE(shownCards(list).at(1),
             (QStringList{u"Sara"_s, u"t2 Olive Street"_s, u"sara@school.test"_s, u"0661-t2"_s}));
    // Half the window wide, 150 high, centred, 30 apart and 30 from the list's top.
    CardListView *view = list->list();
    const QModelIndex first = view->model()->index(0, 0);
    const QModelIndex second = view->model()->index(1, 0);
    const QRect karim = list->delegate()->cardRect(view->visualRect(first), first);
    const QRect sara = list->delegate()->cardRect(view->visualRect(second), second);
    QCOMPARE(sara.width(), m_ui->window()->width() / 2);
    QCOMPARE(sara.height(), 150);
    // Centres are whole pixels and may round differently for odd and even widths, hence the
    // tolerance of 1.
    QVERIFY(qAbs(sara.center().x() - view->viewport()->rect().center().x()) <= 1);
    QCOMPARE(karim.top(), 30);
    // QRect::bottom() is the last row inside the rectangle. With a top of 30 and a height of 150,
    // Karim's card ends at 179 and Sara's starts at 210, so 210 - 179 - 1 gives the gap of 30.
    QCOMPARE(sara.top() - karim.bottom() - 1, 30);
    const QRect remove = view->actionRect(second, ManagingTeachersDelegate::Delete);
    QCOMPARE(remove.size(), QSize(100, 40));
    QVERIFY(sara.contains(remove) && sara.contains(view->actionRect(second, ManagingTeachersDelegate::Edit)));
    // "Delete" is painted white on red, right of the texts.
    const QImage shown = view->viewport()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // A point 5 in from the left edge and halfway down (40 / 2 = 20) lies on the fill, clear of
    // the letters. The grabbed image is counted in device pixels, so the point is scaled: at a
    // ratio of 2, (405, 220) is read at (810, 440).
    const QPoint fill = remove.topLeft() + QPoint(5, remove.height() / 2);
    QCOMPARE(shown.pixelColor(fill * ratio), palette::errorRed());
    QVERIFY(remove.left() > sara.center().x());
    QVERIFY(!m_ui->find(u"teachersMessage"_s));
}

void TeachersListTest::noTeacherShowsAnEmptyList()
{
    m_ui->seedAdministrator();
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    // An empty list counts as content: the list stays visible with no rows, and no message takes
    // its place.
    QCOMPARE(list->state()->state(), LoadStateView::State::Content);
    QVERIFY(list->list()->isVisible());
    QCOMPARE(list->list()->model()->rowCount(), 0);
    QVERIFY(!m_ui->find(u"teachersMessage"_s));
}

void TeachersListTest::unreadableTeacherShowsTheError()
{
    m_ui->seedAdministrator();
    // The number 42 stands where text is expected. This one record is enough to put the message in
    // place of the list, and the message has to name the field.
    m_ui->backend().set(u"Teacher/t1"_s, {{u"id"_s, u"t1"_s}, {u"name"_s, 42}});
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QCOMPARE(list->state()->state(), LoadStateView::State::Message);
    const QString text = list->state()->message()->text();
    QVERIFY2(text.startsWith(u"Error: "_s) && text.contains(u"name"_s), qPrintable(text));
}

void TeachersListTest::cancelOrClickOutsideDeletesNothing_data()
{
    QTest::addColumn<bool>("clickOutside");
    QTest::newRow("Cancel") << false;
    QTest::newRow("click outside") << true;
}

void TeachersListTest::cancelOrClickOutsideDeletesNothing()
{
    QFETCH(bool, clickOutside);
    m_ui->seedAdministrator();
    // Both teachers are called Sara and differ in id and address, so the check at the end goes by
    // the number of records and cards, not by name.
    seedTeacher(*m_ui, u"t1"_s, u"Sara"_s, u"sara.one@school.test"_s);
    seedTeacher(*m_ui, u"t2"_s, u"Sara"_s, u"sara.two@school.test"_s);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    ConfirmationDialog *dialog = pressDelete(list, 1);
    QVERIFY(dialog);
    QCOMPARE(m_ui->find<QLabel>(u"confirmationTitle"_s)->text(), u"Delete teacher"_s);
    QCOMPARE(m_ui->find<QLabel>(u"confirmationText"_s)->text(), u"Are you sure you want to delete Sara"_s);
    QCOMPARE(m_ui->find<CustomButton>(u"confirmDeleteTeacher"_s)->size(), QSize(100, 50));
    // A click on the dialog's parent, near its corner and beside the dialog, must do the same as
    // Cancel.
    if (clickOutside)
        QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    else
        UiHarness::click(m_ui->find(u"cancelDeleteTeacher"_s));
    QTRY_VERIFY(m_ui->find(u"managingTeachers"_s));
    QCOMPARE(m_ui->backend().all(u"Teacher"_s).size(), 2);
    QCOMPARE(shownCards(list).size(), 2);
}

void TeachersListTest::deletionAfterAddressEditRemovesTheAccount()
{
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
    // Added through the form and not seeded, since the test needs the sign-in account that comes
    // with the record.
    QVERIFY(addTeacherThroughForm(*m_ui, typedTeacher(u"Sara"_s, u"Haddad"_s, u"sara@school.test"_s)));
    ManagingTeachers *list = openTeachersList(*m_ui);
    QVERIFY(list);
    QCOMPARE(shownNames(list), QStringList{u"Sara"_s});

    // The address is changed in the record only; the account keeps the old one.
    clickCardButton(list, 0, ManagingTeachersDelegate::Edit);
    QTRY_COMPARE(m_ui->top()->objectName(), u"editTeacher"_s);
    fillTeacherForm(*m_ui, {{u"emailField"_s, u"sara.haddad@school.test"_s}});
    UiHarness::click(m_ui->find(u"updateTeacherButton"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    // The card count is awaited before first() is called: the list may be empty for a moment while
    // it reloads, and first() needs an element.
    QTRY_COMPARE(shownCards(list).size(), 1);
    QTRY_COMPARE(shownCards(list).first().at(2), u"sara.haddad@school.test"_s);
    QVERIFY(m_ui->backend().findAccount(u"sara@school.test"_s).has_value());

    QVERIFY(pressDelete(list, 0));
    UiHarness::click(m_ui->find(u"confirmDeleteTeacher"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    QTRY_VERIFY(shownCards(list).isEmpty());
    QCOMPARE(list->state()->state(), LoadStateView::State::Content);
    QVERIFY(m_ui->backend().all(u"Teacher"_s).isEmpty());
    // The record carries the new address by now, so the account under the old one must be reached
    // by some other tie to the teacher than the address in the record.
    QVERIFY(!m_ui->backend().findAccount(u"sara@school.test"_s).has_value());
    QVERIFY(!failureOf(FirebaseConnect().signIn(u"sara@school.test"_s, kInitialPassword)).isEmpty());
    // A plain deletion gives no notice; the notices belong to the two special cases tested next.
    QCOMPARE(snackBarText(), QString());
}

void TeachersListTest::deletingAnAdministratorsRecordKeepsTheSignIn()
{
    // The last argument gives the administrator a teacher record too: Hana, under the id
    // teacher-head. That id sorts after t2, which puts her on row 1.
    m_ui->seedAdministrator(kAdminEmail, kAdminPassword, true);
    seedTeacher(*m_ui, u"t2"_s, u"Karim"_s, u"karim@school.test"_s);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QCOMPARE(shownNames(list), (QStringList{u"Karim"_s, u"Hana"_s}));
    QVERIFY(pressDelete(list, 1));
    UiHarness::click(m_ui->find(u"confirmDeleteTeacher"_s));
    QTRY_COMPARE(shownNames(list), QStringList{u"Karim"_s});
    QCOMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    QCOMPARE(snackBarText(),
             u"The teacher was deleted. The sign-in stays, since its address is listed as an administrator."_s);
    QVERIFY(!m_ui->backend().get(u"Teacher/teacher-head"_s).has_value());
    QCOMPARE(m_ui->backend().currentUser()->email, kAdminEmail);
    QVERIFY(m_ui->backend().findAccount(kAdminEmail).has_value());
}

// While the address is listed as an administrator's, the account would outlive the record, as in
// the test before. The entry admin/head is therefore removed, but only after signing in, so that
// the session exists and its account can go with the record.
void TeachersListTest::deletingTheSignedInAccountReturnsToLogin()
{
    m_ui->seedAdministrator(kAdminEmail, kAdminPassword, true);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    // No longer listed as an administrator since signing in.
    m_ui->backend().remove(u"admin/head"_s);
    QVERIFY(pressDelete(list, 0));
    UiHarness::click(m_ui->find(u"confirmDeleteTeacher"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"loginScreen"_s);
    // The history is down to the login screen alone, so there is no way back to the list.
    QCOMPARE(m_ui->navigator()->depth(), 1);
    QCOMPARE(snackBarText(), u"The deleted teacher's account was the one signed in, so you have been signed out."_s);
    QVERIFY(!m_ui->backend().currentUser().has_value());
    QVERIFY(!m_ui->backend().findAccount(kAdminEmail).has_value());
    QVERIFY(m_ui->backend().all(u"Teacher"_s).isEmpty());
}

void TeachersListTest::failedDeletionIsReported()
{
    m_ui->seedAdministrator();
    // A record without an address, and without an account tied to it.
    m_ui->backend().set(u"Teacher/t1"_s, {{u"id"_s, u"t1"_s}, {u"name"_s, u"Sara"_s}});
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QVERIFY(pressDelete(list, 0));
    UiHarness::click(m_ui->find(u"confirmDeleteTeacher"_s));
    QTRY_VERIFY(shownError(*m_ui).contains(u"no e-mail address"_s));
    // A closed dialog may still exist for a while, so it counts as gone when it is absent or
    // hidden. The first half also keeps findChild() from being dereferenced when there is no
    // dialog.
    QVERIFY(m_ui->window()->findChildren<ConfirmationDialog *>().isEmpty()
            || !m_ui->window()->findChild<ConfirmationDialog *>()->isVisible());
    // Dashboard and error alert make 2; a confirmation left in the history would make 3.
    QCOMPARE(m_ui->navigator()->depth(), 2);
    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    QTRY_COMPARE(shownNames(list), QStringList{u"Sara"_s});
    QVERIFY(m_ui->backend().get(u"Teacher/t1"_s).has_value());
}

void TeachersListTest::cardButtonsAnswerAccessibleActions()
{
    m_ui->seedAdministrator();
    seedTeacher(*m_ui, u"t1"_s, u"Karim"_s, u"karim@school.test"_s);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QAccessibleInterface *teachers = QAccessible::queryAccessibleInterface(list->list());
    QCOMPARE(teachers->role(), QAccessible::List);
    QCOMPARE(teachers->text(QAccessible::Name), u"Teachers"_s);
    QCOMPARE(teachers->childCount(), 1);
    QAccessibleInterface *card = teachers->child(0);
    QCOMPARE(card->role(), QAccessible::ListItem);
    QCOMPARE(card->text(QAccessible::Name), u"Karim, t1 Olive Street, karim@school.test, 0661-t1"_s);
    QCOMPARE(card->parent(), teachers);
    QCOMPARE(teachers->indexOfChild(card), 0);
    QCOMPARE(card->childCount(), 2);
    // The delegate's enumerators serve as child positions here, so a change in their order also
    // changes the order in which assistive technology meets the buttons.
    QAccessibleInterface *edit = card->child(ManagingTeachersDelegate::Edit);
    QCOMPARE(edit->role(), QAccessible::Button);
    QCOMPARE(edit->text(QAccessible::Name), u"Edit Karim"_s);
    QAccessibleInterface *remove = card->child(ManagingTeachersDelegate::Delete);
    QCOMPARE(remove->role(), QAccessible::Button);
    QCOMPARE(remove->text(QAccessible::Name), u"Delete Karim"_s);
    QCOMPARE(card->indexOfChild(remove), int(ManagingTeachersDelegate::Delete));
    // Where assistive technology points is where the card paints the button.
    QCOMPARE(teachers->childAt(remove->rect().center().x(), remove->rect().center().y()), card);
    // rect() and childAt() both work in screen coordinates. The search goes down one level at a
    // time: the list answers with the card, and the card with its button.
    QCOMPARE(card->childAt(remove->rect().center().x(), remove->rect().center().y()), remove);

    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(qobject_cast<ConfirmationDialog *>(m_ui->top()));
    QCOMPARE(m_ui->find<QLabel>(u"confirmationText"_s)->text(), u"Are you sure you want to delete Karim"_s);
    QTest::keyClick(m_ui->find(u"cancelDeleteTeacher"_s), Qt::Key_Space);
    QTRY_VERIFY(m_ui->find(u"managingTeachers"_s));
    QCOMPARE(m_ui->backend().all(u"Teacher"_s).size(), 1);

    // This interface was taken before the dialog opened and is used again after it closed, so the
    // card's children have to stay valid in between.
    edit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(m_ui->top()->objectName(), u"editTeacher"_s);
    QCOMPARE(m_ui->navigator()->top()->name, u"/edit_teacher"_s);
    QCOMPARE(m_ui->navigator()->top()->argument.value<TeacherModel>().id, std::optional(u"t1"_s));
}

void TeachersListTest::keyboardReachesEveryCardAndButton()
{
    m_ui->seedAdministrator();
    seedTeacher(*m_ui, u"t1"_s, u"Karim"_s, u"karim@school.test"_s);
    seedTeacher(*m_ui, u"t2"_s, u"Sara"_s, u"sara@school.test"_s);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    CardListView *view = list->list();
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    // Taking the focus makes the first card current with its Edit button focused; the keys below
    // start from there.
    QCOMPARE(view->currentIndex().row(), 0);
    QAccessibleInterface *teachers = QAccessible::queryAccessibleInterface(view);
    QVERIFY(teachers->child(0)->state().focused);
    QVERIFY(teachers->child(0)->child(ManagingTeachersDelegate::Edit)->state().focused);

    // Down to Sara's card, right to its "Delete", Enter.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(teachers->child(1)->child(ManagingTeachersDelegate::Delete)->state().focused);
    QVERIFY(!teachers->child(1)->child(ManagingTeachersDelegate::Edit)->state().focused);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<ConfirmationDialog *>(m_ui->top()));
    QCOMPARE(m_ui->find<QLabel>(u"confirmationText"_s)->text(), u"Are you sure you want to delete Sara"_s);
    UiHarness::click(m_ui->find(u"cancelDeleteTeacher"_s));
    QTRY_VERIFY(m_ui->find(u"managingTeachers"_s));

    // Left back to the pencil; Space opens Sara's form.
    view->setFocus(Qt::TabFocusReason);
    // The card and button from before the dialog are still current, so Left goes from Delete to
    // Edit on Sara's card. Had they been reset to the first card, the form would open for t1 and
    // the id check below would fail.
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Space);
    QTRY_COMPARE(m_ui->top()->objectName(), u"editTeacher"_s);
    QCOMPARE(m_ui->navigator()->top()->argument.value<TeacherModel>().id, std::optional(u"t2"_s));
    QCOMPARE(m_ui->backend().all(u"Teacher"_s).size(), 2);
}

void TeachersListTest::longListPaintsCardsScrolledIntoSight()
{
    m_ui->seedAdministrator();
    // Ids are padded to two digits, t00 to t39, so their text order is also their number order;
    // unpadded, t10 would come before t2.
    for (int i = 0; i < 40; ++i)
        seedTeacher(*m_ui, u"t%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"Teacher %1"_s.arg(i), u"t%1@school.test"_s.arg(i));
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QCOMPARE(shownCards(list).size(), 40);
    // The last card is reached by scrolling, and its "Delete" is that teacher's.
    const TeacherModel last = list->teachers().at(39);
    // The teacher was copied above because the list's own entries change with the deletion, while
    // the name and id are still needed after it.
    QVERIFY(pressDelete(list, 39));
    QCOMPARE(m_ui->find<QLabel>(u"confirmationText"_s)->text(), u"Are you sure you want to delete "_s + *last.name);
    UiHarness::click(m_ui->find(u"confirmDeleteTeacher"_s));
    QTRY_COMPARE(shownCards(list).size(), 39);
    QVERIFY(!shownNames(list).contains(*last.name));
    QVERIFY(!m_ui->backend().get(u"Teacher/"_s + *last.id).has_value());
    QCOMPARE(m_ui->backend().all(u"Teacher"_s).size(), 39);
}

void TeachersListTest::rosterTeacherDialogListsTeacherAddedHere()
{
    m_ui->seedAdministrator();
    SmallSchool(m_ui->backend()).session(u"s1"_s, true).group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s);
    QVERIFY(m_ui->startSignedIn());
    QVERIFY(addTeacherThroughForm(*m_ui, typedTeacher(u"Sara"_s, u"Haddad"_s, u"sara@school.test"_s)));

    QVERIFY(m_ui->navigator()->pushNamed(routes::studentLists(), QVariantList{u"g1"_s, u"s1"_s}));
    QTRY_VERIFY(m_ui->find(u"teacherButton"_s));
    UiHarness::click(m_ui->find(u"teacherButton"_s));
    QTRY_VERIFY(qobject_cast<StudentsListTeacherDialog *>(m_ui->top()));
    auto *dialog = qobject_cast<StudentsListTeacherDialog *>(m_ui->top());
    // The dialog may open before its list is filled, so the count is awaited before item(0) is
    // used, which is null on an empty list.
    QTRY_COMPARE(dialog->list()->count(), 1);
    // The family name comes first here, while the cards show the first name only.
    QCOMPARE(dialog->list()->item(0)->text(), u"Haddad Sara"_s);
}

// A teacher added on another staff computer shows in the open list, and the teacher the
// keyboard was on stays current.
void TeachersListTest::listFollowsAnotherProgramKeepingTheCurrentTeacher()
{
    m_ui->seedAdministrator();
    SmallSchool(m_ui->backend()).teacher(u"t2"_s, u"Sara"_s, u"Haddad"_s).teacher(u"t4"_s, u"Karim"_s, u"Benali"_s);
    ManagingTeachers *list = startOnList();
    QVERIFY(list);
    QTRY_COMPARE(list->teachers().size(), 2);
    CardListView *cards = m_ui->find<CardListView>(u"teachersList"_s);
    QVERIFY(cards);
    // Row 1 is Karim, whose id t4 sorts after Sara's t2.
    cards->setCurrentIndex(cards->model()->index(1, 0));

    QVERIFY(m_ui->setInAnotherProcess(u"Teacher/t1"_s, {{u"id"_s, u"t1"_s}, {u"name"_s, u"Amine"_s},
                                                          {u"familyName"_s, u"Zitouni"_s}}));
    // The write from outside has to show within 2 seconds, less than the 5 that the macro allows
    // by default.
    QTRY_COMPARE_WITH_TIMEOUT(list->teachers().size(), 3, 2000);
    QCOMPARE(list->teachers().first().name, OptionalText(u"Amine"_s));
    // The id t1 sorts to the front, so the rows become t1, t2, t4 and the current teacher moves
    // from row 1 to row 2. Were the row number kept instead, Sara would now be current.
    QCOMPARE(cards->currentIndex().row(), 2);
    QCOMPARE(list->teachers().at(2).id, OptionalText(u"t4"_s));
}

QTEST_MAIN(TeachersListTest)
#include "tst_teachers_list.moc"
