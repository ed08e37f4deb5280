#include "toolkit/failure_text.h"

#include <QException>

namespace vantora {

QString failureText(const std::exception &failure)
{
    // The backend's errors carry their message as UTF-8 in what().
    return QString::fromUtf8(failure.what());
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const QUnhandledException &unhandled) {
        // QFuture wraps what is not a QException; the original says more.
        if (unhandled.exception())
            return failureText(unhandled.exception());
        return QStringLiteral("An unexpected error occurred.");
    } catch (const std::exception &error) {
        return failureText(error);
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

} // namespace vantora
