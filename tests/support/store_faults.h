#pragma once

#include <QString>

namespace vantora::test {

// Makes the store file refuse every write to the collections whose path matches
// `collectionGlob` (SQLite GLOB: "Event", "messages/*"), failing with `reason`, as a
// full disk or a lost connection would. Reads still work.
void refuseWrites(const QString &databasePath, const QString &collectionGlob, const QString &reason);

} // namespace vantora::test
