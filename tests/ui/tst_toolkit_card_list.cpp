/*
 * Drives a CardListView by mouse, keyboard and accessibility interface and checks that all three
 * agree on which button has the focus and which one is pressed. init() builds a new window, model,
 * list and two-button delegate for each run, and a spy on actionPressed records the row and button
 * number of every press. The delegate's two public fields let a test turn cards into keyboard
 * stops or disable single buttons while the list is showing. Tests of the Tab order also place a
 * text field on either side of the list, so that focus has somewhere to come from and go to.
 */
#include "toolkit/card_list_delegate.h"
#include "toolkit/card_list_view.h"
#include "toolkit/picture_cache.h"
#include "toolkit/picture_circles.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Rows 60 high, two 20 x 20 buttons at the right of each. The buttons named in
// `disabled` (row, button) cannot be pressed; with `cardIsStop` pressing a card presses
// nothing and the card is a keyboard stop of its own.
class TwoButtonDelegate : public CardListDelegate
{
public:
    using CardListDelegate::CardListDelegate;

    // Changing this on a delegate already in use is not enough for the keyboard position;
    // useCardStops() sets the delegate again as well.
    bool cardIsStop = false;
    // Keyed by position, not by person: {1, 0} is the first button of the second row, whatever
    // text that row holds.
    QSet<QPair<int, int>> disabled;

    int actionCount() const override { return 2; }
    QRect actionRect(const QRect &card, int action) const override
    {
        // QRect::right() is left + width - 1. For a card with right() 299 and top 60, button 0
        // covers x 239 to 258 and button 1 covers x 269 to 288, both from y 80 to 99, centred in
        // the height of 60.
        return QRect(card.right() - 60 + action * 30, card.top() + 20, 20, 20);
    }
    QString actionName(const QModelIndex &index, int action) const override
    {
        return (action == 0 ? u"Open "_s : u"Remove "_s) + index.data().toString();
    }
    bool isActionEnabled(const QModelIndex &index, int action) const override
    {
        // Looked up on each call, so a test can edit the set and the next query already sees the
        // change.
        return !disabled.contains({index.row(), action});
    }
    // With 0, pressing the card counts as pressing its first button. With NoAction the card
    // presses nothing and becomes a stop in front of button 0.
    int cardAction() const override { return cardIsStop ? NoAction : 0; }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {200, 60}; }
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

} // namespace

class CardListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clickPressesWhenReleasedOverTheHeldButton_data();
    void clickPressesWhenReleasedOverTheHeldButton();
    void keyboardChoosesAndPressesButtons();
    void accessibleItemsFollowTheModel();
    void unreadablePictureIsNotAskedForAgain();
    void tabVisitsTheCardsStopsInOrderThenLeaves_data();
    void tabVisitsTheCardsStopsInOrderThenLeaves();
    void cardThatIsAStopPressesNothing();
    void disabledButtonIsSkippedAndCannotBePressed();
    void accessibleFocusIsOnTheButtonTheKeyboardIsOn();

private:
    QModelIndex row(int r) const { return m_model->index(r, 0); }
    // Cards that are keyboard stops of their own, pressing nothing.
    void useCardStops();
    // A field before the list and one after it in the Tab order; the window active.
    std::pair<QLineEdit *, QLineEdit *> surroundWithFields();

    // Owns the model, the list and the added text fields through QObject parenthood. The raw
    // pointers below are usable only between init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    QStringListModel *m_model = nullptr;
    CardListView *m_list = nullptr;
    // Kept so that tests can change its fields after init() has handed it to the list.
    TwoButtonDelegate *m_cards = nullptr;
    std::unique_ptr<QSignalSpy> m_pressed;
};

// Runs before each test function and each data row, so changed delegate fields, focus and recorded
// presses from one run cannot reach the next.
void CardListTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 400);
    m_model = new QStringListModel({u"Ada"_s, u"Ben"_s, u"Cy"_s}, m_window.get());
    m_list = new CardListView(m_window.get());
    m_list->setGeometry(0, 0, 300, 400);
    m_list->setAccessibleName(u"People"_s);
    m_list->setModel(m_model);
    m_cards = new TwoButtonDelegate(m_list);
    m_list->setCardDelegate(m_cards);
    m_pressed = std::make_unique<QSignalSpy>(m_list, &CardListView::actionPressed);
    m_window->show();
    // Input and focus need a window on screen, so a test does not begin before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void CardListTest::cleanup()
{
    // The spy watches the list, which is destroyed with the window, so it goes first.
    m_pressed.reset();
    m_window.reset();
}

