#pragma once

#include "core/model/text_record.h"

namespace vantora {

// Students and pre-registrations share these fields, keys and meanings.
template<class Record>
const std::array<TextField<Record>, 10> &studentTextFields()
{
    static const std::array<TextField<Record>, 10> fields{
        TextField<Record>{"id", &Record::id},
        TextField<Record>{"name", &Record::name},
        TextField<Record>{"familyName", &Record::familyName},
        TextField<Record>{"school", &Record::school},
        TextField<Record>{"schoolLevel", &Record::schoolLevel},
        TextField<Record>{"dateOfBirth", &Record::dateOfBirth},
        TextField<Record>{"group", &Record::group},
        TextField<Record>{"level", &Record::level},
        TextField<Record>{"image", &Record::image},
        TextField<Record>{"joinDate", &Record::joinDate},
    };
    return fields;
}

template<class Record>
Record readStudentFields(const FieldReader &reader)
{
    Record record = readTextFields(studentTextFields<Record>(), reader);
    record.parent = reader.reference(QStringLiteral("parent"));
    return record;
}

template<class Record>
void writeStudentFields(const Record &record, DocumentData &out)
{
    writeTextFields(studentTextFields<Record>(), record, out);
    out.insert(QStringLiteral("parent"), referenceValue(record.parent));
}

template<class Record>
QStringList studentFieldKeys()
{
    return textFieldKeys(studentTextFields<Record>()) << QStringLiteral("parent");
}

} // namespace vantora
