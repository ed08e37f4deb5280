#pragma once

#include <QString>

#include <optional>

namespace vantora::bench {

// One timed operation: the median through the program's own code and, when there is
// one, the median of the same read written by hand in SQL.
struct Measurement
{
    static constexpr double TargetMs = 50.0;
    static constexpr double MaxRatio = 3.0;

    QString operation;
    qsizetype rows = 0;
    int runs = 0;
    double serviceMs = 0.0;
    double serviceCpuMs = 0.0;
    // The fastest and the slowest of the runs, wall time through the program's code.
    double fastestMs = 0.0;
    double slowestMs = 0.0;
    std::optional<double> handSqlMs;
    std::optional<double> handSqlCpuMs;
    // Reads of a whole collection grow with the school: only the ratio is held to a target.
    bool fullCollection = false;
    // A screen's own time target, in place of TargetMs.
    std::optional<double> targetMs;
    // False when the hand-written read returned other records than the service.
    bool sameResult = true;
    // Memory in MB, measured in a process of its own (see child_probe.h), and the most
    // it may be.
    std::optional<double> memoryMb;
    std::optional<double> memoryTargetMb;
    // False for a row that measures memory only.
    bool timed = true;

    std::optional<double> ratio() const
    {
        if (!handSqlMs || *handSqlMs <= 0.0)
            return std::nullopt;
        return serviceMs / *handSqlMs;
    }
    bool withinTime() const { return !timed || (targetMs ? serviceMs < *targetMs : fullCollection || serviceMs < TargetMs); }
    bool withinRatio() const { return !ratio() || *ratio() <= MaxRatio; }
    bool withinMemory() const { return !memoryMb || !memoryTargetMb || *memoryMb < *memoryTargetMb; }
    bool meetsTarget() const { return sameResult && withinTime() && withinRatio() && withinMemory(); }
};

} // namespace vantora::bench