void CardListTest::clickPressesWhenReleasedOverTheHeldButton_data()
{
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<int>("pressAction");
    QTest::addColumn<int>("releaseAction");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("second row, first button") << 1 << 0 << 0 << true;
    QTest::newRow("third row, second button") << 2 << 1 << 1 << true;
    // The press begins on button 0 and ends on button 1 of the same card, which must count for
    // neither.
    QTest::newRow("released over the other button") << 0 << 0 << 1 << false;
    // Here -1 is a spot on the card away from the buttons. Nothing is reported even though
    // cardAction() is 0, so a mouse press on the bare card is not a press of its first button.
    QTest::newRow("held on the card, off the buttons") << 0 << -1 << -1 << false;
}

void CardListTest::clickPressesWhenReleasedOverTheHeldButton()
{
    QFETCH(int, pressRow);
    QFETCH(int, pressAction);
    QFETCH(int, releaseAction);
    QFETCH(bool, pressed);
    const QRect card = m_list->visualRect(row(pressRow));
    // Both spots are taken from the pressed row. The corner offset of 5 lies above the buttons,
    // which start 20 below the top of the card.
    auto spot = [&](int action) { return action < 0 ? card.topLeft() + QPoint(5, 5) : m_list->actionRect(row(pressRow), action).center(); };
    QTest::mousePress(m_list->viewport(), Qt::LeftButton, {}, spot(pressAction));
    if (pressAction >= 0)
        QCOMPARE(m_list->heldAction(), qMakePair(QPersistentModelIndex(row(pressRow)), pressAction));
    QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, {}, spot(releaseAction));
    QCOMPARE(m_pressed->size(), pressed ? 1 : 0);
    if (pressed) {
        QCOMPARE(m_pressed->first().at(0).value<QModelIndex>().row(), pressRow);
        QCOMPARE(m_pressed->first().at(1).toInt(), pressAction);
    }
    // The release clears the hold in every row of the table, including those where nothing was
    // pressed; -1 means no button.
    QCOMPARE(m_list->heldAction().second, -1);
}

void CardListTest::keyboardChoosesAndPressesButtons()
{
    m_list->setFocus(Qt::TabFocusReason);
    // Focus may arrive only once the window is active, so this polls instead of checking once.
    QTRY_VERIFY(m_list->hasFocus());
    QCOMPARE(m_list->currentIndex().row(), 0);
    // Left of the first button and right of the last stay where they are.
    QTest::keyClick(m_list, Qt::Key_Left);
    QCOMPARE(m_list->focusedAction(), 0);
    QTest::keyClick(m_list, Qt::Key_Right);
    QTest::keyClick(m_list, Qt::Key_Right);
    QCOMPARE(m_list->focusedAction(), 1);
    // The button number survives a change of row: End goes to row 2 still on button 1, and Enter
    // reports (2, 1). Up leads to row 1, Left to button 0, and Space reports (1, 0).
    QTest::keyClick(m_list, Qt::Key_End);
    QTest::keyClick(m_list, Qt::Key_Enter);
    QTest::keyClick(m_list, Qt::Key_Up);
    QTest::keyClick(m_list, Qt::Key_Left);
    QTest::keyClick(m_list, Qt::Key_Space);
    QCOMPARE(m_pressed->size(), 2);
    QCOMPARE(m_pressed->at(0).at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(m_pressed->at(0).at(1).toInt(), 1);
    QCOMPARE(m_pressed->at(1).at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(m_pressed->at(1).at(1).toInt(), 0);
    // With a modifier the keys keep the list's own meaning and press nothing.
    QTest::keyClick(m_list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(m_pressed->size(), 2);
}

void CardListTest::accessibleItemsFollowTheModel()
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"People"_s);
    QCOMPARE(list->childCount(), 3);
    // This interface and removeCy are used again after the model change, so they must outlive the
    // card they describe and report themselves as invalid.
    QAccessibleInterface *cy = list->child(2);
    QCOMPARE(cy->text(QAccessible::Name), u"Cy"_s);
    QAccessibleInterface *removeCy = cy->child(1);
    QCOMPARE(removeCy->text(QAccessible::Name), u"Remove Cy"_s);
    // The tree has three levels, list, card and button, and asking a button for its parent gives
    // back the very same card interface.
    QCOMPARE(removeCy->parent(), cy);
    QCOMPARE(removeCy->rect().size(), QSize(20, 20));
    QCOMPARE(list->child(1)->child(0)->text(QAccessible::Name), u"Open Ben"_s);

    // Pressing a card presses its first button.
    cy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_pressed->size(), 1);
    QCOMPARE(m_pressed->first().at(1).toInt(), 0);

    // A card read anew is named anew; a card gone is no longer valid nor pressable.
    m_model->setStringList({u"Dee"_s, u"Eve"_s});
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->text(QAccessible::Name), u"Eve"_s);
    QVERIFY(!cy->isValid());
    QVERIFY(!removeCy->isValid());
    QVERIFY(removeCy->state().invalid);
    // The row behind this button is gone, so the count has to stay at the one press made above.
    removeCy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_pressed->size(), 1);
    QCOMPARE(list->child(2), nullptr);
}

