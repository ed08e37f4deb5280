/*
 * Draws an arc that turns and changes length for as long as the widget is shown. One endless
 * animation runs from 0 to 1, and each step stores the value in m_phase and asks for a repaint;
 * paintEvent derives both the angle and the length of the arc from that single number. Show and
 * hide events start and stop the animation, so a hidden indicator causes no repaints. Creating the
 * first indicator also registers the factory that describes these widgets to screen readers.
 */
#include "toolkit/circular_progress_indicator.h"

#include "toolkit/palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace vantora {

namespace {
constexpr int kTurnMilliseconds = 1400;
constexpr qreal kShortestArc = 20.0;
constexpr qreal kLongestArc = 270.0;

// Screen readers should hear a busy indicator, not an anonymous widget.
QAccessibleInterface *indicatorAccessible(const QString &className, QObject *object)
{
    // The null pointer hands the object on to Qt's other factories. The widget check is what makes
    // the cast below valid.
    if (className != QLatin1String("vantora::CircularProgressIndicator") || !object
        || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ProgressBar);
}

void installAccessibleFactoryOnce()
{
    // The initializer of a static local runs once, so later indicators don't register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(indicatorAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

CircularProgressIndicator::CircularProgressIndicator(QWidget *parent)
    : QWidget(parent), m_turn(new QVariantAnimation(this)), m_color(palette::darkBlue())
{
    installAccessibleFactoryOnce();
    setObjectName(QStringLiteral("circularProgressIndicator"));
    setAccessibleName(tr("Loading"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The end values must be floating point: the animation interpolates in their type, and
    // integers would leave no steps between 0 and 1.
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(1.0);
    m_turn->setDuration(kTurnMilliseconds);
    // -1 repeats until stop() is called.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toReal();
        update();
    });
}

void CircularProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor CircularProgressIndicator::color() const
{
    return m_color;
}

void CircularProgressIndicator::setStrokeWidth(qreal width)
{
    m_strokeWidth = width;
    update();
}

bool CircularProgressIndicator::isSpinning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

QSize CircularProgressIndicator::sizeHint() const
{
    return {36, 36};
}

void CircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the circle's line, so half the stroke lies outside it. At 36 by 36
    // with a stroke of 4 the circle is 32 wide and its outer edge just touches the widget's.
    const qreal side = qMin(width(), height()) - m_strokeWidth;
    QRectF circle(0, 0, side, side);
    circle.moveCenter(QRectF(rect()).center());
    // The arc grows and shrinks while the whole figure turns.
    const qreal breathing = (1.0 - std::cos(m_phase * 2.0 * std::numbers::pi)) / 2.0;
    // Phase 0 gives 20 degrees, 0.25 gives 145 and 0.5 gives 270; then the arc shrinks back to 20
    // at phase 1, so a new loop starts without a jump.
    const qreal span = kShortestArc + (kLongestArc - kShortestArc) * breathing;
    // Two whole clockwise turns per loop. The factor must stay a multiple of 360, or the arc would
    // jump when the phase returns from 1 to 0.
    const qreal start = -m_phase * 720.0;
    painter.setPen(QPen(m_color, m_strokeWidth, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, and negative values run clockwise.
    painter.drawArc(circle, qRound(start * 16), qRound(-span * 16));
}

void CircularProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starting from the stopped state begins again at phase 0, the shortest arc.
    m_turn->start();
}

void CircularProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

} // namespace vantora
