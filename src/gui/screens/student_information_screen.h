#pragma once

#include "components/shell_section.h"
#include "core/model/student_model.h"

#include <QWidget>

namespace vantora {

class CircularPicture;
class CustomText;
class SideBarShell;

// The pages of one student, as the roster passed the record: information, parent, grades.
class StudentInformationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentInformationScreen(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }
    SideBarShell *shell() const { return m_shell; }
    // The side bar's entries with the page of each.
    static const QList<ShellSection<const StudentModel &>> &sections();
    // A new page for the entry, or nullptr for a page not available yet.
    static QWidget *makePage(int index, const StudentModel &student);

    // Closes this screen and returns to the one below it.
    void _changeRouteDashboard();

private:
    QWidget *buildTitleBar();
    QWidget *makeOwnPage(int index);
    // A save of the edit form: the title bar and every page made from now on show it.
    void setStudent(const StudentModel &student);

    StudentModel m_student;
    SideBarShell *m_shell = nullptr;
    CircularPicture *m_picture = nullptr;
    CustomText *m_name = nullptr;
};

} // namespace vantora
