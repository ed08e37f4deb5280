/*
 * Provides a fixed-size outlined card with an inner column layout for its content.
 */
#include "const/custom_messages_container.h"

#include <QBoxLayout>

namespace vantora {
namespace {

constexpr qreal outlineRadius = 20;
constexpr int contentMargin = 12;

} // namespace

CustomMessagesContainer::CustomMessagesContainer(int width, int height, QWidget *parent)
    : FormCard(parent)
    , m_content(new QVBoxLayout(this))
{
    setRadius(outlineRadius);
    setFill(Qt::transparent);
    setFixedSize(width, height);
    m_content->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
}

void CustomMessagesContainer::paintFrame(QPainter &painter, const QRectF &rect)
{
    // Uses the constructor's radius and transparent fill, so a frame painted without a widget
    // matches the real card; change both together.
    FormCard::paintOutline(painter, rect, outlineRadius, Qt::transparent);
}

} // namespace vantora
