#pragma once

#include <QString>

namespace vantora::bench {

// What a folder's store holds, to decide whether the benchmark may reuse it.
class StoreCensus
{
public:
    enum class State {
        Empty,      // no file, or no documents yet: the school can be built into it
        School,     // exactly the SchoolPlan: reuse it
        Other,      // anything else: never touched
    };

    static State inspect(const QString &databasePath);
    // One line saying what was found, for State::Other.
    static QString describe(const QString &databasePath);
};

} // namespace vantora::bench
