// The intake parser: any file is refused with a CommandError or becomes writes the store
// accepts as they are.

#include "command_context.h"
#include "core/backend/backend_error.h"
#include "core/backend/prepared_write.h"
#include "intake_parser.h"

#include <cstddef>
#include <cstdint>

using namespace vantora;
using namespace vantora::admin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    IntakePlan plan;
    try {
        plan = IntakeParser::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                   QStringLiteral("fuzz.json"));
    } catch (const CommandError &) {
        return 0;
    }
    for (const WriteOperation &operation : plan.batch.operations()) {
        if (operation.kind != WriteOperation::Kind::Create)
            __builtin_trap();
        try {
            (void)prepareWrites({operation});
        } catch (const BackendError &) {
            __builtin_trap(); // the parser let through what the store refuses
        }
    }
    return 0;
}
