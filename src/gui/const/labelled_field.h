#pragma once

#include <QWidget>

namespace vantora {

class CustomText;
class CustomTextFormField;

// A bold dark-blue label directly above a white, dark-blue outlined text field, as the
// registration forms lay out each of their fields.
class LabelledField : public QWidget
{
    Q_OBJECT

public:
    // `fieldName` names the field for tests and automation. A screen reader names the
    // field by its label, followed by `accessibleDetail` where the label alone leaves
    // the field unclear ("Phone number, father's"): what is seen is always in what is
    // said, so that a field can be asked for by what it shows.
    LabelledField(const QString &label, const QString &fieldName, QWidget *parent = nullptr,
                  const QString &accessibleDetail = {});

    CustomTextFormField *field() const { return m_field; }
    CustomText *label() const { return m_label; }
    QString text() const;

    void setFieldSize(int width, int height);

private:
    CustomText *m_label;
    CustomTextFormField *m_field;
};

} // namespace vantora
