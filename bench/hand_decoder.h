#pragma once

#include "core/model/event_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

#include <QByteArrayView>

// Straight from a stored blob to a record, as one would write it for one known shape:
// no intermediate map of values, no type checks beyond what the fields need.
namespace vantora::bench::hand {

StudentModel student(QByteArrayView blob);
ParentModel parent(QByteArrayView blob);
PaymentModel payment(QByteArrayView blob);
GradeModel grade(QByteArrayView blob);
GroupModel group(QByteArrayView blob);
TeacherModel teacher(QByteArrayView blob);
SessionModel session(QByteArrayView blob);
EventModel event(QByteArrayView blob);
MessageModel message(QByteArrayView blob);
PreRegistered preRegistration(QByteArrayView blob);
// The text of one top-level field, absent when the field is missing or not text.
OptionalText textField(QByteArrayView blob, QByteArrayView name);

} // namespace vantora::bench::hand
