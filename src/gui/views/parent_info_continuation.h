#pragma once

#include "core/backend/backend_error.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>

#include <optional>
#include <type_traits>

namespace vantora {

// Once `future` has ended, calls onValue(screen, result) (onValue(screen) for a void
// future) or onError(screen, message) on the UI thread, and only while `screen` still
// exists. Qt 6.4 asserts when a continuation's context object dies before the future
// ends, and again when an unrun continuation that has a failure handler chained to it
// is dropped at exit. A single continuation in the application's context that looks
// at the whole future avoids both.
template<class T, class Screen, class OnValue, class OnError>
void whenFinished(QFuture<T> future, Screen *screen, OnValue onValue, OnError onError)
{
    future.then(QCoreApplication::instance(),
                [self = QPointer<Screen>(screen), onValue = std::move(onValue),
                 onError = std::move(onError)](QFuture<T> finished) {
                    if (!self)
                        return;
                    QString failure;
                    // Only the future's own failure is reported; the handlers run outside.
                    using Outcome = std::conditional_t<std::is_void_v<T>, bool, T>;
                    std::optional<Outcome> outcome;
                    try {
                        if constexpr (std::is_void_v<T>) {
                            finished.waitForFinished();
                            outcome = true;
                        } else {
                            outcome.emplace(finished.result());
                        }
                    } catch (const BackendError &error) {
                        failure = error.message();
                    } catch (const std::exception &error) {
                        failure = QString::fromUtf8(error.what());
                    }
                    if (!outcome) {
                        onError(self.data(), failure);
                        return;
                    }
                    if constexpr (std::is_void_v<T>)
                        onValue(self.data());
                    else
                        onValue(self.data(), *outcome);
                });
}

} // namespace vantora
