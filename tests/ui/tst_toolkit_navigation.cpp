/*
 * Exercises the navigator's route stack: pushing, popping and removing routes, overlays that
 * belong to the page below them, dismissal by scrim or Escape, focus, notices to uncovered pages
 * and deletion of popped widgets. Before each test row, init builds a host with a navigator,
 * registers five page names and pushes home, so a test starts at depth 1. Pages carry their route
 * name behind the prefix "page_" as object name, and visiblePageNames reads it back from the
 * host's children. Overlay content comes from contentWithButton or from the dialogs themselves.
 */
#include "toolkit/alert_dialog.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/progress_dialog.h"
#include "toolkit/route_aware.h"
#include "toolkit/scrim_overlay.h"
#include "harness/navigator_host.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vantora;
using namespace Qt::StringLiterals;

// Lets the enum travel in a QVariant, which is how a test table stores its values. The macro has
// to stand outside any namespace, so the type is written with its full name.
Q_DECLARE_METATYPE(vantora::Route::Kind)

namespace {

// Counts the notices a page gets when it becomes the top route again, so tests can tell a missing
// notice from a repeated one.
class CountingPage : public QWidget, public RouteAware
{
public:
    void routeBecameTop() override { ++calls; }
    int calls = 0;
};

// Returns a page without a parent, for the navigator to take over when it is pushed. An empty name
// gives the object name "page_", which the "push" row of stackOperations relies on.
QWidget *namedPage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page_") + name);
    return page;
}

// Overlay content of a known size, so tests can aim at fixed points inside and outside it. The
// button gives the overlay something that can take the keyboard focus.
QWidget *contentWithButton()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("overlayContent"));
    content->setFixedSize(240, 120);
    auto *button = new QPushButton(QStringLiteral("Inside"), content);
    button->setObjectName(QStringLiteral("insideButton"));
    button->move(20, 20);
    return content;
}

ScrimOverlay *overlayOf(const Route *route)
{
    return test::NavigatorHost::overlayOf(route);
}

} // namespace

class TestToolkitNavigation : public QObject
{
    Q_OBJECT

private:
    void pushAll(const QStringList &names);
    QStringList visiblePageNames() const;

    // Owns the whole widget tree. The navigator is a child of the host and is deleted with it.
    std::unique_ptr<QWidget> m_host;
    Navigator *m_navigator = nullptr;

private Q_SLOTS:
    void init();
    void cleanup();

    void stackOperations_data();
    void stackOperations();
    void namedRoutes_data();
    void namedRoutes();
    void overlaysStayWithTheirPage();
    void scrimDismissal_data();
    void scrimDismissal();
    void progressDialogStaysOnScrimClick();
    void routeBecameTopWhenUncovered_data();
    void routeBecameTopWhenUncovered();
    void routeBecameTopOnlyWhenTop();
    void poppedWidgetsAreDeleted();
    void pushNamedAndRemoveAllDeletesEveryRoute();
    void focusMovesIntoOverlayAndBack();
    void navigatorAndArgumentOfWidget();
};

void TestToolkitNavigation::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(800, 600);
    m_navigator = new Navigator(m_host.get());
    QList<QPair<QString, Navigator::RouteBuilder>> table;
    for (const QString &name : {QStringLiteral("home"), QStringLiteral("list"),
                                QStringLiteral("detail"), QStringLiteral("settings"),
                                QStringLiteral("Two Words")}) {
        // The name is captured by value because the builder runs later, when the list this loop
        // walks is gone. The route's argument is ignored here.
        table.append({name, [name](const QVariant &) { return namedPage(name); }});
    }
    // The table has to be in place before the first push; otherwise "home" would be an unknown
    // name and open the message screen that namedRoutes checks.
    m_navigator->setRouteTable(table);
    m_navigator->pushNamed(QStringLiteral("home"));
    m_host->show();
    QApplication::setActiveWindow(m_host.get());
    // QApplication reports a focus widget only while one of its windows is active, so the tests on
    // focus and Escape need this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
}

