#pragma once

#include "toolkit/card_list_delegate.h"

namespace vantora {

// Paints each card of a card list as a LabelValueCard from the row's
// LabelValueCard::LinesRole: a fraction of the window's width and a fixed height,
// centred, with a gap between cards. An optional last column is left free for the
// buttons a subclass paints there.
class LabelValueCardDelegate : public CardListDelegate
{
    Q_OBJECT

public:
    // `surface` is a widget in the window whose width the cards follow.
    LabelValueCardDelegate(const QWidget *surface, double widthFraction, int cardHeight, int cardGap,
                           QObject *parent = nullptr);

    // The width of the last column, for the card's buttons (none unless set).
    void setActionColumnWidth(int width) { m_actionWidth = width; }

    QRect cardRect(const QRect &row, const QModelIndex &index) const override;
    QRect actionColumn(const QRect &card) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QWidget *m_surface;
    double m_widthFraction;
    int m_actionWidth = 0;
};

} // namespace vantora
