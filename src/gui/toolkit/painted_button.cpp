/*
 * Sets up a focusable, hover-repainting button and adds Enter to the keys that press it, leaving
 * other keys to QAbstractButton.
 */
#include "toolkit/painted_button.h"

#include "toolkit/enter_key.h"

#include <QKeyEvent>

namespace vantora {

PaintedButton::PaintedButton(QWidget *parent) : PaintedButton(QString(), parent)
{
}

PaintedButton::PaintedButton(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void PaintedButton::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton answers Space only.
    if (isEnterKey(event)) {
        event->accept();
        // Nothing touches the button after click(), whose slots may delete it.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace vantora
