#pragma once

#include <QFont>
#include <QList>

class QAbstractButton;
class QWidget;

namespace vantora {

// What the program's dialogs share besides their white card (paintDialogSurface).

// The font of a dialog's title, from the font the dialog's text has.
QFont dialogTitleFont(const QFont &base);

// Makes `dialog` open with the keyboard on the first of `buttons` that is not
// destructive, when any is: Enter then changes nothing. The Navigator gives a route's
// focus to its widget's focus proxy.
void startOnSafeChoice(QWidget *dialog, const QList<QAbstractButton *> &buttons,
                       const QList<QAbstractButton *> &destructive);

} // namespace vantora
