#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// Paints a search result: the kind's heading above the first result of each kind, then
// the title in dark blue and the detail in grey below it; the current row on a light
// blue background.
class SearchResultsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 52;
    static constexpr int SectionHeight = 30;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vantora
