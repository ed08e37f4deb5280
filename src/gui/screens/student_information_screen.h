#pragma once

#include "core/model/student_model.h"

#include <QWidget>

namespace vantora {

class SideBarShell;

// The pages of one student, as the roster passed the record: information, parent, grades.
class StudentInformationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentInformationScreen(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }
    SideBarShell *shell() const { return m_shell; }
    // A new page for the entry, or nullptr for a page not available yet.
    static QWidget *makePage(int index, const StudentModel &student);

    // Closes this screen and returns to the one below it.
    void _changeRouteDashboard();

private:
    QWidget *buildTitleBar();

    StudentModel m_student;
    SideBarShell *m_shell = nullptr;
};

} // namespace vantora
