#pragma once

#include <QString>

namespace vantora {

// The store holds password hashes, sign-in token digests and every family's personal
// data: its folders are the owner's alone (0700) and its files too (0600).
namespace private_files {

// Creates the folder and its missing parents, each new one with mode 0700; folders that
// exist keep their modes (a folder the user chose is theirs). Throws BackendError when
// the folder cannot be created.
void ensureFolder(const QString &path);
// The same for a folder that is the program's own by name (the pictures, the backups):
// it gets mode 0700 also when it exists.
void ensureOwnFolder(const QString &path);
// Creates every folder from root (the program's own) down to path, each with mode 0700.
void ensureFolderBelow(const QString &root, const QString &path);
// Throws BackendError, naming `what` ("data folder"), when the folder is one that must
// not hold the program's files: the root, a home folder itself, or a system folder.
void refuseSharedFolder(const QString &path, const QString &what);
// Creates an empty file with mode 0600 unless it exists.
void createFile(const QString &path);
// Takes from an existing file every right but the owner's read and write (0600 at
// most); a missing one is left alone.
void restrictFile(const QString &path);
// Throws BackendError, naming the file, when its owner may not write to it.
void refuseReadOnlyFile(const QString &path);
// Gives the folder and everything below it the owner-only modes; only for a folder that
// is the program's own by name.
void restrictTree(const QString &folder);

} // namespace private_files

} // namespace vantora
