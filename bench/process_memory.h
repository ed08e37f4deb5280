#pragma once

#include <QString>

namespace vantora::bench {

// This process's memory from /proc/self/status, in kB; -1 when the field is missing.
class ProcessMemory
{
public:
    static qint64 kilobytes(const char *field); // "VmHWM", "VmRSS", "RssAnon", "RssFile"
    static double megabytes(const char *field) { return double(kilobytes(field)) / 1024.0; }
    // Lowers the peak (VmHWM) to the present resident size, so that a later VmHWM is
    // the peak of what ran in between.
    static void resetPeak();
};

} // namespace vantora::bench
