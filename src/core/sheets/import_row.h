#pragma once

#include "core/model/parent_model.h"
#include "core/model/student_model.h"

#include <QStringList>

namespace vantora {

// One row of an imported file as the records it would store: the student without its
// identifiers, picture and join date, and the parents' record without its identifier.
struct ImportRow
{
    // The row as a spreadsheet numbers it: the header is row 1.
    int row = 0;
    StudentModel student;
    ParentModel parent;
    // Why the row cannot be imported; empty when it can.
    QStringList errors;
};

} // namespace vantora
