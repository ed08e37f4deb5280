#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// The base of a list of painted cards of one height, a fixed gap below each (QListView
// with uniform item sizes, so that thousands of rows stay cheap). The owner sets the
// height whenever the window changes and then lays its list out again:
//   if (m_cards->setCardHeight(windowHeightFraction(this, 0.34)))
//       m_list->doItemsLayout();
// A subclass paints one card in cardRect():
//   void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
//   {
//       const QRect card = cardRect(option.rect);
//       CustomMessagesContainer::paintFrame(*painter, card);
//       paintHighlight(*painter, option, card);
//       ...
//   }
class CardListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Lists of cards leave 30 pixels between them.
    static constexpr int DefaultGap = 30;

    explicit CardListDelegate(QObject *parent = nullptr, int gapBelow = DefaultGap);

    // True when the height changed: the list's cached row size is then out of date.
    bool setCardHeight(int height);
    int cardHeight() const { return m_cardHeight; }
    int gapBelow() const { return m_gapBelow; }

    // The card's part of a row's rectangle: all of it but the gap below.
    QRect cardRect(const QRect &itemRect) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // A light shade over the card under the mouse pointer or with the keyboard focus.
    static void paintHighlight(QPainter &painter, const QStyleOptionViewItem &option, const QRect &card);

private:
    int m_gapBelow;
    int m_cardHeight = 100;
};

} // namespace vantora
