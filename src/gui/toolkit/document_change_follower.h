#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace vantora {

struct ChangedDocuments;

// Keeps a long list in step with one collection of the store by the documents changed:
// after a change (written here, by another program or by another machine) it calls
// `patch` with the identifiers of the documents to read again, a burst of changes
// counting as one. When the store cannot name them all it calls `reread` instead, and the
// page reads everything again. When the store cannot be read it calls `failed` with why,
// if given, so that the page can say it may be out of date; the next change after that
// is "unknown". Owned by the page; stops with it.
//   new DocumentChangeFollower(this, PaymentModel::collection(),
//                              [this](const QStringList &ids) { patch(ids); }, [this] { reread(); });
class DocumentChangeFollower : public QObject
{
    Q_OBJECT

public:
    DocumentChangeFollower(QObject *page, const QString &collection, std::function<void(const QStringList &)> patch,
                           std::function<void()> reread, std::function<void(const QString &)> failed = {});

private:
    void take(const ChangedDocuments &changes);
    void settle();

    QTimer m_settle;
    QSet<QString> m_ids;
    bool m_unknown = false;
    std::function<void(const QStringList &)> m_patch;
    std::function<void()> m_reread;
};

} // namespace vantora
