#pragma once

#include "toolkit/card_list_delegate.h"

namespace vantora {

// One payment of the payments view: a card 40 % of the window wide and 150 pixels
// high with the student's first name, the date and the amount, followed by a gap of
// 30. Nothing is painted while the student is being read; a failed read shows
// "Error: " and why. The cards carry no buttons.
class PaymentCardDelegate : public CardListDelegate
{
    Q_OBJECT

public:
    static constexpr int CardHeight = 150;
    static constexpr int Gap = 30;
    static constexpr int RowHeight = CardHeight + Gap;

    // `surface` is a widget in the window whose width the cards follow.
    explicit PaymentCardDelegate(const QWidget *surface, QObject *parent = nullptr);

    QRect cardRect(const QRect &row, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintCard(QPainter *painter, const QRect &card, const QModelIndex &index, bool focused) const;

    const QWidget *m_surface;
};

} // namespace vantora
