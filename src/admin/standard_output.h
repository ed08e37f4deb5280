#pragma once

#include <QFile>
#include <QTextStream>

namespace vantora::admin {

// The tool's standard output, written straight to file descriptor 1 so that every
// failed write (a full disk, a closed pipe) is seen: finish() reports it.
class StandardOutput
{
public:
    StandardOutput();
    StandardOutput(const StandardOutput &) = delete;
    StandardOutput &operator=(const StandardOutput &) = delete;

    QTextStream &stream() { return m_stream; }
    // Flushes; throws CommandError when anything written so far was lost.
    void finish();

private:
    QFile m_file;
    QTextStream m_stream;
};

} // namespace vantora::admin