void TestToolkitNavigation::cleanup()
{
    m_host.reset();
    m_navigator = nullptr;
}

// Pushes the names from bottom to top on the existing home route. pushNamed returns false for an
// unregistered name, so a misspelt one is reported as a failure.
void TestToolkitNavigation::pushAll(const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(m_navigator->pushNamed(name));
}

QStringList TestToolkitNavigation::visiblePageNames() const
{
    QStringList names;
    // Looks at direct children only, because pages are placed straight in the host. Overlays are
    // placed there too but lack the prefix, so they are passed over.
    const auto children = m_host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (child->isVisible() && child->objectName().startsWith(QLatin1String("page_")))
            names.append(child->objectName().mid(5));
    }
    return names;
}

void TestToolkitNavigation::stackOperations_data()
{
    QTest::addColumn<QStringList>("pushed");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("operand");
    QTest::addColumn<QStringList>("expected");
    // Counts topChanged signals for the whole operation, not for each route removed: going from
    // four routes to two gives 1, and an operation that leaves the top alone gives 0.
    QTest::addColumn<int>("topChanges");

    // The lists are named for the depth they lead to, counting the home route already on the
    // stack: two names here make three routes.
    const QStringList three{QStringLiteral("list"), QStringLiteral("detail")};
    const QStringList four{QStringLiteral("list"), QStringLiteral("detail"), QStringLiteral("settings")};
    const QString home = QStringLiteral("home");
    const QString list = QStringLiteral("list");
    const QString detail = QStringLiteral("detail");
    const QString settings = QStringLiteral("settings");

    QTest::newRow("pop") << three << u"pop"_s << QString() << QStringList{home, list} << 1;
    QTest::newRow("pop keeps the first route")
        << QStringList() << u"pop"_s << QString() << QStringList{home} << 0;
    QTest::newRow("popCount 2") << four << u"popCount"_s << u"2"_s << QStringList{home, list} << 1;
    // Ten is more than the stack holds. Popping stops at the first route, and the two removals
    // still make one change of the top.
    QTest::newRow("popCount beyond depth")
        << three << u"popCount"_s << u"10"_s << QStringList{home} << 1;
    QTest::newRow("popCount 0") << three << u"popCount"_s << u"0"_s << QStringList{home, list, detail} << 0;
    QTest::newRow("popUntilNamed below")
        << four << u"popUntilNamed"_s << list << QStringList{home, list} << 1;
    QTest::newRow("popUntilNamed top")
        << four << u"popUntilNamed"_s << settings << QStringList{home, list, detail, settings} << 0;
    // With no route of that name, popping goes on down to the first route, which stays.
    QTest::newRow("popUntilNamed missing")
        << four << u"popUntilNamed"_s << u"nowhere"_s << QStringList{home} << 1;
    QTest::newRow("popUntil two from top")
        << four << u"popUntilDepth"_s << u"2"_s << QStringList{home, list} << 1;
    QTest::newRow("popToFirst") << four << u"popToFirst"_s << QString() << QStringList{home} << 1;
    QTest::newRow("pushNamedAndRemoveAll")
        << three << u"pushNamedAndRemoveAll"_s << settings << QStringList{settings} << 1;
    QTest::newRow("push") << three << u"push"_s << QString() << QStringList{home, list, detail, QString()} << 1;
}

