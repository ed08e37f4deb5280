/*
 * Gives each named route one spelling, shared by the table that MyApp hands to the navigator and
 * the screens that push a route, so a change made here reaches both sides at once.
 */
#pragma once

#include <QString>

namespace vantora::routes {

// Route names are matched exactly, blanks and letter case included.
inline QString addStudent() { return QStringLiteral("/add-student "); }
inline QString eventInfo() { return QStringLiteral("/event-info"); }
inline QString addTeacher() { return QStringLiteral("/add-teacher"); }
inline QString parentInfo() { return QStringLiteral("/parent-info"); }
inline QString studentInformationScreen() { return QStringLiteral("/StudentIformationScreen"); }
inline QString customScreen1() { return QStringLiteral("/custom-screen1"); }
inline QString subLevels() { return QStringLiteral("/sub-levels"); }
inline QString groupsView() { return QStringLiteral("/groups-view"); }
inline QString studentLists() { return QStringLiteral("/student-lists"); }
inline QString editTeacher() { return QStringLiteral("/edit_teacher"); }
inline QString editEvent() { return QStringLiteral("/edit-event"); }
inline QString loginScreen() { return QStringLiteral("/login-screen"); }
// MyApp::openWindow() appends this route to the static table itself, because its builder captures
// the MyApp object to call createSchool().
inline QString newSchool() { return QStringLiteral("/new-school"); }

} // namespace vantora::routes
