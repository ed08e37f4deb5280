#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// One payment of the payments view: a card 40 % of the window wide and 150 pixels
// high with the student's first name, the date and the amount, followed by a gap of
// 30. Nothing is painted while the student is being read; a failed read shows
// "Error: " and why.
class PaymentCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CardHeight = 150;
    static constexpr int Gap = 30;
    static constexpr int RowHeight = CardHeight + Gap;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the card of a row drawn in `row` lies, for a window `windowWidth` wide.
    static QRect cardRect(const QRect &row, int windowWidth);

private:
    void paintCard(QPainter *painter, const QRect &card, const QModelIndex &index, bool focused) const;
};

} // namespace vantora
