#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// One picker entry: the parents' names in black, followed by an optional gap.
class ParentPickerDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setGapBelow(int gap) { m_gapBelow = gap; }
    int gapBelow() const { return m_gapBelow; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_gapBelow = 0;
};

} // namespace vantora
