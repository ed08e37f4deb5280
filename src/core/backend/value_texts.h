#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vantora {

// The value with each text in it, at any depth of lists and maps, replaced by what change
// returns for it; a text it returns nullopt for stays as it is. Used to move picture URLs
// from one storage folder or backend to another.
QVariant withTextsChanged(const QVariant &value, const std::function<std::optional<QString>(const QString &)> &change);

} // namespace vantora
