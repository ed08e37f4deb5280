/*
 * Shows a scrolling column of cards, a loading state or an error state, switched by one
 * LoadStateView that has the scroll area as its content. A redraw notes the focused card and the
 * scroll position, empties the column, fills it with the new cards and then restores both. The
 * column's layout is the only record of the cards on display, so reading them back means walking
 * the layout.
 */
#include "views/students_list_cards.h"

#include "const/load_state_view.h"
#include "views/students_list_card.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kCardGap = 30;
} // namespace

StudentsListCards::StudentsListCards(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("studentCards"));
    m_state = new LoadStateView(this);
    m_state->indicator()->setObjectName(QStringLiteral("paymentsProgress"));
    m_state->message()->setObjectName(QStringLiteral("paymentsError"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("studentCardsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_column = new QWidget(m_scroll);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setSpacing(kCardGap);
    m_columnLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_scroll->setWidget(m_column);
    m_state->setContent(m_scroll);
}

void StudentsListCards::showLoading()
{
    m_state->showLoading();
}

void StudentsListCards::showError()
{
    m_state->showError();
}

// The cards passed in must be new objects, since those already on display are scheduled for
// deletion by clearCards.
void StudentsListCards::showCards(const QList<StudentsListCard *> &cards)
{
    // A redraw replaces the cards; keep the keyboard on the same position.
    const QList<StudentsListCard *> before = this->cards();
    // A focus widget that is not a card, or none at all, casts to null, which is not in the list,
    // so the index is -1 and the focus is left alone below.
    const int focusedIndex = before.indexOf(qobject_cast<StudentsListCard *>(QApplication::focusWidget()));
    const int scrolled = m_scroll->verticalScrollBar()->value();
    clearCards();
    for (StudentsListCard *card : cards) {
        card->setParent(m_column);
        m_columnLayout->addWidget(card, 0, Qt::AlignHCenter);
        // setParent hides a widget, so the card is shown again explicitly.
        card->show();
    }
    m_state->showContent();
    // If the fifth card had the focus and only three remain, qMin(4, 2) moves it to the last one.
    if (focusedIndex >= 0 && !cards.isEmpty())
        cards.value(qMin(focusedIndex, cards.size() - 1))->setFocus(Qt::OtherFocusReason);
    // The same place in the list: a reread must not send the reader back to the top.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QList<StudentsListCard *> StudentsListCards::cards() const
{
    QList<StudentsListCard *> shown;
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        if (auto *card = qobject_cast<StudentsListCard *>(m_columnLayout->itemAt(i)->widget()))
            shown.append(card);
    }
    return shown;
}

void StudentsListCards::clearCards()
{
    while (QLayoutItem *item = m_columnLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion is deferred so that a card whose own signal led to this redraw can finish
            // handling it; hiding takes it off the screen at once.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item over to the caller, and deleting the item does not delete
        // its widget.
        delete item;
    }
}

} // namespace vantora
