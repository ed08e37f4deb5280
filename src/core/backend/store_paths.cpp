/*
 * Checks slash-separated store paths and splits document paths into collection and identifier.
 * Both public functions first have checkedSegmentCount test every segment, then use the parity of
 * the count to tell documents from collections. Nothing is repaired or trimmed: a path either
 * passes as given or throws.
 */
#include "core/backend/store_paths.h"

#include "core/backend/backend_error.h"

#include <QStringList>

namespace vantora {

namespace {

bool hasControlCharacter(const QString &segment)
{
    for (const QChar c : segment)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

[[noreturn]] void rejectPath(const QString &path, const QString &what, const QString &reason)
{
    throw BackendError(QStringLiteral("\"%1\" is not a valid %2 path: %3").arg(path, what, reason));
}

// Returns the number of segments after checking each of them.
qsizetype checkedSegmentCount(const QString &path, const QString &what)
{
    if (path.isEmpty())
        rejectPath(path, what, QStringLiteral("it is empty"));
    // Empty parts are kept by the split, so "a//b", "/a" and "a/" each show an empty segment and
    // are refused below.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment.isEmpty())
            rejectPath(path, what, QStringLiteral("it has an empty segment"));
        if (hasControlCharacter(segment))
            rejectPath(path, what, QStringLiteral("it contains a control character"));
        if (!segment.isValidUtf16())
            rejectPath(path, what, QStringLiteral("it contains a lone UTF-16 surrogate"));
    }
    return segments.size();
}

} // namespace

DocumentKey parseDocumentPath(const QString &path)
{
    const QString what = QStringLiteral("document");
    if (checkedSegmentCount(path, what) % 2 != 0)
        rejectPath(path, what, QStringLiteral("a document path has an even number of segments"));
    // The even count guarantees at least two segments, so a slash is always found.
    // "messages/u1/message/m7" has four and splits into "messages/u1/message" and "m7".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash), path.mid(slash + 1)};
}

QString checkedCollectionPath(const QString &path)
{
    const QString what = QStringLiteral("collection");
    // "Student" has one segment and passes; "Student/42" has two and names a document.
    if (checkedSegmentCount(path, what) % 2 == 0)
        rejectPath(path, what, QStringLiteral("a collection path has an odd number of segments"));
    return path;
}

} // namespace vantora
