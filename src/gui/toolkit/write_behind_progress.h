#pragma once

#include "toolkit/progress_handle.h"

#include <QFuture>

#include <functional>

namespace vantora {

// A write behind the progress dialog, as the edit forms save: the dialog opens and
// startWrite() starts the write; when it ends the dialog closes and onSaved() runs, or,
// when the write failed, the "Error" alert shows why and the screen keeps what was
// typed. `progress` is the screen's own handle; while it is open a second call starts
// nothing and returns false.
//   writeBehindProgress(this, m_progress, [=] { return FirebaseConnect().updateParent(id, map); },
//                       [this] { Q_EMIT saved(); });
bool writeBehindProgress(QWidget *screen, ProgressHandle &progress, const std::function<QFuture<void>()> &startWrite,
                         std::function<void()> onSaved);

} // namespace vantora
