#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// Paints a student row as a white rounded card with a soft shadow: the name at the
// left, the group note at the right. Rows are of one height, with a gap between cards.
class AllStudentsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 56;
    static constexpr int cardGap = 40;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The card's area inside a row's rectangle.
    static QRect cardRect(const QRect &rowRect);
};

} // namespace vantora
