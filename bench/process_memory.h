#pragma once

#include <QString>

namespace vantora::bench {

// This process's memory from /proc/self/status, in kB; -1 when the field is missing.
class ProcessMemory
{
public:
    static qint64 kilobytes(const char *field); // "VmHWM", "VmRSS", "RssAnon", "RssFile"
};

} // namespace vantora::bench
