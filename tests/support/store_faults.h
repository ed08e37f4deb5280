#pragma once

#include <QString>

namespace vantora::test {

// Makes every later write to a document of `collection` in the store at `databasePath`
// fail with `message`, as a backend that refuses writes would. Done by another process,
// like any outside change to the store. Returns false when that failed.
bool refuseWrites(const QString &databasePath, const QString &collection, const QString &message);

class TempBackend;

// What refuseWritesTo() makes the store answer.
inline const QString kRefusedByStore = QStringLiteral("refused by the store");

// The same on either backend: on the server, a trigger raises kRefusedByStore for every
// later write to a document of `collection`.
bool refuseWritesTo(TempBackend &backend, const QString &collection);

} // namespace vantora::test
