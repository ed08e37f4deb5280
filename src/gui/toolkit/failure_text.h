#pragma once

#include <QString>

#include <exception>

namespace vantora {

// The text a screen shows for a failure: the message of the backend's error, or what
// any other exception says. Every failure a screen reports goes through here.
//   try { ... } catch (const std::exception &error) { show(failureText(error)); }
QString failureText(const std::exception &failure);
// The same for a failure carried by a QFuture (std::current_exception() in a catch).
QString failureText(const std::exception_ptr &failure);

} // namespace vantora
