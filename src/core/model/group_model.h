#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Group".
struct GroupModel
{
    OptionalText id;
    OptionalText name;
    OptionalText sessionId;
    OptionalText level;
    OptionalText sublevel;
    OptionalText teacher;

    static QString collection() { return QStringLiteral("Group"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static GroupModel fromJson(const DocumentData &data, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
