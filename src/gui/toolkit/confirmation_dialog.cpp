/*
 * Builds a fixed-width card from a title, a scrolling text and a right-aligned row of the caller's
 * buttons. The constructor gives the text all the height it needs; the static show() then limits
 * it to a share of the host's height and pushes the dialog on the navigator. The buttons' clicks
 * are not connected here, so what they do, closing included, is up to the caller.
 */
#include "toolkit/confirmation_dialog.h"

#include "toolkit/dialog_pieces.h"
#include "toolkit/navigator.h"
#include "toolkit/scrim_overlay.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kPadding = 24;
// The fixed width lets setTextRoom work out the height of the wrapped text before any layout has
// run.
constexpr int kWidth = 420;
// The text scrolls once the dialog would take more than this share of the window.
constexpr double kTextHeightFraction = 0.5;
} // namespace

ConfirmationDialog::ConfirmationDialog(const QString &title, const QString &text,
                                       const QList<QAbstractButton *> &buttons, QWidget *parent,
                                       QAbstractButton *destructive)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confirmationDialog"));
    setAccessibleName(title);
    setFixedWidth(kWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(16);

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("confirmationTitle"));
    titleLabel->setWordWrap(true);
    titleLabel->setFont(dialogTitleFont(titleLabel->font()));
    layout->addWidget(titleLabel);

    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_text = new QLabel(text);
    m_text->setObjectName(QStringLiteral("confirmationText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("confirmationScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_text);
    // Needs both m_text and m_scroll. With practically no limit, the area becomes as high as the
    // text, so nothing scrolls yet.
    setTextRoom(QWIDGETSIZE_MAX);
    layout->addWidget(m_scroll);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    for (QAbstractButton *button : buttons) {
        // From here the dialog owns the buttons and deletes them with itself, so callers must not
        // use their pointers after that.
        button->setParent(this);
        row->addWidget(button);
    }
    layout->addLayout(row);
    if (destructive)
        startOnSafeChoice(this, buttons, {destructive});
}

// This static function hides QWidget::show() by name: through a ConfirmationDialog pointer, the
// plain one must be called as QWidget::show().
ConfirmationDialog *ConfirmationDialog::show(Navigator &navigator, const QString &title, const QString &text,
                                             const QList<QAbstractButton *> &buttons, bool dismissOnScrimClick,
                                             QAbstractButton *destructive)
{
    auto *dialog = new ConfirmationDialog(title, text, buttons, nullptr, destructive);
    // Done before the push, so that the dialog already has its final height when it is laid out.
    // Without a host the text keeps its full height.
    if (navigator.host())
        dialog->setTextRoom(windowHeightFraction(navigator.host(), kTextHeightFraction));
    navigator.pushDialog(dialog, dismissOnScrimClick);
    return dialog;
}

void ConfirmationDialog::setTextRoom(int height)
{
    // The text has 420 - 2 * 24 = 372 pixels across.
    const int wanted = m_text->heightForWidth(kWidth - 2 * kPadding);
    // A text that needs 600 pixels gets 400 when the room is 400 and scrolls; one that needs 80
    // gets 80. The lower bound of 1 keeps the area valid for an empty text or a room of 0 or less.
    m_scroll->setFixedHeight(qBound(1, wanted, qMax(1, height)));
}

void ConfirmationDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, QRectF(rect()));
}

} // namespace vantora
