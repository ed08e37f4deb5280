/*
 * Decides whether a key event counts as a plain press of Enter.
 */
#include "toolkit/enter_key.h"

#include <QKeyEvent>

namespace vantora {

bool isEnterKey(const QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that one is masked out before the test;
    // Ctrl+Enter still has a modifier left and is refused. Ignoring repeats keeps a held key from
    // pressing again and again.
    return enter && !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace vantora
