#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// Paints each row of a long list as a LabelValueCard from the row's
// LabelValueCard::LinesRole: a card of a fraction of the window's width and a fixed
// height, centred, with a gap between cards. An optional last column is left free for
// the row's widgets (RowWidgets), which are placed there.
class RecordCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    RecordCardDelegate(double widthFraction, int cardHeight, int cardGap, QObject *parent = nullptr);

    // The width of the last column, for the row's widgets (none unless set).
    void setActionColumnWidth(int width) { m_actionWidth = width; }

    QRect cardRect(const QStyleOptionViewItem &option) const;
    QRect actionColumn(const QRect &card) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    double m_widthFraction;
    int m_cardHeight;
    int m_cardGap;
    int m_actionWidth = 0;
};

} // namespace vantora