void CardListTest::unreadablePictureIsNotAskedForAgain()
{
    // The picture cache is shared by the whole process; a new folder gives a url without any
    // earlier result in it.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"broken.png"_s);
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QString url = QUrl::fromLocalFile(path).toString();

    PictureCircles circles(m_list->viewport());
    QImage canvas(80, 80, QImage::Format_ARGB32);
    // The painter ends with each call, as a QImage accepts only one active painter at a time.
    auto paintOnce = [&] {
        QPainter painter(&canvas);
        circles.paint(painter, QRectF(10, 10, 60, 60), url);
    };
    QSignalSpy loaded(&PictureCache::instance(), &PictureCache::pictureLoaded);
    paintOnce();
    // The load does not finish inside paint(): it is still pending here, and its result arrives
    // through the event loop.
    QVERIFY(PictureCache::instance().isLoading(url));
    QTRY_COMPARE(loaded.size(), 1);
    // Failure comes through the same signal as success, with a null image as argument 1.
    QVERIFY(loaded.first().at(1).value<QImage>().isNull());
    // Painted again (as the repaint that followed the failure does): no new load.
    paintOnce();
    QVERIFY(!PictureCache::instance().isLoading(url));
    // Gives a wrongly started second load time to finish and show up in the count.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 1);
}

void CardListTest::useCardStops()
{
    m_cards->cardIsStop = true;
    // Set again, so that the list starts on the card's first stop.
    m_list->clearFocus();
    // The same delegate object goes in again, now answering NoAction for the card. The tests that
    // call this then find focusedAction() at NoAction once the list has focus.
    m_list->setCardDelegate(m_cards);
}

// Returns null pointers if the window does not become active. QVERIFY cannot be used here, as it
// leaves with a plain return, so each caller checks the pair itself.
std::pair<QLineEdit *, QLineEdit *> CardListTest::surroundWithFields()
{
    // The list moves down to y 40 to 359 to make room for a field above and one below. Three cards
    // of 60 need 180, so all of them still fit without scrolling.
    m_list->setGeometry(0, 40, 300, 320);
    auto *before = new QLineEdit(m_window.get());
    before->setGeometry(0, 0, 300, 30);
    auto *after = new QLineEdit(m_window.get());
    after->setGeometry(0, 365, 300, 30);
    // Both fields were created after the list and would by default follow it in the Tab order;
    // these two calls make it before, list, after.
    QWidget::setTabOrder(before, m_list);
    QWidget::setTabOrder(m_list, after);
    // Children added to a window that is already visible stay hidden until they are shown, and a
    // hidden field cannot take focus.
    before->show();
    after->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return {nullptr, nullptr};
    return {before, after};
}

void CardListTest::tabVisitsTheCardsStopsInOrderThenLeaves_data()
{
    QTest::addColumn<bool>("cardIsStop");
    QTest::addColumn<QList<int>>("stops");
    // The card pressed stands for its first button: the stops are the buttons.
    QTest::newRow("card presses its first button") << false << QList<int>{0, 1};
    // Tab visits the card first, then button 0, then button 1.
    QTest::newRow("card is a stop of its own") << true << QList<int>{CardListDelegate::NoAction, 0, 1};
}

