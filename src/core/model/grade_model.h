#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Grade".
struct GradeModel
{
    OptionalText reading;
    OptionalText writing;
    OptionalText listening;
    OptionalText speaking;
    OptionalText id;
    OptionalText student;
    OptionalText teacher;
    OptionalText session;
    OptionalText observation;
    OptionalText date;

    static QString collection() { return QStringLiteral("Grade"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static GradeModel fromJson(const DocumentData &data, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
