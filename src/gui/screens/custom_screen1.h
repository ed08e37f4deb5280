#pragma once

#include "components/shell_section.h"

#include <QWidget>

namespace vantora {

class CustomButton;
class CustomText;
class ShellSearch;
class SideBarShell;

// The signed-in user's home: a title bar with the search field and "Log Out", the side
// bar with its sections, and the view of the selected section.
class CustomScreen1 : public QWidget
{
    Q_OBJECT

public:
    explicit CustomScreen1(QWidget *parent = nullptr);

    // The side bar's entries with the title and view of each.
    static const QList<ShellSection<>> &sections();
    // The titles shown in the title bar, one per side-bar entry.
    static const QStringList &itemTitles();
    // A new view for the entry, or nullptr for a section not available yet.
    static QWidget *makeView(int index);

    SideBarShell *shell() const { return m_shell; }
    ShellSearch *search() const { return m_search; }
    int selectedIndex() const { return m_selectedIndex; }

private:
    QWidget *buildTitleBar();
    void logOut();

    int m_selectedIndex = 0;
    CustomText *m_title = nullptr;
    ShellSearch *m_search = nullptr;
    CustomButton *m_logOut = nullptr;
    SideBarShell *m_shell = nullptr;
};

} // namespace vantora
