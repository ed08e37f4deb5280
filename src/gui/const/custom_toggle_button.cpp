/*
 * Paints a pill with two buttons on it and shows which one is active. A press on either button
 * only emits toggled(); m_toggled changes when setToggled() is called, which recolours both halves
 * through applyState(). The inactive button has a transparent background, so that the pill painted
 * here shows through it.
 */
#include "const/custom_toggle_button.h"

#include "const/custom_button.h"
#include "toolkit/palette.h"

#include <QBoxLayout>
#include <QPainter>

namespace vantora {
namespace {

constexpr qreal pillRadius = 30;

} // namespace

CustomToggleButton::CustomToggleButton(const QString &firstTitle, const QString &secondTitle,
                                       QWidget *parent)
    : QWidget(parent)
    , m_first(new CustomButton(firstTitle, this))
    , m_second(new CustomButton(secondTitle, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_first->setObjectName(QStringLiteral("toggleFirst"));
    m_second->setObjectName(QStringLiteral("toggleSecond"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_first, 0, Qt::AlignVCenter);
    row->addWidget(m_second, 0, Qt::AlignVCenter);
    row->addStretch(1);
    for (CustomButton *button : {m_first, m_second}) {
        button->setBorderWidth(0);
        // Both buttons forward the same signal, so pressing the half that is already active is
        // reported too.
        connect(button, &CustomButton::clicked, this, &CustomToggleButton::toggled);
    }
    // The two buttons take 300 of the 320 pixels, and the stretches split the other 20 into 10 at
    // each end.
    setMetrics(320, 60, 150, 44);
    applyState();
}

void CustomToggleButton::setTitles(const QString &firstTitle, const QString &secondTitle)
{
    m_first->setText(firstTitle);
    m_second->setText(secondTitle);
}

void CustomToggleButton::setFontSize(qreal pointSize)
{
    m_first->setFontSize(pointSize);
    m_second->setFontSize(pointSize);
}

void CustomToggleButton::setMetrics(int pillWidth, int pillHeight, int buttonWidth, int buttonHeight)
{
    setFixedSize(pillWidth, pillHeight);
    for (CustomButton *button : {m_first, m_second}) {
        button->setFixedSize(buttonWidth, buttonHeight);
        button->setRadius(buttonHeight / 2.0);
    }
}

void CustomToggleButton::setToggled(bool toggled)
{
    m_toggled = toggled;
    applyState();
}

void CustomToggleButton::applyState()
{
    setActive(m_first, !m_toggled);
    setActive(m_second, m_toggled);
}

void CustomToggleButton::setActive(CustomButton *button, bool active)
{
    button->setBackgroundColor(active ? QColor(Qt::white) : QColor(Qt::transparent));
    button->setTextColor(active ? palette::darkBlue() : QColor(Qt::white));
    // Colour alone tells a screen reader nothing, so the active half is also described in words.
    button->setAccessibleDescription(active ? tr("Selected") : QString());
}

void CustomToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::darkBlue());
    // A height of 60 gives 30 and one of 40 gives 20, while a taller pill stays at 30.
    const qreal radius = qMin(pillRadius, height() / 2.0);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace vantora
