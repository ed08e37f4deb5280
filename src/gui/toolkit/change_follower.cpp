/*
 * Turns change signals from the store into calls of reread, with a single-shot timer gathering the
 * changes that arrive close together.
 */
#include "toolkit/change_follower.h"

#include "core/services/firebase_connect.h"

namespace vantora {

ChangeFollower::ChangeFollower(QObject *page, const QStringList &collections, std::function<void()> reread)
    : ChangeFollower(page, FirebaseConnect().watchChanges(page, collections), std::move(reread))
{
}

ChangeFollower::ChangeFollower(QObject *page, CollectionChanges *changes, std::function<void()> reread)
    : QObject(page), m_reread(std::move(reread))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(ChangeSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { m_reread(); });
    // The follower takes the watcher over, so deleting the page deletes the follower and the
    // watcher with it.
    changes->setParent(this);
    // Started once per burst, not restarted: a steady stream of changes still rereads.
    connect(changes, &CollectionChanges::changed, this, [this] {
        // Changes at 0, 10 and 20 ms give one reread at about 30 ms; a change at 35 ms starts a
        // new wait.
        if (!m_settle.isActive())
            m_settle.start();
    });
}

} // namespace vantora
