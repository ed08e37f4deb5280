#include "standard_output.h"

#include "command_context.h"

#include <unistd.h>

namespace vantora::admin {

StandardOutput::StandardOutput()
{
    m_file.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    m_stream.setDevice(&m_file);
}

void StandardOutput::finish()
{
    m_stream.flush();
    if (m_stream.status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError)
        throw CommandError{QStringLiteral("Cannot write to standard output: %1").arg(m_file.errorString())};
}

} // namespace vantora::admin
