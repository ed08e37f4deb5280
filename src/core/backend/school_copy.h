#pragma once

#include "core/backend/backend_app.h"

#include <QHash>

#include <functional>

namespace vantora {

// Copies a whole school, documents, accounts and pictures, from one backend to another
// (the embedded store to a server and back), then checks that both hold the same.
// Picture URLs of the source's storage found in documents become the target's URLs of
// the same pictures; nothing else changes. Remembered sign-ins are not copied: everyone
// signs in once on the new backend. Runs on the two apps' workers and waits for them:
// for tools, not for a window.
class SchoolCopy
{
public:
    struct Counts
    {
        qsizetype documents = 0;
        qsizetype accounts = 0;
        qsizetype pictures = 0;
    };
    using Progress = std::function<void(const QString &message)>;

    SchoolCopy(BackendApp &source, BackendApp &target, Progress progress = {});

    // What a backend holds; all zero for an empty one.
    static Counts countsOf(BackendApp &app);
    // Throws BackendError when the target is the source's store, and when it holds
    // anything unless replace is set (the tool's --replace): then its school is removed
    // first.
    Counts copy(bool replace);
    // Throws BackendError naming the first difference.
    Counts verify();

private:
    void clearTarget();
    void copyPictures();
    void copyDocuments();
    QList<Document> sourcePage(const QString &after);
    void report(const QString &message) const;

    BackendApp &m_source;
    BackendApp &m_target;
    Progress m_progress;
    QHash<QString, QString> m_targetUrls; // by object path
};

} // namespace vantora
