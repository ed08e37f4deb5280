#include "const/custom_messages_container.h"

#include "toolkit/palette.h"

#include <QBoxLayout>
#include <QPainter>

namespace vantora {
namespace {

constexpr qreal outlineRadius = 20;
constexpr int contentMargin = 12;

} // namespace

CustomMessagesContainer::CustomMessagesContainer(int width, int height, QWidget *parent)
    : QFrame(parent)
    , m_content(new QVBoxLayout(this))
{
    setFrameShape(QFrame::NoFrame);
    setFixedSize(width, height);
    m_content->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
}

void CustomMessagesContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter, rect());
}

void CustomMessagesContainer::paintFrame(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::darkBlue(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), outlineRadius, outlineRadius);
    painter.restore();
}

} // namespace vantora
