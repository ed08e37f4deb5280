/*
 * Shows one centred column in three states: a progress indicator alone, a title with text, or all
 * of them together. The constructor builds the widgets once, and the show methods then change
 * visibility and wording, so they can be called repeatedly and in any order.
 */
#include "screens/message_screen.h"

#include "const/custom_text.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/palette.h"

#include <QVBoxLayout>

namespace vantora {

MessageScreen::MessageScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("messageScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(80, 40, 80, 40);
    column->addStretch(1);
    m_progress = new CircularProgressIndicator(this);
    m_progress->setFixedSize(70, 70);
    column->addWidget(m_progress, 0, Qt::AlignCenter);
    m_title = new CustomText(QString(), this);
    m_title->setObjectName(QStringLiteral("messageTitle"));
    m_title->setFontSize(24);
    m_title->setFontWeight(QFont::DemiBold);
    m_title->setColor(palette::darkBlue());
    m_title->setTextAlign(Qt::AlignCenter);
    column->addWidget(m_title);
    m_text = new CustomText(QString(), this);
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setFontSize(16);
    m_text->setColor(palette::darkBlue());
    m_text->setTextAlign(Qt::AlignCenter);
    m_text->setOverflow(CustomText::Overflow::Visible); // the whole reason, over several lines
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(m_text);
    column->addStretch(1);
    // Comes last because it uses all three widgets.
    showProgress();
}

void MessageScreen::showProgress()
{
    m_progress->show();
    m_title->hide();
    m_text->hide();
}

void MessageScreen::showMessage(const QString &title, const QString &text)
{
    m_progress->hide();
    m_title->setText(title);
    m_text->setText(text);
    m_title->show();
    m_text->show();
    // The text is selectable by keyboard, so with the focus here it can be selected and copied
    // without the mouse.
    m_text->setFocus();
}

void MessageScreen::showWaiting(const QString &title, const QString &text)
{
    // showMessage() hides the indicator, so it has to run before show().
    showMessage(title, text);
    m_progress->show();
}

QString MessageScreen::messageText() const
{
    return m_text->text();
}

} // namespace vantora