void TestToolkitNavigation::stackOperations()
{
    QFETCH(QStringList, pushed);
    QFETCH(QString, operation);
    QFETCH(QString, operand);
    QFETCH(QStringList, expected);
    QFETCH(int, topChanges);

    pushAll(pushed);
    // Attached after the setup pushes, so only signals from the operation under test are counted.
    QSignalSpy topChanged(m_navigator, &Navigator::topChanged);
    if (operation == u"pop") {
        m_navigator->pop();
    } else if (operation == u"popCount") {
        m_navigator->popCount(operand.toInt());
    } else if (operation == u"popUntilNamed") {
        m_navigator->popUntilNamed(operand);
    } else if (operation == u"popUntilDepth") {
        int seen = 0;
        // The predicate is asked from the top down, and popping stops when it returns true. With
        // operand 2 it is false for settings (1) and detail (2) and true for list (3), so home and
        // list remain.
        m_navigator->popUntil([&seen, &operand](const Route &) { return ++seen > operand.toInt(); });
    } else if (operation == u"popToFirst") {
        m_navigator->popToFirst();
    } else if (operation == u"pushNamedAndRemoveAll") {
        m_navigator->pushNamedAndRemoveAll(operand);
    } else if (operation == u"push") {
        m_navigator->push(namedPage(QString()));
    } else {
        // Keeps a misspelt operation in the table from passing as one that does nothing.
        QFAIL("unknown operation in the table");
    }

    QCOMPARE(m_navigator->routeNames(), expected);
    QCOMPARE(m_navigator->depth(), expected.size());
    QCOMPARE(m_navigator->canPop(), expected.size() > 1);
    QCOMPARE(m_navigator->top()->name, expected.last());
    QCOMPARE(m_navigator->top()->widget->objectName(), QStringLiteral("page_") + expected.last());
    // Whatever the depth, a single page may be visible: the one on top.
    QCOMPARE(visiblePageNames(), QStringList{expected.last()});
    QCOMPARE(topChanged.size(), topChanges);
}

void TestToolkitNavigation::namedRoutes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");

    QTest::newRow("registered name with a blank") << u"Two Words"_s << true;
    QTest::newRow("unregistered") << u"nowhere"_s << false;
    // Names have to match exactly: a trailing blank or another case makes the name unknown, even
    // though "home" is registered.
    QTest::newRow("trailing blank") << u"home "_s << false;
    QTest::newRow("other case") << u"Home"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestToolkitNavigation::namedRoutes()
{
    QFETCH(QString, name);
    QFETCH(bool, known);

    // An unknown name makes pushNamed return false but still pushes a route, which keeps the
    // requested name and argument. That is why the depth is 2 in either case.
    QCOMPARE(m_navigator->pushNamed(name, 7), known);
    QCOMPARE(m_navigator->depth(), 2);
    QCOMPARE(m_navigator->top()->name, name);
    QCOMPARE(m_navigator->top()->argument, QVariant(7));
    auto *message = m_navigator->top()->widget->findChild<QLabel *>(u"unknownRouteMessage"_s);
    if (known) {
        QCOMPARE(m_navigator->top()->widget->objectName(), QStringLiteral("page_") + name);
        QVERIFY(!message);
        // A known page has no message and no back button, so the rest applies to unknown names
        // only.
        return;
    }
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("No screen is named “%1”.").arg(name));
    auto *back = m_navigator->top()->widget->findChild<QPushButton *>(u"unknownRouteBack"_s);
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    // The back button pops the message screen, so a mistaken name does not leave the user stuck
    // there.
    QCOMPARE(m_navigator->routeNames(), QStringList{u"home"_s});
}

void TestToolkitNavigation::overlaysStayWithTheirPage()
{
    auto *dialogContent = contentWithButton();
    m_navigator->pushDialog(dialogContent, true);
    ScrimOverlay *dialog = overlayOf(m_navigator->top());
    QVERIFY(dialog);
    QCOMPARE(m_navigator->top()->kind, Route::Kind::Dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->geometry(), m_host->rect());
    // A dialog covers its page without hiding it; only another page does that, as the push of
    // "list" below shows.
    QCOMPARE(visiblePageNames(), QStringList{u"home"_s});

    m_navigator->pushBottomSheet(contentWithButton());
    ScrimOverlay *sheet = overlayOf(m_navigator->top());
    QCOMPARE(m_navigator->top()->kind, Route::Kind::BottomSheet);
    QVERIFY(dialog->isVisible() && sheet->isVisible());
    const auto children = m_host->children();
    // Siblings are painted in the order of the child list, so a later index means the sheet lies
    // above the dialog.
    QVERIFY(children.indexOf(sheet) > children.indexOf(dialog));

    QVERIFY(m_navigator->pushNamed(u"list"_s));
    // The overlays belong to home, so they disappear with it when another page covers it, and they
    // come back together after the pop.
    QVERIFY(!dialog->isVisible() && !sheet->isVisible());
    QCOMPARE(visiblePageNames(), QStringList{u"list"_s});

    m_navigator->pop();
    QVERIFY(dialog->isVisible() && sheet->isVisible());
    QCOMPARE(visiblePageNames(), QStringList{u"home"_s});

    m_host->resize(640, 480);
    QCOMPARE(dialog->geometry(), QRect(0, 0, 640, 480));
    // In a 640 by 480 host, content of 240 by 120 starts at (200, 180), and both centres are (319,
    // 239). The resize reaches the overlay and its content without waiting.
    QCOMPARE(dialogContent->geometry().center(), QRect(0, 0, 640, 480).center());
}

