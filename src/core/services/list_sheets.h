#pragma once

#include "core/model/event_model.h"
#include "core/model/group_model.h"
#include "core/model/payment_model.h"
#include "core/model/teacher_model.h"
#include "core/money.h"
#include "core/services/firebase_connect.h"
#include "core/sheets/sheet_table.h"

#include <QHash>

namespace vantora {

// The lists staff export, as tables in the order given (the order and filter the screen
// shows): headers in plain words, dates as days, amounts as money, names as text.
class ListSheets
{
public:
    // A group's roster with the parents and whether each student paid this term.
    static SheetTable roster(const Roster &roster);
    // Students with their parents where known and their groups' names where known.
    static SheetTable students(const QList<StudentModel> &students, const QHash<QString, ParentModel> &parents,
                               const QHash<QString, GroupModel> &groups);
    static SheetTable teachers(const QList<TeacherModel> &teachers);
    static SheetTable outstanding(const QList<OutstandingRow> &rows, const Money &money);
    static SheetTable archive(const QList<ArchiveStudent> &students);
    static SheetTable events(const QList<EventModel> &events);
    // Every payment with its student's name, day, amount (as money when it can be read,
    // else the stored text), receipt number and method.
    static SheetTable payments(const QList<PaymentModel> &payments, const QHash<QString, StudentModel> &students,
                               const QHash<QString, QString> &receiptNumbers, const Money &money);

    // "Group 1, Starters 2".
    static QString groupName(const GroupModel &group);
};

} // namespace vantora
