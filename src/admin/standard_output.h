#pragma once

#include "descriptor_device.h"

#include <QTextStream>

namespace vantora::admin {

// The tool's standard output, written straight to file descriptor 1 so that every
// failed write (a full disk, a closed pipe) is seen: finish() reports it with the
// system's reason.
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
    DescriptorDevice m_device;
    QTextStream m_stream;
};

} // namespace vantora::admin
