#pragma once

#include <QWidget>

namespace vantora {

class CustomText;

// "Label value" on one line in dark blue; the value is elided when space runs out.
class CustomInformationDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit CustomInformationDisplay(const QString &label = {}, const QString &value = {},
                                      QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const;

    void setValue(const QString &value);
    QString value() const;

    void setFontSize(qreal pointSize);

    CustomText *labelText() const { return m_label; }
    CustomText *valueText() const { return m_value; }

private:
    CustomText *m_label = nullptr;
    CustomText *m_value = nullptr;
};

} // namespace vantora
