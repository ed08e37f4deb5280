/*
 * Checks object paths as text alone, without looking at the disk, and throws BackendError at the
 * first broken rule.
 */
#include "core/backend/object_path.h"

#include "core/backend/backend_error.h"

#include <QStringList>

#include <algorithm>

namespace vantora {

namespace {

bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool startsWithDriveLetter(const QString &path)
{
    // Matches "C:/a" and "c:a", but not "10:30.png", whose first character is no letter.
    return path.size() >= 2 && path.at(0).isLetter() && path.at(0).unicode() < 0x80
            && path.at(1) == u':';
}

[[noreturn]] void refuse(const QString &reason, const QString &objectPath)
{
    throw BackendError(QStringLiteral("The object path \"%1\" %2.").arg(objectPath, reason));
}

} // namespace

void checkObjectPath(const QString &objectPath)
{
    if (objectPath.isEmpty())
        throw BackendError(QStringLiteral("The object path is empty."));
    // Runs before the checks that quote the path, so their messages never carry a control
    // character.
    if (std::any_of(objectPath.cbegin(), objectPath.cend(), isControlCharacter))
        throw BackendError(QStringLiteral("The object path contains a control character."));
    if (objectPath.startsWith(u'/') || startsWithDriveLetter(objectPath))
        refuse(QStringLiteral("must be relative"), objectPath);
    if (objectPath.contains(u'\\'))
        refuse(QStringLiteral("must separate its parts with '/', not '\\'"), objectPath);
    // split() keeps empty parts: "a//b" gives "a", "" and "b", and "a/" ends in an empty part, so
    // both are refused.
    const QStringList parts = objectPath.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty())
            refuse(QStringLiteral("has an empty part"), objectPath);
        if (part == u"." || part == u"..")
            refuse(QStringLiteral("must not contain \".\" or \"..\" parts"), objectPath);
    }
}

} // namespace vantora
