/*
 * Pairs each column of an imported file with a field through two parallel lists: the header and
 * its field sit at the same index, with None for a column that holds no field. Both factories
 * start with None everywhere and fill columns from left to right, asking columnOf() first so that
 * a field already given is not given again. setField() makes no such check, so duplicates can
 * enter there until duplicated() reports them. toJson() writes the form that applied() reads back.
 */
#include "core/sheets/import_mapping.h"

#include "core/backend/backend_error.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vantora {

// m_fields takes its size from m_headers, not from the parameter, which has been moved from by
// then. This relies on m_headers being declared first in the class.
ImportMapping::ImportMapping(QStringList headers)
    : m_headers(std::move(headers)), m_fields(m_headers.size(), ImportField::None)
{
}

ImportMapping ImportMapping::guessed(const QStringList &headers)
{
    ImportMapping mapping(headers);
    for (qsizetype column = 0; column < headers.size(); ++column) {
        const ImportField field = ImportFields::guess(headers.at(column));
        if (field != ImportField::None && mapping.columnOf(field) < 0)
            mapping.m_fields[column] = field;
    }
    return mapping;
}

ImportMapping ImportMapping::applied(const QStringList &headers, const QByteArray &savedJson)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(savedJson, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || !document.object().value(QLatin1String("columns")).isObject())
        throw BackendError(QStringLiteral("The saved mapping is not one the program wrote: it needs {\"columns\": "
                                          "{\"header\": \"field\", ...}}."));
    const QJsonObject columns = document.object().value(QLatin1String("columns")).toObject();
    ImportMapping mapping(headers);
    // Saved choices are placed in a pass of their own, before any guess: in a single pass, a guess
    // for column 0 could take the field that the saved mapping gives to column 3.
    for (qsizetype column = 0; column < headers.size(); ++column) {
        const QJsonValue saved = columns.value(headers.at(column).trimmed());
        const ImportField field = saved.isString() ? ImportFields::fromKey(saved.toString()) : ImportField::None;
        if (field != ImportField::None && mapping.columnOf(field) < 0)
            mapping.m_fields[column] = field;
    }
    // Headers the saved mapping does not know are guessed, where their field is still free.
    for (qsizetype column = 0; column < headers.size(); ++column) {
        // A header the saved mapping lists is not guessed, even when the pass above gave it no
        // field.
        if (columns.contains(headers.at(column).trimmed()))
            continue;
        const ImportField field = ImportFields::guess(headers.at(column));
        if (field != ImportField::None && mapping.columnOf(field) < 0)
            mapping.m_fields[column] = field;
    }
    return mapping;
}

void ImportMapping::setField(qsizetype column, ImportField field)
{
    if (column < 0 || column >= m_fields.size())
        return;
    m_fields[column] = field;
}

QList<ImportField> ImportMapping::duplicated() const
{
    QList<ImportField> twice;
    for (const ImportField field : ImportFields::all()) {
        // None is left out because several columns may hold no field at once.
        if (field != ImportField::None && m_fields.count(field) > 1)
            twice.append(field);
    }
    return twice;
}

qsizetype ImportMapping::columnOf(ImportField field) const
{
    // indexOf() returns the leftmost match, so while a field is duplicated its first column is the
    // one read.
    return m_fields.indexOf(field);
}

QList<ImportField> ImportMapping::missingRequired() const
{
    QList<ImportField> missing;
    for (const ImportField field : ImportFields::all()) {
        if (ImportFields::isRequired(field) && columnOf(field) < 0)
            missing.append(field);
    }
    return missing;
}

QByteArray ImportMapping::toJson() const
{
    QJsonObject columns;
    // Keys are trimmed because applied() looks them up trimmed.
    for (qsizetype column = 0; column < m_headers.size(); ++column)
        columns.insert(m_headers.at(column).trimmed(), ImportFields::key(m_fields.at(column)));
    return QJsonDocument(QJsonObject{{QStringLiteral("columns"), columns}}).toJson(QJsonDocument::Indented);
}

} // namespace vantora
