#pragma once

#include "core/model/event_model.h"
#include "core/model/parent_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

#include <QMetaType>
#include <QVariant>

// Records travel as route arguments inside QVariants.
Q_DECLARE_METATYPE(vantora::StudentModel)
Q_DECLARE_METATYPE(vantora::ParentModel)
Q_DECLARE_METATYPE(vantora::TeacherModel)
Q_DECLARE_METATYPE(vantora::EventModel)

namespace vantora {

// The texts of a list argument such as {level, sub-level}; empty when it is not one.
inline QStringList textListArgument(const QVariant &argument)
{
    QStringList texts;
    for (const QVariant &item : argument.toList())
        texts.append(item.toString());
    return texts;
}

} // namespace vantora
