#pragma once

#include "const/form_card.h"

#include <QVBoxLayout>

class QPainter;

namespace vantora {

// A fixed-size box with a rounded dark-blue outline; its content goes in contentLayout().
class CustomMessagesContainer : public FormCard
{
    Q_OBJECT

public:
    explicit CustomMessagesContainer(int width, int height, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_content; }

    // The same frame for lists that paint their cards: the dark-blue outline with
    // corners of radius 20 around `rect`, nothing filled.
    static void paintFrame(QPainter &painter, const QRectF &rect);

private:
    QVBoxLayout *m_content = nullptr;
};

} // namespace vantora
