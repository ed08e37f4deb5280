#pragma once

#include <QStyledItemDelegate>

namespace vantora {

// The painter of a CardListView: one card per row, with or without buttons painted
// on it. A subclass paints; where the cards are not the whole row less a gap below, it
// says where they lie (cardRect, sizeHint). Cards that carry buttons declare them, and
// the list presses them on click, from the keyboard and through assistive technology,
// and tells the painter which one is hovered, held down or focused:
//   class TeacherCards : public CardListDelegate {
//       int actionCount() const override { return 2; }
//       QRect actionRect(const QRect &card, int action) const override { ... }
//       QString actionName(const QModelIndex &index, int action) const override { return "Edit " + ...; }
//       void paint(...) const override { ... actionState(option, index, Delete).hovered ... }
//   };
// The owner of cards of one height sets the height whenever the window changes and
// then lays its list out again:
//   if (m_cards->setCardHeight(windowHeightFraction(this, 0.34)))
//       m_list->doItemsLayout();
class CardListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Lists of cards leave 30 pixels between them.
    static constexpr int DefaultGap = 30;
    // No button: the card itself.
    static constexpr int NoAction = -1;

    struct ActionState
    {
        bool hovered = false;
        bool down = false;
        // The keyboard is on it while the list has the focus.
        bool focused = false;
        bool enabled = true;
    };

    explicit CardListDelegate(QObject *parent = nullptr, int cardGap = DefaultGap);

    // True when the height changed: the list's cached row size is then out of date.
    bool setCardHeight(int height);
    int cardHeight() const { return m_cardHeight; }
    // The space between two cards.
    int cardGap() const { return m_cardGap; }

    // The card inside a row's rectangle: all of it but the gap below, unless a subclass
    // lays its cards out otherwise.
    virtual QRect cardRect(const QRect &row, const QModelIndex &index) const;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The buttons every card carries (none unless overridden), in the order they lie
    // on the card from top left to bottom right, which is the order Tab visits them.
    virtual int actionCount() const { return 0; }
    // Where button `action` lies on a card drawn in `card`.
    virtual QRect actionRect(const QRect &card, int action) const;
    // What the button does and to whom, as assistive technology says it: "Add Lea".
    virtual QString actionName(const QModelIndex &index, int action) const;
    // Whether the button of this card can be pressed now; one that cannot is painted
    // so, skipped by the keyboard and ignored by clicks.
    virtual bool isActionEnabled(const QModelIndex &index, int action) const;
    // The button that a press of the card itself stands for (Enter on the card, the
    // card's accessible "Press"): the first, unless overridden. With NoAction a card
    // does nothing when pressed and is a keyboard stop of its own before its buttons,
    // for cards whose buttons must not be pressed by a key meant for the card.
    virtual int cardAction() const;

    // The button under `position` in a row drawn in `row`, or NoAction.
    int actionAt(const QRect &row, const QModelIndex &index, const QPoint &position) const;

protected:
    static ActionState actionState(const QStyleOptionViewItem &option, const QModelIndex &index, int action);
    // True while the keyboard is on this card and on none of its own buttons.
    static bool cardFocused(const QStyleOptionViewItem &option, const QModelIndex &index);
    // A light shade over the card under the mouse pointer or with the keyboard focus.
    static void paintHighlight(QPainter &painter, const QStyleOptionViewItem &option, const QRect &card);

private:
    int m_cardGap;
    int m_cardHeight = 100;
};

} // namespace vantora
