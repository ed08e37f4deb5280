/*
 * Installs the bar's horizontal layout and fixed height, then fills the whole widget with one
 * colour on each paint.
 */
#include "const/title_bar.h"

#include "toolkit/palette.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vantora {

TitleBar::TitleBar(QWidget *parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(64);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), palette::mediumBlue());
}

} // namespace vantora
