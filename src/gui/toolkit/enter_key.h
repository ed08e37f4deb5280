#pragma once

class QKeyEvent;

namespace vantora {

// Return, or Enter on the keypad, without Shift, Control or Alt and not repeated: the
// key that presses whatever has the focus, as Space does. Buttons and list rows of
// the program all answer it through PaintedButton, CardListView and ListRowPresser.
bool isEnterKey(const QKeyEvent *event);

} // namespace vantora
