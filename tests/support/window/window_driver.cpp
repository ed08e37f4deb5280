/*
 * Drives the window with synthetic mouse and key events and reads it back by looking up object
 * names, button texts and label texts below the widget of the navigator's top route. A route lying
 * underneath is therefore out of reach until it is on top again. The methods that open a screen
 * alternate clicks with waits that keep the event loop running, because the next tile may appear
 * only after loading. Clicking a null widget does nothing, so a missed lookup shows up later as a
 * wait that times out and a null result.
 */
#include "support/window/window_driver.h"

#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/load_state_view.h"
#include "views/event_messages_view.h"
#include "views/groups_view.h"
#include "views/students_list.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace vantora::test {

namespace {
// Tiles that openGroups() reaches only after pressing the second toggle; for a level not listed
// here, such as "Movers", it clicks the tile straight away.
const QStringList kOverTwelve{QStringLiteral("KET"), QStringLiteral("PET"), QStringLiteral("FCE"),
                              QStringLiteral("CAE")};
// A grab waits this long for animations (a bottom sheet rising) to end.
constexpr int kSettleMs = 400;
} // namespace

// The callback is only stored here and is called at each use of window(), so a derived class may
// pass one that reads a member it has not constructed yet.
WindowDriver::WindowDriver(std::function<MainWindow *()> window) : m_window(std::move(window))
{
}

QWidget *WindowDriver::top() const
{
    const Route *route = navigator()->top();
    return route ? route->widget.data() : nullptr;
}

QString WindowDriver::topName() const
{
    const QWidget *widget = top();
    return widget ? widget->objectName() : QString();
}

QList<QWidget *> WindowDriver::findAll(const QString &objectName) const
{
    QList<QWidget *> found;
    QWidget *root = top();
    if (!root)
        return found;
    // findChildren() leaves out the widget it is called on, so the root is checked by itself. It
    // comes first in the list, and find() prefers it to a descendant of the same name.
    if (root->objectName() == objectName && root->isVisible())
        found.append(root);
    // isVisible() is false for a widget whose ancestor is hidden, which drops the pages of a stack
    // that are not current. A widget merely scrolled out of sight still counts.
    for (QWidget *w : root->findChildren<QWidget *>(objectName))
        if (w->isVisible())
            found.append(w);
    return found;
}

QWidget *WindowDriver::find(const QString &objectName) const
{
    const QList<QWidget *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QAbstractButton *WindowDriver::buttonWithText(const QString &text) const
{
    QWidget *root = top();
    if (!root)
        return nullptr;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

bool WindowDriver::textShown(const QString &text) const
{
    QWidget *root = top();
    if (!root)
        return false;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisible() && label->text() == text)
            return true;
    return buttonWithText(text) != nullptr;
}

void WindowDriver::click(QWidget *widget)
{
    if (!widget)
        return;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void WindowDriver::click(const QString &objectName) const
{
    click(find(objectName));
}

void WindowDriver::type(CustomTextFormField *field, const QString &text)
{
    if (!field)
        return;
    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), text);
}

void WindowDriver::fill(const QString &fieldObjectName, const QString &text) const
{
    auto *field = find<CustomTextFormField>(fieldObjectName);
    if (!field)
        return;
    // The old text goes through setText() and the new one arrives as keystrokes; type() alone
    // would add to what the field held.
    field->setText(QString());
    type(field, text);
}

bool WindowDriver::choose(QComboBox *box, const QString &text)
{
    const int target = box ? box->findText(text) : -1;
    if (target < 0)
        return false;
    box->setFocus();
    // One key press moves the choice by one item: from index 1 to 4 takes three Down presses, and
    // from -1 (nothing chosen) to 0 takes one. The bound on presses ends the loop when the box
    // does not react to the keys.
    for (int presses = 0; box->currentIndex() != target && presses <= box->count(); ++presses)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return box->currentIndex() == target;
}

bool WindowDriver::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

GroupsView *WindowDriver::openGroups(const QString &levelTile, int sublevel)
{
    click(QStringLiteral("sideBarItem_1"));
    if (!waitFor([this] { return find(QStringLiteral("toggleSecond")) != nullptr; }))
        return nullptr;
    // The toggle has to come before the tile, since the click on the tile finds visible widgets
    // only. That click is not preceded by a wait of its own; if it misses, the wait for the
    // sub-level tile runs out and the result is null.
    if (kOverTwelve.contains(levelTile))
        click(QStringLiteral("toggleSecond"));
    click(levelTile);
    const QString sublevelTile = QStringLiteral("Level ") + QString::number(sublevel);
    if (!waitFor([this, &sublevelTile] { return find(sublevelTile) != nullptr; }))
        return nullptr;
    click(sublevelTile);
    // The outcome of the wait is not needed: after a timeout the cast below gives null.
    waitFor([this] { return qobject_cast<GroupsView *>(top()) != nullptr; });
    return qobject_cast<GroupsView *>(top());
}

StudentsList *WindowDriver::openRoster(const QString &levelTile, int sublevel, const QString &groupName)
{
    if (!openGroups(levelTile, sublevel))
        return nullptr;
    if (!waitFor([this, &groupName] { return find(groupName) != nullptr; }))
        return nullptr;
    click(groupName);
    waitFor([this] { return qobject_cast<StudentsList *>(top()) != nullptr; });
    return qobject_cast<StudentsList *>(top());
}

QString WindowDriver::stateMessage(const LoadStateView *state)
{
    return state->state() == LoadStateView::State::Message ? state->message()->text() : QString();
}

EventMessagesView *WindowDriver::openEventsAndMessages(bool messagesMode)
{
    click(QStringLiteral("sideBarItem_3"));
    if (!waitFor([this] { return find(QStringLiteral("eventMessagesView")) != nullptr; }))
        return nullptr;
    auto *view = find<EventMessagesView>(QStringLiteral("eventMessagesView"));
    if (messagesMode)
        click(QStringLiteral("toggleSecond"));
    // Any state but Loading ends the wait, so the returned view may be showing a message, such as
    // an error, in place of its list.
    const bool read = waitFor([view] { return view->state()->state() != LoadStateView::State::Loading; });
    return read && view->isMessagesMode() == messagesMode ? view : nullptr;
}

void WindowDriver::grab(const QString &fileName) const
{
    // Laying out a widget can post new layout requests for others, so the queue is worked through
    // several times before the picture is taken.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window()->grab().save(fileName);
}

void WindowDriver::grabIfAsked(const QString &name) const
{
    // Unset and empty are treated alike, and the return comes before the settling wait, so
    // ordinary runs do not spend those 400 ms.
    const QString folder = qEnvironmentVariable("VANTORA_UI_GRABS");
    if (folder.isEmpty())
        return;
    QTest::qWait(kSettleMs);
    grab(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace vantora::test
