/*
 * Stacks a label on a text field and gives both their shared look. The field name passed in
 * becomes the field's object name and, with a suffix, the label's, while the label text also goes
 * into the field's accessible label. Owners set the size through setFieldSize(), which keeps the
 * two equally wide.
 */
#include "const/labelled_field.h"

#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "toolkit/palette.h"

#include <QVBoxLayout>

namespace vantora {

LabelledField::LabelledField(const QString &label, const QString &fieldName, QWidget *parent,
                             const QString &accessibleDetail)
    : QWidget(parent), m_label(new CustomText(label, this)), m_field(new CustomTextFormField(QString(), this))
{
    // A field called "nameField" gets a label called "nameFieldLabel", so the two can be found
    // separately.
    m_label->setObjectName(fieldName + QStringLiteral("Label"));
    m_label->setFontSize(16);
    m_label->setFontWeight(QFont::Bold);
    m_label->setColor(palette::darkBlue());
    m_label->setOverflow(CustomText::Overflow::Visible);

    m_field->setObjectName(fieldName);
    m_field->setAccessibleLabel(accessibleDetail.isEmpty() ? label : label + QStringLiteral(", ") + accessibleDetail);
    m_field->setFontSize(18);
    m_field->setBackgroundColor(Qt::white);
    m_field->setHintColor(Qt::gray);
    m_field->setRadius(15);
    m_field->setBorderColor(palette::darkBlue());
    m_field->setBorderWidth(1);
    m_field->setTextColor(palette::darkBlue());
    m_field->setLeftInset(10);
    m_field->setMaxLines(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_label);
    column->addWidget(m_field);
}

QString LabelledField::text() const
{
    return m_field->text();
}

// The height is that of the text field alone: at 250 by 56 the whole widget is taller, by the
// label and the 4 pixels between them.
void LabelledField::setFieldSize(int width, int height)
{
    m_field->setFieldWidth(width);
    m_field->setFieldHeight(height);
    m_label->setFixedWidth(width);
    // The form's layout keeps the old size hint unless told.
    layout()->invalidate();
    updateGeometry();
}

} // namespace vantora
