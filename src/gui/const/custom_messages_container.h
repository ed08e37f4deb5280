#pragma once

#include "const/form_card.h"

#include <QVBoxLayout>


namespace vantora {

// A fixed-size box with a rounded dark-blue outline; its content goes in contentLayout().
class CustomMessagesContainer : public FormCard
{
    Q_OBJECT

public:
    explicit CustomMessagesContainer(int width, int height, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_content; }

private:
    QVBoxLayout *m_content = nullptr;
};

} // namespace vantora
