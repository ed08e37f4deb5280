/*
 * Looks up widgets on the navigator's top route and acts on them by object name or by visible
 * text. Every lookup starts from top(), so widgets of covered routes are not found. The acting
 * methods do nothing when the lookup fails, which leaves it to the caller's own check to notice a
 * missed click.
 */
#include "tour_context.h"

#include "const/custom_text_form_field.h"

namespace vantora {

QWidget *TourContext::top() const
{
    const Route *route = navigator()->top();
    return route ? route->widget.data() : nullptr;
}

QString TourContext::topName() const
{
    QWidget *widget = top();
    return widget ? widget->objectName() : QString();
}

QWidget *TourContext::find(const QString &objectName) const
{
    QWidget *root = top();
    if (!root)
        return nullptr;
    // Several widgets may share an object name, so hidden ones are passed over and the first
    // visible one wins.
    for (QWidget *widget : root->findChildren<QWidget *>(objectName))
        if (widget->isVisible())
            return widget;
    return nullptr;
}

QAbstractButton *TourContext::buttonWithText(const QString &text) const
{
    QWidget *root = top();
    if (!root)
        return nullptr;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

void TourContext::click(const QString &objectName) const
{
    if (auto *button = qobject_cast<QAbstractButton *>(find(objectName)))
        button->click();
}

void TourContext::clickText(const QString &text) const
{
    if (QAbstractButton *button = buttonWithText(text))
        button->click();
}

void TourContext::type(const QString &fieldObjectName, const QString &text) const
{
    if (auto *field = qobject_cast<CustomTextFormField *>(find(fieldObjectName)))
        field->setText(text);
}

} // namespace vantora