void CardListTest::tabVisitsTheCardsStopsInOrderThenLeaves()
{
    QFETCH(bool, cardIsStop);
    QFETCH(QList<int>, stops);
    if (cardIsStop)
        useCardStops();
    const auto [before, after] = surroundWithFields();
    QVERIFY(before && after);
    before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before->hasFocus());
    // The second card is made current, so the checks can tell that Tab enters the current card and
    // not simply the first one.
    m_list->setCurrentIndex(row(1));

    // Forwards from the field before: each stop of the current card, then the field after.
    QTest::keyClick(before, Qt::Key_Tab);
    // Each pass checks one stop and then sends the Tab that leaves it. With the stops NoAction, 0
    // and 1, the Tab from the last one reaches the field after the list, never the next card.
    for (const int stop : stops) {
        QVERIFY(m_list->hasFocus());
        QCOMPARE(m_list->focusedAction(), stop);
        QCOMPARE(m_list->currentIndex().row(), 1);
        QTest::keyClick(m_list, Qt::Key_Tab);
    }
    QVERIFY(after->hasFocus());

    // Backwards from the field after: the same stops the other way round.
    QTest::keyClick(after, Qt::Key_Backtab);
    // Coming in backwards, the list has to start at its last stop: button 1, then button 0, then
    // the card if it is a stop. The last Backtab reaches the field before.
    for (auto it = stops.crbegin(); it != stops.crend(); ++it) {
        QVERIFY(m_list->hasFocus());
        QCOMPARE(m_list->focusedAction(), *it);
        QTest::keyClick(m_list, Qt::Key_Backtab);
    }
    QVERIFY(before->hasFocus());
    // The buttons lie in the order Tab visits them.
    QVERIFY(m_list->actionRect(row(1), 0).left() < m_list->actionRect(row(1), 1).left());
    // Moving through the stops must not press any of them.
    QCOMPARE(m_pressed->size(), 0);
}

void CardListTest::cardThatIsAStopPressesNothing()
{
    useCardStops();
    m_list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_list->hasFocus());
    QCOMPARE(m_list->focusedAction(), int(CardListDelegate::NoAction));
    QTest::keyClick(m_list, Qt::Key_Return);
    QTest::keyClick(m_list, Qt::Key_Space);
    QCOMPARE(m_pressed->size(), 0);

    QAccessibleInterface *ben = QAccessible::queryAccessibleInterface(m_list)->child(1);
    // The card offers no "Press", as Enter on it does nothing; "SetFocus" puts the keyboard on it.
    QCOMPARE(ben->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::setFocusAction()});
    // Requested even though it is not offered, since a client can ask for an action by name
    // without reading the list first.
    ben->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_pressed->size(), 0);
    QTest::keyClick(m_list, Qt::Key_Right);
    // The Right key has just put the keyboard on button 0 of Ada's card. Focusing Ben's card must
    // therefore change the row and also drop the chosen button.
    ben->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(m_list->currentIndex().row(), 1);
    QCOMPARE(m_list->focusedAction(), int(CardListDelegate::NoAction));
    // Only one of card and button reports the focus: here the card has it and its first button
    // does not.
    QVERIFY(ben->state().focused);
    QVERIFY(!ben->child(0)->state().focused);

    // From the card, Right reaches its first button, which Enter presses.
    QTest::keyClick(m_list, Qt::Key_Right);
    QTest::keyClick(m_list, Qt::Key_Return);
    QCOMPARE(m_pressed->size(), 1);
    QCOMPARE(m_pressed->first().at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(m_pressed->first().at(1).toInt(), 0);
}

