#pragma once

#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/student_model.h"

#include <QByteArrayView>

// Straight from a stored blob to a record, as one would write it for one known shape:
// no intermediate map of values, no type checks beyond what the fields need.
namespace vantora::bench::hand {

StudentModel student(QByteArrayView blob);
ParentModel parent(QByteArrayView blob);
PaymentModel payment(QByteArrayView blob);
GradeModel grade(QByteArrayView blob);
GroupModel group(QByteArrayView blob);

} // namespace vantora::bench::hand
