/*
 * Restyles CustomButton through its setters, so painting, hover shading and the focus ring stay
 * the base's, with corners of 20 instead of 10.
 */
#include "const/custom_manage_student_container.h"

#include "toolkit/palette.h"

namespace vantora {

CustomManageStudentContainer::CustomManageStudentContainer(const QString &title, QWidget *parent)
    : CustomButton(title, parent)
{
    setBackgroundColor(Qt::transparent);
    setTextColor(palette::darkBlue());
    setBorderColor(palette::darkBlue());
    setBorderWidth(1);
    setRadius(20);
    setFontSize(18);
}

} // namespace vantora
