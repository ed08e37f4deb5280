#pragma once

#include "const/custom_button.h"

namespace vantora {

// An outlined card with a centred title that opens what it names when pressed.
class CustomManageStudentContainer : public CustomButton
{
    Q_OBJECT

public:
    explicit CustomManageStudentContainer(const QString &title = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title) { setText(title); }
    QString title() const { return text(); }
};

} // namespace vantora
