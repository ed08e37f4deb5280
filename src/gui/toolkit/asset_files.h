#pragma once

#include <QString>

namespace vantora {

// Where the fonts and pictures of assets/ are read from. An installed program reads
// them from its data folder, found from the program's own folder (/usr/bin/vantora
// reads /usr/share/vantora); a program run from the build folder, or whose data folder
// lacks the file, reads the copy built into it (":/assets/...").
//   QSvgRenderer background(assetFile(QStringLiteral("images/background.svg")));
QString assetFile(const QString &relativePath);

// The installed data folder in use, or an empty text when the built-in copies are.
QString installedAssetFolder();

} // namespace vantora
