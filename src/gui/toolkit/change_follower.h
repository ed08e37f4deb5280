#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace vantora {

class CollectionChanges;

// How long a follower waits after a change before reading: long enough to take a batch's
// several collections as one change, short enough that a page shows another machine's
// write well within half a second.
constexpr int ChangeSettleMilliseconds = 30;

// Keeps an open page in step with the store: after any change to the collections it
// shows (written here, by another program or by another machine), it calls `reread`
// once, a burst of changes counting as one. The page reads again quietly, keeping what
// it shows until the new answer arrives. Owned by the page; stops with it.
//   new ChangeFollower(this, {StudentModel::collection(), PaymentModel::collection()},
//                      [this] { build(); });
class ChangeFollower : public QObject
{
    Q_OBJECT

public:
    ChangeFollower(QObject *page, const QStringList &collections, std::function<void()> reread);
    // The same for changes a data service watches itself (a collection known only to it).
    ChangeFollower(QObject *page, CollectionChanges *changes, std::function<void()> reread);

private:
    QTimer m_settle;
    std::function<void()> m_reread;
};

} // namespace vantora
