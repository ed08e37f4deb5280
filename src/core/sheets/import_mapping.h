#pragma once

#include "core/sheets/import_field.h"

#include <QByteArray>
#include <QStringList>

namespace vantora {

// Which field each column of a file holds, in the order of its columns. Saved as a small
// JSON file ({"columns": {"Nom": "studentFamilyName", ...}}) by header, so that it fits
// any file whose headers are the same, in whatever order.
class ImportMapping
{
public:
    ImportMapping() = default;
    explicit ImportMapping(QStringList headers);

    // Each header's field guessed from its words; a field is given to its first column only.
    static ImportMapping guessed(const QStringList &headers);
    // The headers' fields as the saved mapping names them, guessed for the others.
    static ImportMapping applied(const QStringList &headers, const QByteArray &savedJson);

    const QStringList &headers() const { return m_headers; }
    ImportField field(qsizetype column) const { return m_fields.value(column, ImportField::None); }
    // Gives the field to the column. Another column may hold it too for a while (choosing
    // with the arrow keys passes through every field); duplicated() says so.
    void setField(qsizetype column, ImportField field);
    // The fields more than one column holds.
    QList<ImportField> duplicated() const;
    // The column of the field, or -1.
    qsizetype columnOf(ImportField field) const;
    // The required fields no column holds.
    QList<ImportField> missingRequired() const;

    QByteArray toJson() const;

private:
    QStringList m_headers;
    QList<ImportField> m_fields;
};

} // namespace vantora
