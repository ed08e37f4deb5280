#pragma once

#include "const/label_value_card_delegate.h"

namespace vantora {

// The card of one pre-registration in the page's list: 45 % of the window wide and
// 150 pixels high, centred, with a rounded outline; the bold labels "Student:",
// "Parent:" and "Birth Date:" beside their values, and in a last column "Add" and
// "Reject", one under the other. One that cannot be added says why, and its "Add"
// cannot be pressed; neither can be while a write for the card is on its way. Cards
// are 30 pixels apart.
class PreRegistration : public LabelValueCardDelegate
{
    Q_OBJECT

public:
    enum Action { Add, Reject };
    static constexpr int ButtonWidth = 110;
    static constexpr int ButtonHeight = 35;

    // `surface` is a widget in the window whose width the cards follow.
    explicit PreRegistration(const QWidget *surface, QObject *parent = nullptr);

    // The caption painted on the button.
    static QString actionText(int action);

    int actionCount() const override { return 2; }
    QRect actionRect(const QRect &card, int action) const override;
    // "Add Lea", "Reject Lea".
    QString actionName(const QModelIndex &index, int action) const override;
    bool isActionEnabled(const QModelIndex &index, int action) const override;
    // Enter on the card neither adds nor rejects: the card is a keyboard stop of its own.
    int cardAction() const override { return NoAction; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vantora