void TestToolkitNavigation::scrimDismissal_data()
{
    QTest::addColumn<Route::Kind>("kind");
    QTest::addColumn<bool>("dismissible");
    QTest::addColumn<QString>("input");
    // A depth of 1 means the overlay was dismissed, 2 that it stayed. It may close only when it is
    // dismissible, and only on Escape or a left click outside its content.
    QTest::addColumn<int>("expectedDepth");

    const auto dialog = Route::Kind::Dialog;
    const auto sheet = Route::Kind::BottomSheet;
    QTest::newRow("dialog, dismissible, scrim click") << dialog << true << u"scrim"_s << 1;
    QTest::newRow("dialog, fixed, scrim click") << dialog << false << u"scrim"_s << 2;
    QTest::newRow("dialog, dismissible, Escape") << dialog << true << u"escape"_s << 1;
    QTest::newRow("dialog, fixed, Escape") << dialog << false << u"escape"_s << 2;
    QTest::newRow("dialog, dismissible, content click") << dialog << true << u"content"_s << 2;
    QTest::newRow("dialog, dismissible, right click") << dialog << true << u"right"_s << 2;
    QTest::newRow("sheet, dismissible, scrim click") << sheet << true << u"scrim"_s << 1;
    QTest::newRow("sheet, fixed, scrim click") << sheet << false << u"scrim"_s << 2;
    QTest::newRow("sheet, dismissible, Escape") << sheet << true << u"escape"_s << 1;
    QTest::newRow("sheet, dismissible, content click") << sheet << true << u"content"_s << 2;
}

void TestToolkitNavigation::scrimDismissal()
{
    QFETCH(Route::Kind, kind);
    QFETCH(bool, dismissible);
    QFETCH(QString, input);
    QFETCH(int, expectedDepth);

    QWidget *content = contentWithButton();
    if (kind == Route::Kind::Dialog)
        m_navigator->pushDialog(content, dismissible);
    else
        m_navigator->pushBottomSheet(content, dismissible);
    ScrimOverlay *overlay = overlayOf(m_navigator->top());
    QVERIFY(overlay);
    QCOMPARE(m_navigator->top()->dismissibleByScrim, dismissible);

    if (input == u"scrim") {
        // Close to the top left corner, clear of a dialog centred in the window and of a sheet at
        // its bottom.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (input == u"right") {
        QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(10, 10));
    } else if (input == u"content") {
        // The point is in the content's own coordinates, inside its 240 by 120. A plain QWidget
        // ignores mouse presses and Qt then offers them to the parent, so the overlay has to tell
        // such a click from one on the scrim.
        QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(200, 100));
    } else {
        // Escape goes to the widget with the focus, so this first makes sure that opening the
        // overlay moved the focus into its content.
        QVERIFY(content->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QCOMPARE(m_navigator->depth(), expectedDepth);
}

void TestToolkitNavigation::progressDialogStaysOnScrimClick()
{
    m_navigator->pushProgressDialog();
    ScrimOverlay *overlay = overlayOf(m_navigator->top());
    QVERIFY(overlay);
    auto *dialog = qobject_cast<ProgressDialog *>(m_navigator->top()->widget);
    QVERIFY(dialog);
    QCOMPARE(dialog->indicator()->size(), QSize(70, 70));
    QCOMPARE(dialog->indicator()->color(), palette::darkBlue());
    QVERIFY(dialog->indicator()->isSpinning());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dialog->indicator());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QCOMPARE(accessible->text(QAccessible::Name), u"Loading"_s);

    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    // The key is sent straight to the overlay, so the result does not depend on anything in the
    // dialog having the focus.
    QTest::keyClick(overlay, Qt::Key_Escape);
    QCOMPARE(m_navigator->depth(), 2);

    // Since neither the scrim nor Escape closes a progress dialog, the code that opened it has to
    // pop it, as here.
    m_navigator->pop();
    QCOMPARE(m_navigator->depth(), 1);
}

