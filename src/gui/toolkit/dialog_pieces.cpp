/*
 * Derives a dialog's title font from its text font and picks the button that has the focus when a
 * dialog opens.
 */
#include "toolkit/dialog_pieces.h"

#include <QAbstractButton>
#include <QWidget>

namespace vantora {

QFont dialogTitleFont(const QFont &base)
{
    QFont title = base;
    // A base of 10 points gives 13. The base must be sized in points, as pointSizeF() is -1 for a
    // font sized in pixels.
    title.setPointSizeF(base.pointSizeF() * 1.3);
    title.setWeight(QFont::DemiBold);
    return title;
}

void startOnSafeChoice(QWidget *dialog, const QList<QAbstractButton *> &buttons,
                       const QList<QAbstractButton *> &destructive)
{
    if (destructive.isEmpty())
        return;
    // The order of the list decides. If every button is destructive, no focus proxy is set.
    for (QAbstractButton *button : buttons) {
        if (!destructive.contains(button)) {
            dialog->setFocusProxy(button);
            return;
        }
    }
}

} // namespace vantora
