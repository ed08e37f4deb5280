#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;

namespace vantora {

// Puts a Material icon at the right end of a button, inside its outline, as the forward
// buttons of the forms show an arrow:
//   addTrailingIcon(save, QStringLiteral("arrow_forward"), palette::darkBlue());
// Clicks on the icon reach the button.
void addTrailingIcon(QAbstractButton *button, const QString &iconName, const QColor &color, int size = 24);

} // namespace vantora