void TestToolkitNavigation::routeBecameTopWhenUncovered_data()
{
    QTest::addColumn<QString>("cover");
    QTest::newRow("dialog") << u"dialog"_s;
    QTest::newRow("bottom sheet") << u"sheet"_s;
    QTest::newRow("page") << u"page"_s;
}

void TestToolkitNavigation::routeBecameTopWhenUncovered()
{
    QFETCH(QString, cover);

    auto *page = new CountingPage;
    m_navigator->push(page, u"counting"_s);
    // Being pushed does not count as becoming top; the notice is kept for a route that is
    // uncovered.
    QCOMPARE(page->calls, 0);
    if (cover == u"dialog")
        AlertDialog::show(*m_navigator, u"Title"_s, u"Text"_s, {{u"OK"_s}});
    else if (cover == u"sheet")
        m_navigator->pushBottomSheet(contentWithButton());
    else
        m_navigator->pushNamed(u"list"_s);
    QCOMPARE(page->calls, 0);

    m_navigator->pop();
    QCOMPARE(page->calls, 1);
    QCOMPARE(m_navigator->top()->widget.data(), page);

    // A second cover and pop has to bring exactly one more notice, so the notice is not limited to
    // the first time.
    m_navigator->pushDialog(contentWithButton(), true);
    m_navigator->pop();
    QCOMPARE(page->calls, 2);
}

// The stack is home, the counting page, list and a dialog. Popping the dialog uncovers list, so
// the counting page hears nothing until list is removed as well.
void TestToolkitNavigation::routeBecameTopOnlyWhenTop()
{
    auto *page = new CountingPage;
    m_navigator->push(page);
    m_navigator->pushNamed(u"list"_s);
    m_navigator->pushDialog(contentWithButton(), false);

    m_navigator->pop();
    QCOMPARE(page->calls, 0);
    QVERIFY(m_navigator->removeRoute(m_navigator->top()->widget));
    QCOMPARE(page->calls, 1);

    m_navigator->pushNamed(u"detail"_s);
    m_navigator->pushNamed(u"settings"_s);
    // Takes a route out of the middle of the stack. Settings stays on top, so no page is uncovered
    // and the count remains 1. The page is looked up by object name because top() no longer gives
    // it.
    QVERIFY(m_navigator->removeRoute(m_host->findChild<QWidget *>(u"page_detail"_s)));
    QCOMPARE(m_navigator->routeNames(), (QStringList{u"home"_s, QString(), u"settings"_s}));
    QCOMPARE(page->calls, 1);
}

