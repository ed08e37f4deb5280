#pragma once

#include "toolkit/failure_text.h"
#include "toolkit/latest_answer.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>

#include <optional>
#include <type_traits>

namespace vantora {

// Coming back to a screen after backend work. Once `future` has ended, calls on the UI
// thread either onValue(result) (onValue() for QFuture<void>) or onFailure(text), where
// text is failureText() of the failure, and only while `screen` still exists:
//   whenFinished(FirebaseConnect().getGroup(id), this,
//                [this](const GroupModel &group) { showGroup(group); },
//                [this](const QString &message) { m_state->showError(message); });
// The handlers may capture `this`: they never run once the screen is gone. With a
// ticket of a LatestAnswer, only the answer to the latest request is delivered.
//
// Why not future.then(this, ...).onFailed(this, ...): Qt 6.4 asserts when a
// continuation's context object dies before the future ends, and when an unrun
// continuation with a failure handler is dropped at exit. One continuation in the
// application's context, looking at the whole finished future, avoids both.
template<class T, class OnValue, class OnFailure>
void whenFinished(QFuture<T> future, QObject *screen, OnValue onValue, OnFailure onFailure)
{
    future.then(QCoreApplication::instance(),
                [screen = QPointer<QObject>(screen), onValue = std::move(onValue),
                 onFailure = std::move(onFailure)](QFuture<T> finished) mutable {
                    if (!screen)
                        return;
                    using Outcome = std::conditional_t<std::is_void_v<T>, bool, T>;
                    std::optional<Outcome> outcome;
                    QString failure;
                    // Only the future's own failure is caught; the handlers run outside.
                    try {
                        if constexpr (std::is_void_v<T>) {
                            // The future has ended: this only rethrows its failure.
                            finished.waitForFinished();
                            outcome = true;
                        } else {
                            outcome.emplace(finished.result());
                        }
                    } catch (...) {
                        failure = failureText(std::current_exception());
                    }
                    if (!outcome)
                        onFailure(failure);
                    else if constexpr (std::is_void_v<T>)
                        onValue();
                    else
                        onValue(*outcome);
                });
}

template<class T, class OnValue, class OnFailure>
void whenFinished(QFuture<T> future, QObject *screen, LatestAnswer::Ticket ticket, OnValue onValue,
                  OnFailure onFailure)
{
    // The ticket is looked at only while the screen, which owns its LatestAnswer, lives.
    if constexpr (std::is_void_v<T>) {
        whenFinished(
            std::move(future), screen,
            [ticket, onValue = std::move(onValue)]() mutable {
                if (ticket.isLatest())
                    onValue();
            },
            [ticket, onFailure = std::move(onFailure)](const QString &message) mutable {
                if (ticket.isLatest())
                    onFailure(message);
            });
    } else {
        whenFinished(
            std::move(future), screen,
            [ticket, onValue = std::move(onValue)](const T &value) mutable {
                if (ticket.isLatest())
                    onValue(value);
            },
            [ticket, onFailure = std::move(onFailure)](const QString &message) mutable {
                if (ticket.isLatest())
                    onFailure(message);
            });
    }
}

} // namespace vantora
