/*
 * Lays out the form for writing a message: a parent selector, a text field, a failure line and a
 * send button. It sends nothing itself but passes choices, edits and presses on as its own
 * signals. Its owner answers through setSending() and showFailure().
 */
#include "views/event_messages_view_message_dialog.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"
#include "toolkit/window_size_follower.h"
#include "views/event_messages_view_parent_selector.h"
#include "window_metrics.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kMessageLines = 3;
} // namespace

EventMessagesViewMessageDialog::EventMessagesViewMessageDialog(const std::optional<ParentModel> &chosen,
                                                               const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_selector(new EventMessagesViewParentSelector(chosen, this))
    , m_message(new CustomTextFormField(QStringLiteral("Message"), this))
    , m_failure(new CustomText(QString(), this))
    , m_send(CustomButton::filled(QStringLiteral("Send"), palette::darkBlue(), QSize(120, 50), QFont::Normal, this))
{
    setObjectName(QStringLiteral("sendMessageDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);

    auto *heading = new CustomText(QStringLiteral("Send a New Message"), this);
    heading->setObjectName(QStringLiteral("sendMessageHeading"));
    heading->setFontSize(20);
    heading->setFontWeight(QFont::DemiBold);
    heading->setColor(palette::darkBlue());
    column->addWidget(heading);
    column->addWidget(m_selector);

    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setFontSize(14);
    m_message->setRadius(10);
    m_message->setBorderColor(palette::darkBlue());
    m_message->setMaxLength(messageLimit);
    m_message->setMaxLines(kMessageLines);
    // Filled in before textChanged is connected below, so restoring a draft is not reported as an
    // edit.
    m_message->setText(text);
    column->addWidget(m_message);

    m_failure->setObjectName(QStringLiteral("sendMessageFailure"));
    m_failure->setFontSize(12);
    m_failure->setColor(palette::errorRed());
    m_failure->setOverflow(CustomText::Overflow::Visible);
    // Hidden until showFailure(), so that the column leaves no room for an empty line.
    m_failure->hide();
    column->addWidget(m_failure);

    m_send->setObjectName(QStringLiteral("sendButton"));
    column->addWidget(m_send, 0, Qt::AlignHCenter);

    connect(m_selector, &EventMessagesViewParentSelector::parentChosen, this,
            &EventMessagesViewMessageDialog::parentChosen);
    connect(m_message, &CustomTextFormField::textChanged, this, &EventMessagesViewMessageDialog::textEdited);
    connect(m_send, &QAbstractButton::clicked, this, &EventMessagesViewMessageDialog::sendPressed);
    new WindowSizeFollower(this, [this] { applySizes(); });
}

// Disabling the button prevents a second press during a send. Starting a send also hides the last
// failure, while ending one leaves the failure line as it is.
void EventMessagesViewMessageDialog::setSending(bool sending)
{
    m_send->setEnabled(!sending);
    if (sending)
        m_failure->hide();
}

void EventMessagesViewMessageDialog::showFailure(const QString &failure)
{
    m_failure->setText(QStringLiteral("Error: ") + failure);
    m_failure->show();
}

// The selector, field and failure line share one width, which keeps their edges aligned. In a
// window 1500 pixels wide that is about 600, to which the layout adds margins of 24 on each side.
void EventMessagesViewMessageDialog::applySizes()
{
    const int width = windowWidthFraction(this, 0.4);
    m_selector->setSelectorWidth(width);
    m_message->setFieldWidth(width);
    m_message->setFieldHeight(windowHeightFraction(this, 0.2));
    m_failure->setFixedWidth(width);
}

// A plain QWidget subclass gets no surface of its own here, so it is painted by hand; Qt draws the
// child widgets on top afterwards.
void EventMessagesViewMessageDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
