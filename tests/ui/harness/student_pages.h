#pragma once

#include "core/model/parent_model.h"
#include "core/model/student_model.h"
#include "toolkit/file_chooser.h"
#include "ui_harness.h"

#include <QTemporaryDir>

namespace vantora::test {

// A family as the student's pages see it: the student "Sam Haddad" of group "group1"
// ("Lions A", Movers 2), whose parent is "parent1".
StudentModel familyStudent();
ParentModel familyParent();

// Stores the group, the parent and the student.
void seedFamily(UiHarness &ui, const StudentModel &student = familyStudent(),
                const ParentModel &parent = familyParent());
// Opens the student's pages above a stand-in for the group's roster, as the roster
// does; false when they do not show.
bool openStudentPages(UiHarness &ui, const StudentModel &student);
// Selects an entry of the student's side bar and waits until its page shows.
bool showStudentPage(UiHarness &ui, int index, const QString &pageObjectName);
// Scrolls the widget into view, as a user would, and clicks it (a click goes to what is
// under the pointer, so a widget scrolled out of sight would not get it).
void scrollToAndClick(QWidget *widget);
// Presses the visible widget of that objectName in the top route and waits until the
// top route is `topObjectName`.
bool pressAndWaitForTop(UiHarness &ui, const QString &objectName, const QString &topObjectName);

// Empties the field and types `text` into it as a user would, line breaks with Enter.
void retype(CustomTextFormField *field, const QString &text);
// Presses the form's "Edit" and waits until the progress dialog it shows is gone; true
// when the form is on top again.
bool saveAndStay(UiHarness &ui, const QString &formObjectName);

// A signed-in window whose file chooser answers as the test tells it, with a folder for
// the files it picks.
struct ChooserSession
{
    ChooserSession();
    ~ChooserSession();

    ScriptedFileChooser chooser;
    QTemporaryDir files;
    UiHarness ui;
    bool started = false;
};

// A small PNG picture written into `folder` under that name; its path.
QString writePicture(const QString &folder, const QString &name);

} // namespace vantora::test
