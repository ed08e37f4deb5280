// Typed JSON, the export's format: any text either reads as a document or fails with
// BackendError, and a document written back reads the same.

#include "core/backend/backend_error.h"
#include "core/backend/value_json.h"
#include "typed_json_input.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<DocumentData> document = typedJsonDocument(data, size);
    if (!document)
        return 0;
    const QByteArray once = QJsonDocument(documentToTypedJson(*document)).toJson(QJsonDocument::Compact);
    const QByteArray twice =
        QJsonDocument(documentToTypedJson(documentFromTypedJson(QJsonDocument::fromJson(once).object())))
            .toJson(QJsonDocument::Compact);
    if (once != twice)
        __builtin_trap();
    return 0;
}
