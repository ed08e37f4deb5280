#pragma once

#include <QWidget>

class QComboBox;

namespace vantora {

class CustomButton;

// The roster's header: the responsible teacher in the middle, the payment filter at the right.
class StudentsListHeader : public QWidget
{
    Q_OBJECT

public:
    explicit StudentsListHeader(const QStringList &filterValues, QWidget *parent = nullptr);

    // An empty label shows the invitation to choose a teacher.
    void setTeacherLabel(const QString &label);
    void setFilter(const QString &filter);

    CustomButton *teacherButton() const { return m_teacher; }
    QComboBox *filterBox() const { return m_filter; }

Q_SIGNALS:
    void teacherPressed();
    void filterChosen(const QString &filter);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeFilterBox(const QStringList &filterValues);
    void placeFilter();

    CustomButton *m_teacher = nullptr;
    QComboBox *m_filter = nullptr;
    QWidget *m_filterFrame = nullptr;
};

} // namespace vantora
