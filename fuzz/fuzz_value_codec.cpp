// The store's binary document decoder: any bytes either decode or fail with BackendError,
// and what decodes encodes to bytes that decode to the same.

#include "core/backend/backend_error.h"
#include "core/backend/value_codec.h"

#include <cstddef>
#include <cstdint>

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)decodeValue(bytes);
    } catch (const BackendError &) {
    }
    DocumentData decoded;
    try {
        decoded = decodeDocument(bytes);
        DocumentDecoder shared;
        (void)shared.decode(bytes);
    } catch (const BackendError &) {
        return 0;
    }
    QByteArray once;
    try {
        once = encodeDocument(normalizedDocument(decoded));
    } catch (const BackendError &) {
        return 0; // decodable but not storable (an invalid timestamp, say)
    }
    const QByteArray twice = encodeDocument(normalizedDocument(decodeDocument(once)));
    if (once != twice)
        __builtin_trap();
    return 0;
}
