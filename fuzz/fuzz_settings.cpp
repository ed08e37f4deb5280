// The deployment settings parser: any file gives settings or a BackendError.

#include "core/backend/backend_error.h"
#include "core/backend/deployment_settings.h"

#include <cstddef>
#include <cstdint>

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const DeploymentSettings settings = DeploymentSettings::parse(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), QStringLiteral("/fuzz/deployment.json"));
        // Settings that were accepted must have these three filled in, whatever the file left out.
        if (settings.dataDirectory.isEmpty() || settings.profileDirectory.isEmpty() || settings.windowTitle.isEmpty())
            __builtin_trap();
    } catch (const BackendError &) {
    }
    // Reached after a refusal as well; an exception of another type is not caught and ends the
    // run.
    return 0;
}
