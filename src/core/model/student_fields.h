/*
 * Reads, writes and lists the fields common to students and pre-registrations, for any Record with
 * matching members. Ten text fields go through one table per Record type; the parent is a document
 * reference and is added separately after them.
 */
#pragma once

#include "core/model/student_keys.h"
#include "core/model/text_record.h"

namespace vantora {

// Students and pre-registrations share these fields, keys and meanings.
template<class Record>
const std::array<TextField<Record>, 10> &studentTextFields()
{
    // The size 10 is fixed here and in the return type, so change both with the rows. Too many
    // rows fail to compile, but too few leave entries with a null member pointer, which the loops
    // would dereference.
    static const std::array<TextField<Record>, 10> fields{
        TextField<Record>{StudentKeys::id, &Record::id},
        TextField<Record>{StudentKeys::name, &Record::name},
        TextField<Record>{StudentKeys::familyName, &Record::familyName},
        TextField<Record>{StudentKeys::school, &Record::school},
        TextField<Record>{StudentKeys::schoolLevel, &Record::schoolLevel},
        TextField<Record>{StudentKeys::dateOfBirth, &Record::dateOfBirth},
        TextField<Record>{StudentKeys::group, &Record::group},
        TextField<Record>{StudentKeys::level, &Record::level},
        TextField<Record>{StudentKeys::image, &Record::image},
        TextField<Record>{StudentKeys::joinDate, &Record::joinDate},
    };
    return fields;
}

template<class Record>
Record readStudentFields(const FieldReader &reader)
{
    // Record appears only in the return type, so callers must name it explicitly.
    Record record = readTextFields(studentTextFields<Record>(), reader);
    record.parent = reader.reference(StudentKeys::parent);
    return record;
}

template<class Record>
void writeStudentFields(const Record &record, DocumentData &out)
{
    writeTextFields(studentTextFields<Record>(), record, out);
    out.insert(StudentKeys::parent, referenceValue(record.parent));
}

template<class Record>
QStringList studentFieldKeys()
{
    return textFieldKeys(studentTextFields<Record>()) << StudentKeys::parent;
}

} // namespace vantora
