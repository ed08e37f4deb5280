/*
 * Builds a fixed-size box around one indicator and paints the box's background; the indicator is a
 * child widget that draws itself on top.
 */
#include "toolkit/progress_dialog.h"

#include "toolkit/circular_progress_indicator.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kIndicatorSide = 70;
constexpr int kPadding = 20;
} // namespace

ProgressDialog::ProgressDialog(QWidget *parent)
    : QWidget(parent), m_indicator(new CircularProgressIndicator(this))
{
    setObjectName(QStringLiteral("progressDialog"));
    m_indicator->setFixedSize(kIndicatorSide, kIndicatorSide);
    m_indicator->setColor(palette::darkBlue());
    m_indicator->setStrokeWidth(6.0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->addWidget(m_indicator, 0, Qt::AlignCenter);
    // 70 + 2 * 20 gives a box of 110 by 110, so the indicator exactly fills the area inside the
    // margins. Both constants feed the layout and this size, which keeps them in step.
    setFixedSize(kIndicatorSide + 2 * kPadding, kIndicatorSide + 2 * kPadding);
}

CircularProgressIndicator *ProgressDialog::indicator() const
{
    return m_indicator;
}

void ProgressDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

} // namespace vantora