void TestToolkitNavigation::poppedWidgetsAreDeleted()
{
    QVERIFY(m_navigator->pushNamed(u"list"_s));
    // A QPointer turns null when its widget is deleted, which lets the test watch for deletion
    // without touching a dead object.
    QPointer<QWidget> list = m_navigator->top()->widget.data();
    m_navigator->pushDialog(contentWithButton(), true);
    QPointer<QWidget> dialog = m_navigator->top()->widget.data();
    QPointer<ScrimOverlay> dialogScrim = overlayOf(m_navigator->top());
    m_navigator->pushBottomSheet(contentWithButton());
    QPointer<QWidget> sheet = m_navigator->top()->widget.data();
    QPointer<QWidget> home = m_host->findChild<QWidget *>(u"page_home"_s);
    QSignalSpy popped(m_navigator, &Navigator::routePopped);

    m_navigator->popToFirst();

    QCOMPARE(popped.size(), 3);
    // Routes leave from the top down: sheet, dialog, list. The widgets must still exist here,
    // because a deleted one would have cleared its QPointer and the comparison would fail.
    QCOMPARE(popped.at(0).at(0).value<QWidget *>(), sheet.data());
    QCOMPARE(popped.at(1).at(0).value<QWidget *>(), dialog.data());
    QCOMPARE(popped.at(2).at(0).value<QWidget *>(), list.data());
    // Deletion comes later, from the event loop, so it is waited for. The scrim around the dialog
    // has to go along with the dialog itself.
    QTRY_VERIFY(!list && !dialog && !dialogScrim && !sheet);
    QVERIFY(home);
    QVERIFY(home->isVisible());
}

void TestToolkitNavigation::pushNamedAndRemoveAllDeletesEveryRoute()
{
    QPointer<QWidget> home = m_navigator->top()->widget.data();
    m_navigator->pushDialog(contentWithButton(), false);
    QPointer<QWidget> dialog = m_navigator->top()->widget.data();
    QSignalSpy popped(m_navigator, &Navigator::routePopped);

    m_navigator->pushNamedAndRemoveAll(u"settings"_s, u"again"_s);

    // Both old routes are reported as popped, the first one included, which pop, popCount and
    // popToFirst would have kept.
    QCOMPARE(popped.size(), 2);
    QCOMPARE(m_navigator->routeNames(), QStringList{u"settings"_s});
    QCOMPARE(m_navigator->top()->argument, QVariant(u"again"_s));
    QTRY_VERIFY(!home && !dialog);
    QCOMPARE(visiblePageNames(), QStringList{u"settings"_s});
}

void TestToolkitNavigation::focusMovesIntoOverlayAndBack()
{
    auto *page = new QWidget;
    // Stands before the field under test, so that returning the focus to the page's first field
    // would not pass for returning it to the right one.
    new QLineEdit(page);
    auto *edit = new QLineEdit(page);
    m_navigator->push(page);
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    AlertDialog *dialog = AlertDialog::show(*m_navigator, u"Title"_s, u"Text"_s,
                                            {{u"No"_s}, {u"Yes"_s}});
    QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    // Three presses of Tab are more than the two buttons need, so the focus has to wrap round
    // inside the dialog at least once.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(dialog->isAncestorOf(QApplication::focusWidget()), "Tab left the dialog");
    }

    m_navigator->pop();
    // Popping returns the focus to the field that had it before the alert opened, and it does so
    // before pop returns.
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestToolkitNavigation::navigatorAndArgumentOfWidget()
{
    QVERIFY(m_navigator->pushNamed(u"detail"_s, 42));
    // A label inside the page, not the route's own widget, so both lookups have to climb through
    // the parents to find the route.
    auto *inner = new QLabel(m_navigator->top()->widget);
    QCOMPARE(Navigator::of(inner), m_navigator);
    QCOMPARE(Navigator::argumentOf(inner), QVariant(42));
    // Home was pushed without an argument, which reads back as an invalid QVariant and not as the
    // argument of the route above it.
    QCOMPARE(Navigator::argumentOf(m_host->findChild<QWidget *>(u"page_home"_s)), QVariant());

    auto *dialogContent = contentWithButton();
    m_navigator->pushDialog(dialogContent, true);
    QCOMPARE(Navigator::of(dialogContent->findChild<QPushButton *>()), m_navigator);

    QWidget elsewhere;
    // A widget outside any navigator gives null and an invalid QVariant, so callers have to be
    // ready for both.
    QCOMPARE(Navigator::of(&elsewhere), nullptr);
    QCOMPARE(Navigator::argumentOf(&elsewhere), QVariant());
}

QTEST_MAIN(TestToolkitNavigation)
#include "tst_toolkit_navigation.moc"
