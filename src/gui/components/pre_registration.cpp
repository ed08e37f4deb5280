/*
 * Adds two painted buttons to the label and value card drawn by the base class. They are not
 * widgets: actionRect() says where each lies, isActionEnabled() whether it answers, and paint()
 * draws from both, so geometry, behaviour and appearance stay in agreement.
 */
#include "components/pre_registration.h"

#include "const/custom_button.h"
#include "toolkit/palette.h"
#include "views/pre_registration_view_model.h"

#include <QPainter>

namespace vantora {

namespace {
constexpr int kButtonSpacing = 12;
} // namespace

PreRegistration::PreRegistration(const QWidget *surface, QObject *parent)
    : LabelValueCardDelegate(surface, 0.45, 150, 30, parent)
{
    // Reserves the last column at exactly the width of the buttons that actionRect() puts there.
    setActionColumnWidth(ButtonWidth);
}

QString PreRegistration::actionText(int action)
{
    return action == Add ? QStringLiteral("Add") : QStringLiteral("Reject");
}

QRect PreRegistration::actionRect(const QRect &card, int action) const
{
    // The two buttons, one under the other, centred in the height of the last column.
    const QRect column = actionColumn(card);
    // In a column 150 high the free space is 150 - 70 - 12 = 68, so "Add" starts at 34 and
    // "Reject" at 34 + 47 = 81. The action's number is the multiplier, so the order of the enum is
    // the order on the card.
    const int top = column.top() + (column.height() - 2 * ButtonHeight - kButtonSpacing) / 2;
    return QRect(column.left(), top + action * (ButtonHeight + kButtonSpacing), ButtonWidth, ButtonHeight);
}

// The student's name tells apart buttons that carry the same caption on every card.
QString PreRegistration::actionName(const QModelIndex &index, int action) const
{
    return actionText(action) + QLatin1Char(' ')
           + index.data(PreRegistrationViewModel::StudentRole).toString();
}

// A write in progress blocks both actions. Otherwise "Reject" is available, even for a student who
// cannot be admitted.
bool PreRegistration::isActionEnabled(const QModelIndex &index, int action) const
{
    if (index.data(PreRegistrationViewModel::BusyRole).toBool())
        return false;
    return action != Add || index.data(PreRegistrationViewModel::CanAdmitRole).toBool();
}

void PreRegistration::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The card comes first, as the buttons are painted over it.
    LabelValueCardDelegate::paint(painter, option, index);
    const QRect card = cardRect(option.rect, index);
    for (const int action : {Add, Reject}) {
        const ActionState state = actionState(option, index, action);
        const bool enabled = isActionEnabled(index, action);
        CustomButton::Look look = CustomButton::outlinedLook(action == Add ? palette::successGreen()
                                                                           : palette::errorRed());
        // A disabled button does not react to the pointer, so hover shading needs `enabled` too.
        look.fill = CustomButton::shadedFill(look.fill, state.down, state.hovered && enabled);
        // Keeps the half opacity of a disabled button from reaching the next button or card.
        painter->save();
        if (!enabled)
            painter->setOpacity(0.5);
        CustomButton::paintFace(*painter, actionRect(card, action), look, actionText(action), state.focused);
        painter->restore();
    }
}

} // namespace vantora
