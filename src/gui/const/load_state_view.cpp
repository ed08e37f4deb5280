/*
 * Flips a stacked layout between a loading page, a message page and a content widget supplied by
 * the owner. Errors and the screen's own texts share the message page: both go through showText(),
 * which differs only in text, colour and whether the action may appear. m_state records what was
 * last asked for, even when the content has not been supplied yet.
 */
#include "const/load_state_view.h"

#include "const/custom_text.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/palette.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr qreal kMessageFontSize = 18;
// Room under a message's action button.
constexpr int kActionBottomMargin = 30;
} // namespace

LoadStateView::LoadStateView(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_loadingPage(new QWidget(this))
    , m_indicator(new CircularProgressIndicator(m_loadingPage))
    , m_messagePage(new QWidget(this))
    , m_messageLayout(new QVBoxLayout(m_messagePage))
    , m_message(new CustomText(QString(), m_messagePage))
    , m_errorText(QStringLiteral("Error"))
    , m_errorColor(palette::darkBlue())
    , m_messageColor(palette::darkBlue())
{
    setObjectName(QStringLiteral("loadStateView"));
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_indicator->setObjectName(QStringLiteral("progressIndicator"));
    m_indicator->setColor(palette::darkBlue());
    (new QVBoxLayout(m_loadingPage))->addWidget(m_indicator, 0, Qt::AlignCenter);
    m_pages->addWidget(m_loadingPage);

    m_message->setObjectName(QStringLiteral("stateMessage"));
    m_message->setFontSize(kMessageFontSize);
    m_message->setColor(m_messageColor);
    m_message->setTextAlign(Qt::AlignCenter);
    m_message->setOverflow(CustomText::Overflow::Visible);
    m_messageLayout->addStretch(1);
    m_messageLayout->addWidget(m_message);
    m_messageLayout->addStretch(1);
    m_pages->addWidget(m_messagePage);
    // This matches the initial value of m_state, so a new view counts as loading before any show
    // method is called.
    m_pages->setCurrentWidget(m_loadingPage);
}

// The earlier content leaves the stack at once but is deleted later, from the event loop, so a
// handler still running inside it can finish. The new widget must therefore not be the current
// one. It comes to the front only in the content state; otherwise it waits for showContent().
void LoadStateView::setContent(QWidget *content)
{
    if (m_content) {
        m_pages->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    m_pages->addWidget(content);
    if (m_state == State::Content)
        m_pages->setCurrentWidget(content);
}

void LoadStateView::setMessageAction(QWidget *action)
{
    m_action = action;
    action->setParent(m_messagePage);
    // Added after the lower stretch, the action sits at the bottom of the page while the message
    // stays centred in the space above it. It is hidden until showMessage() next runs.
    m_messageLayout->addWidget(action, 0, Qt::AlignHCenter);
    action->setVisible(false);
}

void LoadStateView::showLoading()
{
    m_state = State::Loading;
    m_pages->setCurrentWidget(m_loadingPage);
}

void LoadStateView::showContent()
{
    m_state = State::Content;
    // With no content yet, the page on screen stays, and setContent() brings the widget forward
    // when it arrives.
    if (m_content)
        m_pages->setCurrentWidget(m_content);
}

void LoadStateView::showError()
{
    showText(m_errorText, m_errorColor, false);
}

void LoadStateView::showError(const QString &failure)
{
    showText(QStringLiteral("Error: ") + failure, m_errorColor, false);
}

void LoadStateView::showMessage(const QString &text)
{
    showText(text, m_messageColor, true);
}

void LoadStateView::setErrorText(const QString &text)
{
    // The text is read when showError() runs, so a message already on screen does not change; the
    // two colour setters work the same way.
    m_errorText = text;
}

void LoadStateView::setErrorColor(const QColor &color)
{
    m_errorColor = color;
}

void LoadStateView::setMessageColor(const QColor &color)
{
    m_messageColor = color;
}

void LoadStateView::showText(const QString &text, const QColor &color, bool withAction)
{
    m_state = State::Message;
    m_message->setText(text);
    m_message->setColor(color);
    const bool actionShown = withAction && m_action;
    if (m_action)
        m_action->setVisible(actionShown);
    // The margin goes back to 0 when the action is hidden, so an error is centred in the full
    // height.
    m_messageLayout->setContentsMargins(0, 0, 0, actionShown ? kActionBottomMargin : 0);
    m_pages->setCurrentWidget(m_messagePage);
}

} // namespace vantora
