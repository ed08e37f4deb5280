#pragma once

#include "core/backend/value.h"
#include "core/services/next_term_preview.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace vantora {

// A document the rollover created, as it wrote it.
struct RolloverCreated
{
    QString path;
    DocumentData data;
};

// A student the rollover changed: its `group` and `oldGroups` before and after, as
// stored. A field the student did not have before is left out of `before`.
struct RolloverStudentChange
{
    QString studentId;
    DocumentData before;
    DocumentData after;
};

// The document of the collection "Rollover" that one "Open the next term" writes
// beside everything else, so that the rollover can be undone exactly.
struct RolloverRecord
{
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String at{"at"};
        static constexpr QLatin1String by{"by"};
        static constexpr QLatin1String sessionId{"sessionId"};
        static constexpr QLatin1String previousSessionId{"previousSessionId"};
        static constexpr QLatin1String previousSessionIds{"previousSessionIds"};
        static constexpr QLatin1String backup{"backup"};
        static constexpr QLatin1String created{"created"};
        static constexpr QLatin1String students{"students"};
        static constexpr QLatin1String undone{"undone"};
        static constexpr QLatin1String undoneAt{"undoneAt"};
        static constexpr QLatin1String undoneBy{"undoneBy"};
        // Inside the items of `created` and `students`.
        static constexpr QLatin1String path{"path"};
        static constexpr QLatin1String data{"data"};
        static constexpr QLatin1String before{"before"};
        static constexpr QLatin1String after{"after"};
    };

    static QString collection() { return rolloverCollection(); }

    QString id;
    QDateTime at;
    // The signed-in administrator's address.
    QString by;
    // The term it opened.
    QString sessionId;
    // The term that ended, as the preview showed it, and every term it made not current.
    QString previousSessionId;
    QStringList previousSessionIds;
    // The backup made before the write; empty on the school's server.
    QString backupFile;
    QList<RolloverCreated> created;
    QList<RolloverStudentChange> students;
    bool undone = false;

    DocumentData toDocument() const;
    // Throws BackendError, naming the document, when it is not shaped like one.
    static RolloverRecord fromDocument(const DocumentData &data, const QString &documentId);
};

} // namespace vantora
