#pragma once

#include "core/backend/value.h"

#include <QDateTime>
#include <QList>

namespace vantora {

// The document of the collection "Import" that an import writes beside the records it
// creates, so that it can be undone exactly.
struct ImportRecord
{
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String at{"at"};
        static constexpr QLatin1String by{"by"};
        static constexpr QLatin1String fileName{"fileName"};
        static constexpr QLatin1String created{"created"};
        static constexpr QLatin1String accounts{"accounts"};
        static constexpr QLatin1String undone{"undone"};
        static constexpr QLatin1String undoneAt{"undoneAt"};
        static constexpr QLatin1String undoneBy{"undoneBy"};
        // Inside the items of `created` and `accounts`.
        static constexpr QLatin1String path{"path"};
        static constexpr QLatin1String data{"data"};
        static constexpr QLatin1String uid{"uid"};
        static constexpr QLatin1String email{"email"};
        static constexpr QLatin1String record{"record"};
    };

    struct Created
    {
        QString path;
        DocumentData data;
    };
    struct Account
    {
        QString uid;
        QString email;
        QString record; // the path of the document it signs in for
    };

    static QString collection() { return QStringLiteral("Import"); }

    QString id;
    QDateTime at;
    QString by;
    QString fileName;
    QList<Created> created;
    QList<Account> accounts;
    bool undone = false;

    int studentsCreated() const;
    int parentsCreated() const;

    DocumentData toDocument() const;
    // Throws BackendError, naming the document, when it is not shaped like one.
    static ImportRecord fromDocument(const DocumentData &data, const QString &documentId);
};

} // namespace vantora
