#pragma once

#include <QByteArray>
#include <QString>

namespace vantora {

// File system changes that must survive a crash or a power cut in the order they were
// made: a restore's journal and the moves it describes.
namespace durable_files {

// Renames within one file system; throws BackendError with the system's reason.
void move(const QString &from, const QString &to);
// Makes the names created, renamed or removed in the folder durable (fsync of the folder).
void syncFolder(const QString &folder);
// The same for every file and folder below folder, and folder itself.
void syncTree(const QString &folder);
// Replaces the file whole, owner-only: written beside it, synced, renamed, and the folder
// synced. Throws BackendError.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace durable_files

} // namespace vantora
