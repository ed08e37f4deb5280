#pragma once

#include <QStringList>
#include <QWidget>

namespace vantora {

class CustomButton;
class CustomTextFormField;

// "Add a New Mark": the four skill scores and an observation. The texts belong to the
// page that opens the dialog, so they survive closing and reopening it.
class GradesViewMarkDialog : public QWidget
{
    Q_OBJECT

public:
    enum Field { Reading, Writing, Listening, Speaking, Observation, FieldCount };

    static const QStringList &hints();
    static constexpr int observationLimit = 250;

    explicit GradesViewMarkDialog(const QStringList &texts, QWidget *parent = nullptr);

    CustomTextFormField *field(Field field) const { return m_fields.at(field); }
    CustomButton *addMarkButton() const { return m_addMark; }

Q_SIGNALS:
    void textEdited(int field, const QString &text);
    void addMarkPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<CustomTextFormField *> m_fields;
    CustomButton *m_addMark = nullptr;
};

} // namespace vantora
