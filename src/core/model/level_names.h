#pragma once

#include <QStringList>

namespace vantora {

// The level names under which a level's groups may be stored. The Flyers level is kept
// as "Flayers" by the Manage Students view, so a search for either spelling looks
// under both.
inline QStringList storedLevelNames(const QString &level)
{
    static const QStringList flyers{QStringLiteral("Flyers"), QStringLiteral("Flayers")};
    return flyers.contains(level) ? flyers : QStringList{level};
}

} // namespace vantora