void CardListTest::disabledButtonIsSkippedAndCannotBePressed()
{
    useCardStops();
    // Disables "Open Ben" only; the same button on the other cards still works.
    m_cards->disabled = {{1, 0}};
    const auto [before, after] = surroundWithFields();
    QVERIFY(before && after);
    m_list->setCurrentIndex(row(1));
    before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before->hasFocus());

    // Tab: Ben's card, then straight to "Remove Ben".
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(m_list->focusedAction(), int(CardListDelegate::NoAction));
    QTest::keyClick(m_list, Qt::Key_Tab);
    QCOMPARE(m_list->focusedAction(), 1);
    // Left skips the disabled button too, going from button 1 straight to the card.
    QTest::keyClick(m_list, Qt::Key_Left);
    QCOMPARE(m_list->focusedAction(), int(CardListDelegate::NoAction));

    // Neither a click nor assistive technology presses it.
    const QPoint open = m_list->actionRect(row(1), 0).center();
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, open);
    QAccessibleInterface *openBen = QAccessible::queryAccessibleInterface(m_list)->child(1)->child(0);
    // A disabled button stays in the accessibility tree with its name, but offers no actions at
    // all.
    QCOMPARE(openBen->text(QAccessible::Name), u"Open Ben"_s);
    QVERIFY(openBen->state().disabled);
    QVERIFY(openBen->actionInterface()->actionNames().isEmpty());
    openBen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A direct call on the view is refused as well, so the check does not depend on the route a
    // press takes.
    m_list->pressAction(row(1), 0);
    QCOMPARE(m_pressed->size(), 0);

    // On Ada's card the keyboard is on "Open Ada"; down on Ben's it falls back to the card.
    m_list->focusAction(row(0), 0);
    // Button 0 is enabled on this row. Down would normally keep the button number, which is why
    // the disabled button on the next row is a case of its own.
    QCOMPARE(m_list->focusedAction(), 0);
    QTest::keyClick(m_list, Qt::Key_Down);
    QCOMPARE(m_list->currentIndex().row(), 1);
    QCOMPARE(m_list->focusedAction(), int(CardListDelegate::NoAction));
    QTest::keyClick(m_list, Qt::Key_Space);
    QCOMPARE(m_pressed->size(), 0);

    // Enabled again, it answers.
    m_cards->disabled.clear();
    // The interface fetched earlier reports the new state without being fetched again or the list
    // being told.
    QVERIFY(!openBen->state().disabled);
    openBen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_pressed->size(), 1);
    QCOMPARE(m_pressed->first().at(0).value<QModelIndex>().row(), 1);
}

void CardListTest::accessibleFocusIsOnTheButtonTheKeyboardIsOn()
{
    useCardStops();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_list);
    m_list->clearFocus();
    // Without keyboard focus the list names no focused child, even though it may still have a
    // current card.
    QCOMPARE(list->focusChild(), nullptr);
    m_list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_list->hasFocus());
    QAccessibleInterface *ada = list->child(0);
    // Focus is reported level by level: the list names the current card, and the card names its
    // button, if the keyboard is on one.
    QCOMPARE(list->focusChild(), ada);
    // On the card itself no button has the focus.
    QCOMPARE(ada->focusChild(), nullptr);
    // The first Tab goes from the card to button 0 and the second to button 1, "Remove Ada".
    QTest::keyClick(m_list, Qt::Key_Tab);
    QTest::keyClick(m_list, Qt::Key_Tab);
    QAccessibleInterface *removeAda = ada->child(1);
    QCOMPARE(ada->focusChild(), removeAda);
    QVERIFY(removeAda->state().focused);
    QVERIFY(!ada->child(0)->state().focused);
    // "SetFocus" on another card's button moves the keyboard there.
    QAccessibleInterface *openCy = list->child(2)->child(0);
    openCy->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(m_list->currentIndex().row(), 2);
    // The focus has to move on both levels, to the third card in the list and to the first button
    // within it, and leave the old button.
    QCOMPARE(list->focusChild(), list->child(2));
    QCOMPARE(list->child(2)->focusChild(), openCy);
    QVERIFY(!removeAda->state().focused);
    // The button's description is the name of its card, which tells its place apart from its own
    // name, "Open Cy".
    QCOMPARE(openCy->text(QAccessible::Description), u"Cy"_s);
    // Enter shows that the keyboard really followed the accessible focus: it presses button 0 of
    // row 2.
    QTest::keyClick(m_list, Qt::Key_Enter);
    QCOMPARE(m_pressed->size(), 1);
    QCOMPARE(m_pressed->first().at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(m_pressed->first().at(1).toInt(), 0);
}

QTEST_MAIN(CardListTest)
#include "tst_toolkit_card_list.moc"
