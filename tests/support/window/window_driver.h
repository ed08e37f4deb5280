#pragma once

#include "main_window.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>

#include <functional>

class QComboBox;

namespace vantora {
class CustomTextFormField;
class EventMessagesView;
class GroupsView;
class LoadStateView;
class StudentsList;
} // namespace vantora

namespace vantora::test {

// Drives the program's real window as a user would: finds what the top route shows
// by objectName, clicks, types, waits and saves the window as a picture. The window
// tests and the screenshot tool share it.
class WindowDriver
{
public:
    explicit WindowDriver(std::function<MainWindow *()> window);
    virtual ~WindowDriver() = default;

    MainWindow *window() const { return m_window(); }
    Navigator *navigator() const { return window()->navigator(); }
    QWidget *top() const;
    QString topName() const;

    // The visible widget of that objectName inside the top route, or nullptr.
    QWidget *find(const QString &objectName) const;
    template<class T>
    T *find(const QString &objectName) const { return qobject_cast<T *>(find(objectName)); }
    // Every visible widget of that objectName inside the top route.
    QList<QWidget *> findAll(const QString &objectName) const;
    // The visible button inside the top route whose text is `text`.
    QAbstractButton *buttonWithText(const QString &text) const;
    bool textShown(const QString &text) const;

    static void click(QWidget *widget);
    void click(const QString &objectName) const;
    // Types into the field as keystrokes, after what it holds.
    static void type(CustomTextFormField *field, const QString &text);
    // Empties the field, then types `text` into it.
    void fill(const QString &fieldObjectName, const QString &text) const;
    // Chooses the item of that text as the keyboard does, each step a choice of its own
    // (nothing when it is chosen already); false when the box has no such item.
    static bool choose(QComboBox *box, const QString &text);
    // Runs the event loop until `condition` holds or the time is up.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

    // From the main shell: Manage Students, the level's tile (its family first when the
    // level is over twelve), then the sub-level's tile. Null when a step does not come.
    GroupsView *openGroups(const QString &levelTile, int sublevel);
    // The same, then the group's tile: the roster of that group.
    StudentsList *openRoster(const QString &levelTile, int sublevel, const QString &groupName);

    // The text a LoadStateView shows in place of its content ("No Groups", "Error: ..."),
    // or nothing while it loads or shows its content.
    static QString stateMessage(const LoadStateView *state);

    // From the main shell: "Events & Messages", in messages mode when asked, once its
    // list has been read. Null when the view does not come.
    EventMessagesView *openEventsAndMessages(bool messagesMode = false);

    // Saves the window as a PNG once pending layouts are done.
    void grab(const QString &fileName) const;
    // The same under the folder named by VANTORA_UI_GRABS, as `name`.png; nothing
    // when it is not set. For looking at a screen a test has brought up.
    void grabIfAsked(const QString &name) const;

private:
    std::function<MainWindow *()> m_window;
};

} // namespace vantora::test
