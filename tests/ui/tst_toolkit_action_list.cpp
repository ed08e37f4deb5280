/*
 * Drives an ActionListView with simulated mouse and keyboard events, and through its accessibility
 * interface, to check which card button ends up pressed. init() builds a new window, string model,
 * view and two-button delegate for each run, and a spy on actionPressed records the row and button
 * number of every press. The tests act on the view and then read that spy. The last test uses the
 * view only as a host for PictureCircles and checks that a picture that failed to load is not
 * requested a second time.
 */
#include "toolkit/action_card_delegate.h"
#include "toolkit/action_list_view.h"
#include "toolkit/picture_cache.h"
#include "toolkit/picture_circles.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Rows 60 high, two 20 x 20 buttons at the right of each.
class TwoButtonDelegate : public ActionCardDelegate
{
public:
    using ActionCardDelegate::ActionCardDelegate;

    int actionCount() const override { return 2; }
    QRect actionRect(const QRect &card, int action) const override
    {
        // QRect::right() is left + width - 1, so for a card spanning x 0 to 299 button 0 covers x
        // 239 to 258 and button 1 covers x 269 to 288. The gap of 10 keeps the two centres, where
        // the tests click, apart.
        return QRect(card.right() - 60 + action * 30, card.top() + 20, 20, 20);
    }
    QString actionName(const QModelIndex &index, int action) const override
    {
        return (action == 0 ? u"Open "_s : u"Remove "_s) + index.data().toString();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {200, 60}; }
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

} // namespace

class ActionListTest : public QObject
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

private:
    QModelIndex row(int r) const { return m_model->index(r, 0); }

    // Owns the model and the list through QObject parenthood, so the raw pointers below are usable
    // only between init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    QStringListModel *m_model = nullptr;
    ActionListView *m_list = nullptr;
    std::unique_ptr<QSignalSpy> m_pressed;
};

// QtTest runs this before each test function and each data row, so focus, current row and recorded
// presses do not carry over.
void ActionListTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 400);
    m_model = new QStringListModel({u"Ada"_s, u"Ben"_s, u"Cy"_s}, m_window.get());
    m_list = new ActionListView(m_window.get());
    m_list->setGeometry(0, 0, 300, 400);
    m_list->setAccessibleName(u"People"_s);
    m_list->setModel(m_model);
    m_list->setCardDelegate(new TwoButtonDelegate(m_list));
    // Each recorded press holds the model index as argument 0 and the button number as argument 1.
    m_pressed = std::make_unique<QSignalSpy>(m_list, &ActionListView::actionPressed);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ActionListTest::cleanup()
{
    // The spy watches the list, which is destroyed with the window, so it goes first.
    m_pressed.reset();
    m_window.reset();
}

void ActionListTest::clickPressesWhenReleasedOverTheHeldButton_data()
{
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<int>("pressAction");
    QTest::addColumn<int>("releaseAction");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("second row, first button") << 1 << 0 << 0 << true;
    QTest::newRow("third row, second button") << 2 << 1 << 1 << true;
    // Moving from button 0 to button 1 of the same card before letting go cancels the press.
    QTest::newRow("released over the other button") << 0 << 0 << 1 << false;
    // Here -1 stands for a spot on the card outside both buttons.
    QTest::newRow("held on the card, off the buttons") << 0 << -1 << -1 << false;
}

void ActionListTest::clickPressesWhenReleasedOverTheHeldButton()
{
    QFETCH(int, pressRow);
    QFETCH(int, pressAction);
    QFETCH(int, releaseAction);
    QFETCH(bool, pressed);
    const QRect card = m_list->visualRect(row(pressRow));
    // Both spots lie on the pressed row, so only the button can differ between press and release.
    // The corner offset of 5 is above the buttons, which start 20 below the top of the card.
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
    // The hold ends with the release whether or not it counted as a press; -1 means that no button
    // is held.
    QCOMPARE(m_list->heldAction().second, -1);
}

void ActionListTest::keyboardChoosesAndPressesButtons()
{
    m_list->setFocus(Qt::TabFocusReason);
    // Focus may arrive only once the window has become active, so this polls instead of checking
    // once.
    QTRY_VERIFY(m_list->hasFocus());
    QCOMPARE(m_list->currentIndex().row(), 0);
    // Left of the first button and right of the last stay where they are.
    QTest::keyClick(m_list, Qt::Key_Left);
    QCOMPARE(m_list->focusedAction(), 0);
    QTest::keyClick(m_list, Qt::Key_Right);
    QTest::keyClick(m_list, Qt::Key_Right);
    QCOMPARE(m_list->focusedAction(), 1);
    // End goes to row 2 and keeps button 1, so Enter reports (2, 1). Up keeps button 1 on row 1,
    // Left moves to button 0, and Space reports (1, 0).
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

void ActionListTest::accessibleItemsFollowTheModel()
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"People"_s);
    QCOMPARE(list->childCount(), 3);
    // This interface and removeCy are kept past the model change below, to see that old interfaces
    // then report themselves as invalid.
    QAccessibleInterface *cy = list->child(2);
    QCOMPARE(cy->text(QAccessible::Name), u"Cy"_s);
    QAccessibleInterface *removeCy = cy->child(1);
    QCOMPARE(removeCy->text(QAccessible::Name), u"Remove Cy"_s);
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
    // Row 2 no longer exists, so the count has to stay at the one press made above.
    removeCy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_pressed->size(), 1);
    QCOMPARE(list->child(2), nullptr);
}

void ActionListTest::unreadablePictureIsNotAskedForAgain()
{
    // A new folder gives a url the shared cache has not met, so the first paint really has to
    // start a load.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"broken.png"_s);
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the buffered bytes to disk before the cache reads the file.
    broken.close();
    const QString url = QUrl::fromLocalFile(path).toString();

    PictureCircles circles(m_list->viewport());
    QImage canvas(80, 80, QImage::Format_ARGB32);
    auto paintOnce = [&] {
        QPainter painter(&canvas);
        circles.paint(painter, QRectF(10, 10, 60, 60), url);
    };
    // Created before the first paint, because that paint is what starts the load.
    QSignalSpy loaded(&PictureCache::instance(), &PictureCache::pictureLoaded);
    paintOnce();
    QVERIFY(PictureCache::instance().isLoading(url));
    QTRY_COMPARE(loaded.size(), 1);
    // A failed load is announced by the same signal, with a null image as argument 1.
    QVERIFY(loaded.first().at(1).value<QImage>().isNull());
    // Painted again (as the repaint that followed the failure does): no new load.
    paintOnce();
    QVERIFY(!PictureCache::instance().isLoading(url));
    // Runs the event loop for a moment, so that a second load, had one been started, could finish
    // and be counted.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 1);
}

// The test class is declared in a .cpp file, so the moc output that Q_OBJECT needs is included
// right below.
QTEST_MAIN(ActionListTest)
#include "tst_toolkit_action_list.moc"
