#pragma once

// A fuzz input read as a document in typed JSON; nothing when it is no such document.

#include "core/backend/backend_error.h"
#include "core/backend/value_json.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vantora {

inline std::optional<DocumentData> typedJsonDocument(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!json.isObject())
        return std::nullopt;
    try {
        return documentFromTypedJson(json.object());
    } catch (const BackendError &) {
        return std::nullopt;
    }
}

} // namespace vantora
