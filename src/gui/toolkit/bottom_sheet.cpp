/*
 * Slides a sheet up from the bottom edge of its host, driven by an animation from 0 to 1. Each
 * step stores the progress in m_risen and calls relayout(). contentGeometry() derives the sheet's
 * place from that progress, and paintSurface() fills the same rectangle, so background and content
 * stay together.
 */
#include "toolkit/bottom_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace vantora {

namespace {
constexpr int kRiseMilliseconds = 250;
constexpr qreal kCornerRadius = 16.0;
} // namespace

BottomSheet::BottomSheet(QWidget *content, QWidget *host)
    : ScrimOverlay(content, host), m_rise(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("bottomSheet"));
    m_rise->setStartValue(0.0);
    m_rise->setEndValue(1.0);
    m_rise->setDuration(kRiseMilliseconds);
    m_rise->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_rise, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_risen = value.toReal();
        relayout();
    });
}

int BottomSheet::sheetHeight() const
{
    const QWidget *sheet = content();
    if (!sheet)
        return 0;
    const int wanted = qMax(sheet->sizeHint().height(), sheet->minimumSizeHint().height());
    // A maximum height set on the content replaces the half-host limit. In a host 800 high,
    // content that wants 600 gets 400 without a maximum, and 500 with a maximum of 500.
    if (sheet->maximumHeight() < QWIDGETSIZE_MAX)
        return qBound(sheet->minimumHeight(), wanted, qMin(sheet->maximumHeight(), height()));
    return qMin(qMax(wanted, sheet->minimumHeight()), height() / 2);
}

QRect BottomSheet::contentGeometry() const
{
    const int sheet = sheetHeight();
    // Only the top edge moves and the height stays constant. For a 300 high sheet in an 800 high
    // host, top runs from 800, just out of view, through 650 at half progress to 500.
    const int top = height() - qRound(sheet * m_risen);
    return QRect(0, top, width(), sheet);
}

QVariantAnimation *BottomSheet::riseAnimation() const
{
    return m_rise;
}

void BottomSheet::showEvent(QShowEvent *event)
{
    ScrimOverlay::showEvent(event);
    // Rise once; later shows (after a page above it closes) keep it in place.
    if (!m_hasRisen) {
        m_hasRisen = true;
        m_rise->start();
    }
}

void BottomSheet::paintSurface(QPainter &painter)
{
    const QRectF sheet = contentGeometry();
    QPainterPath path;
    // The rounded shape reaches 16 pixels below the sheet and the clip cuts that part off, so only
    // the top corners look round.
    path.addRoundedRect(sheet.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(sheet);
    painter.fillPath(path, Qt::white);
    painter.restore();
}

} // namespace vantora
