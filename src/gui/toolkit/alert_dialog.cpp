/*
 * Builds a card with a title, a message and a row of buttons, and paints both the card and its
 * flat text buttons itself. The constructor turns each AlertButton into a DialogButton through
 * addButton(), then hands the finished list to startOnSafeChoice() along with the destructive
 * ones. show() creates the card and gives it to a navigator. A click looks that navigator up again
 * from the widget, removes the dialog's route and only then runs the caller's callback.
 */
#include "toolkit/alert_dialog.h"

#include "toolkit/dialog_pieces.h"
#include "toolkit/navigator.h"
#include "toolkit/scrim_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kButtonPaddingX = 16;
constexpr int kButtonHeight = 36;
constexpr qreal kButtonRadius = 4.0;
constexpr int kDialogPadding = 24;
constexpr int kDialogMinimumWidth = 320;
constexpr int kDialogMaximumWidth = 520;
} // namespace

DialogButton::DialogButton(const QString &text, const QColor &color, QWidget *parent)
    : PaintedButton(text, parent), m_color(color)
{
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    setFont(bold);
}

QColor DialogButton::color() const
{
    return m_color;
}

QSize DialogButton::sizeHint() const
{
    // The width follows the label in the button's own font, which the constructor has already made
    // bolder. A 50 pixel label gives 50 + 2 * 16 = 82, while a 20 pixel one gives 52 and is raised
    // to 64.
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {qMax(64, textWidth + 2 * kButtonPaddingX), kButtonHeight};
}

void DialogButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = m_color;
    // The order of the tests sets the priority: pressed beats focused, and focused beats hovered.
    // With none of them the alpha is 0, so the background shows through unchanged.
    wash.setAlphaF(isDown() ? 0.18f : hasFocus() ? 0.14f : underMouse() ? 0.08f : 0.0f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), kButtonRadius, kButtonRadius);
    QColor ink = m_color;
    if (!isEnabled())
        ink.setAlphaF(0.38f);
    painter.setPen(ink);
    // "&" marks the Alt shortcut, as on standard push buttons.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

AlertDialog::AlertDialog(const QString &title, const QString &text,
                         const QList<AlertButton> &buttons, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("alertDialog"));
    setMinimumWidth(kDialogMinimumWidth);
    setMaximumWidth(kDialogMaximumWidth);
    auto *layout = new QVBoxLayout(this);
    // The right and bottom margins are half the others, 12 instead of 24, which puts the button
    // row closer to that corner than the text is to its own.
    layout->setContentsMargins(kDialogPadding, kDialogPadding, kDialogPadding / 2, kDialogPadding / 2);
    layout->setSpacing(16);

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    titleLabel->setWordWrap(true);
    titleLabel->setFont(dialogTitleFont(titleLabel->font()));
    // A hidden label takes neither room nor spacing in the layout, so a dialog without a title
    // starts directly with its message.
    titleLabel->setVisible(!title.isEmpty());
    layout->addWidget(titleLabel);

    auto *textLabel = new QLabel(text, this);
    textLabel->setObjectName(QStringLiteral("alertText"));
    textLabel->setWordWrap(true);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textLabel->setVisible(!text.isEmpty());
    layout->addWidget(textLabel);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    QList<QAbstractButton *> destructive;
    for (const AlertButton &button : buttons) {
        addButton(button, row);
        // addButton() has just appended the new button, so the last entry of m_buttons is the one
        // made from this choice.
        if (button.destructive)
            destructive.append(m_buttons.constLast());
    }
    layout->addLayout(row);
    // This has to follow the loop, since it needs the complete list of buttons. The copy turns the
    // DialogButton pointers into a list of the base type that `destructive` also uses.
    startOnSafeChoice(this, {m_buttons.cbegin(), m_buttons.cend()}, destructive);
}

void AlertDialog::addButton(const AlertButton &choice, QHBoxLayout *row)
{
    auto *button = new DialogButton(choice.text, choice.color, this);
    button->setObjectName(QStringLiteral("alertButton_") + choice.text);
    // The lambda holds its own copy of the choice, because the caller's list may be gone by the
    // time the button is clicked.
    connect(button, &DialogButton::clicked, this, [this, choice] {
        if (choice.closesDialog) {
            // Without a navigator above the dialog nothing is removed, but the callback below
            // still runs.
            if (Navigator *navigator = Navigator::of(this))
                navigator->removeRoute(this);
        }
        // An empty std::function must not be called, so a button without a callback just closes
        // the dialog.
        if (choice.onPressed)
            choice.onPressed();
    });
    row->addWidget(button);
    m_buttons.append(button);
}

AlertDialog *AlertDialog::show(Navigator &navigator, const QString &title, const QString &text,
                               const QList<AlertButton> &buttons, bool dismissOnScrimClick)
{
    auto *dialog = new AlertDialog(title, text, buttons);
    navigator.pushDialog(dialog, dismissOnScrimClick);
    return dialog;
}

QList<DialogButton *> AlertDialog::buttons() const
{
    return m_buttons;
}

void AlertDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
