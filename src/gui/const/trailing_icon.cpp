/*
 * Lays a pixmap label over a button by means of a layout installed on the button itself, so the
 * button must not have a layout yet.
 */
#include "const/trailing_icon.h"

#include "toolkit/material_icon.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>

namespace vantora {

void addTrailingIcon(QAbstractButton *button, const QString &iconName, const QColor &color, int size)
{
    auto *icon = new QLabel(button);
    // Taken from the button's present name, so name the button first.
    icon->setObjectName(button->objectName() + QStringLiteral("Icon"));
    icon->setPixmap(materialIconPixmap(iconName, size, color));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 12, 0);
    row->addStretch(1);
    row->addWidget(icon);
}

} // namespace vantora
