#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

#include <array>

namespace vantora {

// Most records hold only text fields; they list them once, in declaration order, and
// share the reading and writing below.
template<class Record>
struct TextField
{
    QLatin1String key;
    OptionalText Record::*member;
};

template<class Record, std::size_t N>
Record readTextFields(const std::array<TextField<Record>, N> &fields, const FieldReader &reader)
{
    Record record;
    for (const TextField<Record> &field : fields)
        record.*field.member = reader.text(field.key);
    return record;
}

template<class Record, std::size_t N>
void writeTextFields(const std::array<TextField<Record>, N> &fields, const Record &record,
                     DocumentData &out)
{
    for (const TextField<Record> &field : fields)
        out.insert(field.key, textValue(record.*field.member));
}

template<class Record, std::size_t N>
QStringList textFieldKeys(const std::array<TextField<Record>, N> &fields)
{
    QStringList keys;
    for (const TextField<Record> &field : fields)
        keys.append(field.key);
    return keys;
}

} // namespace vantora
