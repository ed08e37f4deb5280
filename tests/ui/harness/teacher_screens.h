#pragma once

#include "ui_harness.h"

#include <QLabel>

namespace vantora {
class ManagingTeachers;
}

namespace vantora::test {

// What the tests of the three teacher screens share.

// The five texts of a teacher form, by the field's object name.
using TeacherTexts = QList<QPair<QString, QString>>;
TeacherTexts typedTeacher(const QString &name, const QString &familyName, const QString &email);

// A Teacher document written straight into the store.
void seedTeacher(UiHarness &ui, const QString &id, const QString &name, const QString &email,
                 const QString &familyName = QStringLiteral("Benali"));

// Selects "Manage teachers" in the side bar of the shown shell and waits until the list
// shows its cards (or its message); nullptr when it does not show.
ManagingTeachers *openTeachersList(UiHarness &ui);

// The texts of each card the list holds, in order: first name, address, e-mail
// address, phone number.
QList<QStringList> shownCards(const ManagingTeachers *list);
// The first names the cards show, in order.
QStringList shownNames(const ManagingTeachers *list);
// Scrolls card `row` into sight and clicks its button `action` (the pencil or
// "Delete", as ManagingTeachersDelegate numbers them) with the mouse.
void clickCardButton(const ManagingTeachers *list, int row, int action);

// Opens the form from the dashboard tile, types `texts` and presses "Add Teacher";
// true once the form has closed.
bool addTeacherThroughForm(UiHarness &ui, const TeacherTexts &texts);
// Types `texts` into the fields of the form on top, in place of what they held.
void fillTeacherForm(UiHarness &ui, const TeacherTexts &texts);

// The text of the shown "Error" alert, or an empty text when none shows.
QString shownError(const UiHarness &ui);

} // namespace vantora::test
