#pragma once

#include <QString>

namespace vantora {

// The store holds password hashes, sign-in token digests and every family's personal
// data: its folders are the owner's alone (0700) and its files too (0600).
namespace private_files {

// Creates the folder (and missing parents) and gives it mode 0700; an existing folder
// gets the mode too. Throws BackendError when the folder cannot be created.
void ensureFolder(const QString &path);
// Creates every folder from root down to path, each with mode 0700.
void ensureFolderBelow(const QString &root, const QString &path);
// Creates an empty file with mode 0600 unless it exists.
void createFile(const QString &path);
// Gives an existing file mode 0600; a missing one is left alone.
void restrictFile(const QString &path);
// Gives the folder and everything below it the owner-only modes.
void restrictTree(const QString &folder);

} // namespace private_files

} // namespace vantora
