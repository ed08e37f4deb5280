/*
 * Ties a text stream to the descriptor for standard output; finish() must be called last, because
 * buffered text can fail as late as the flush.
 */
#include "standard_output.h"

#include "command_context.h"

#include <unistd.h>

namespace vantora::admin {

StandardOutput::StandardOutput() : m_device(STDOUT_FILENO)
{
    m_stream.setDevice(&m_device);
}

void StandardOutput::finish()
{
    m_stream.flush();
    if (m_stream.status() != QTextStream::Ok)
        throw CommandError{QStringLiteral("Cannot write to standard output: %1").arg(m_device.errorString())};
}

} // namespace vantora::admin
