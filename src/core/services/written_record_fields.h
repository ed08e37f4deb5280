#pragma once

#include "core/backend/value.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <utility>

namespace vantora {

// The fields of a record the program wrote for itself (an import, a rollover), read
// back: a field that is not as the program writes it fails, naming the record.
class WrittenRecordFields
{
public:
    // `recordName` names the kind in messages: "import record", "rollover record".
    WrittenRecordFields(const DocumentData &data, QString recordName, QString documentId)
        : m_data(data), m_recordName(std::move(recordName)), m_documentId(std::move(documentId)) {}

    // The field, which must hold a value of that kind.
    QVariant required(QLatin1StringView key, ValueKind kind) const;
    // The field's list of documents written, each a map of a text `path` and a map `data`.
    template<class Created>
    QList<Created> createdDocuments(QLatin1StringView key) const;
    // Throws BackendError: the field is not as the program writes it.
    [[noreturn]] void malformed(QLatin1StringView field) const;

private:
    const DocumentData &m_data;
    QString m_recordName;
    QString m_documentId;
};

template<class Created>
QList<Created> WrittenRecordFields::createdDocuments(QLatin1StringView key) const
{
    const QLatin1StringView pathKey("path");
    const QLatin1StringView dataKey("data");
    QList<Created> created;
    for (const QVariant &item : required(key, ValueKind::List).toList()) {
        const QVariantMap map = item.toMap();
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(pathKey)) != ValueKind::Text
            || valueKind(map.value(dataKey)) != ValueKind::Map)
            malformed(key);
        created.append({map.value(pathKey).toString(), map.value(dataKey).toMap()});
    }
    return created;
}

} // namespace vantora
