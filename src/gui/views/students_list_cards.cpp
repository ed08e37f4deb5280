#include "views/students_list_cards.h"

#include "const/custom_text.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/palette.h"
#include "views/student_card.h"

#include <QApplication>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
enum Page { Loading, Failed, Cards };
constexpr int kCardGap = 30;
} // namespace

StudentsListCards::StudentsListCards(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("studentCards"));
    m_pages = new QStackedLayout(this);

    auto *loading = new QWidget(this);
    auto *indicator = new CircularProgressIndicator(loading);
    indicator->setObjectName(QStringLiteral("paymentsProgress"));
    indicator->setColor(palette::darkBlue());
    (new QVBoxLayout(loading))->addWidget(indicator, 0, Qt::AlignCenter);
    m_pages->insertWidget(Loading, loading);

    auto *error = new CustomText(QStringLiteral("Error"), this);
    error->setObjectName(QStringLiteral("paymentsError"));
    error->setColor(palette::darkBlue());
    error->setFontSize(18);
    error->setTextAlign(Qt::AlignCenter);
    m_pages->insertWidget(Failed, error);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("studentCardsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_column = new QWidget(m_scroll);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setSpacing(kCardGap);
    m_columnLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_scroll->setWidget(m_column);
    m_pages->insertWidget(Cards, m_scroll);
    m_pages->setCurrentIndex(Loading);
}

void StudentsListCards::showLoading()
{
    m_pages->setCurrentIndex(Loading);
}

void StudentsListCards::showError()
{
    m_pages->setCurrentIndex(Failed);
}

void StudentsListCards::showCards(const QList<StudentCard *> &cards)
{
    // A redraw replaces the cards; keep the keyboard on the same position.
    const QList<StudentCard *> before = this->cards();
    const int focusedIndex = before.indexOf(qobject_cast<StudentCard *>(QApplication::focusWidget()));
    clearCards();
    for (StudentCard *card : cards) {
        card->setParent(m_column);
        m_columnLayout->addWidget(card, 0, Qt::AlignHCenter);
        card->show();
    }
    m_pages->setCurrentIndex(Cards);
    if (focusedIndex >= 0 && !cards.isEmpty())
        cards.value(qMin(focusedIndex, cards.size() - 1))->setFocus(Qt::OtherFocusReason);
}

QList<StudentCard *> StudentsListCards::cards() const
{
    QList<StudentCard *> shown;
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        if (auto *card = qobject_cast<StudentCard *>(m_columnLayout->itemAt(i)->widget()))
            shown.append(card);
    }
    return shown;
}

void StudentsListCards::clearCards()
{
    while (QLayoutItem *item = m_columnLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace vantora
