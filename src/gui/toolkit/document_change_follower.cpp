/*
 * Gathers change notices for a collection and hands them on in batches. take() adds each notice to
 * m_ids or raises m_unknown and starts a single-shot timer; settle() empties both and calls one of
 * the page's two callbacks.
 */
#include "toolkit/document_change_follower.h"

#include "core/services/firebase_connect.h"
#include "toolkit/change_follower.h"

#include <utility>

namespace vantora {

DocumentChangeFollower::DocumentChangeFollower(QObject *page, const QString &collection,
                                               std::function<void(const QStringList &)> patch,
                                               std::function<void()> reread,
                                               std::function<void(const QString &)> failed)
    : QObject(page), m_patch(std::move(patch)), m_reread(std::move(reread))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(ChangeSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &DocumentChangeFollower::settle);
    DocumentChanges *changes = FirebaseConnect().watchDocuments(this, collection);
    connect(changes, &DocumentChanges::changed, this, &DocumentChangeFollower::take);
    if (failed)
        connect(changes, &DocumentChanges::failed, this, std::move(failed));
}

void DocumentChangeFollower::take(const ChangedDocuments &changes)
{
    // Identifiers collect in a set, so a document changed three times before the timer fires is
    // read again once.
    if (changes.unknown)
        m_unknown = true;
    else
        m_ids.unite(QSet<QString>(changes.ids.cbegin(), changes.ids.cend()));
    // Started once per burst, not restarted: a steady stream of changes is still followed.
    if (!m_settle.isActive())
        m_settle.start();
}

void DocumentChangeFollower::settle()
{
    // Both are cleared before a callback runs, so the next batch starts empty. One unknown change
    // outweighs the identifiers gathered, as rereading everything covers them.
    const QSet<QString> ids = std::exchange(m_ids, {});
    if (std::exchange(m_unknown, false))
        m_reread();
    else if (!ids.isEmpty())
        m_patch(ids.values());
}

} // namespace vantora
