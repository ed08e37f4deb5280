#pragma once

#include "toolkit/painted_button.h"

namespace vantora {

// One student of a roster: the student's, the parent's and the parent's number, with a
// green dot when the student has paid in the session and a red one otherwise.
class StudentsListCard : public PaintedButton
{
    Q_OBJECT

public:
    StudentsListCard(const QString &student, const QString &parent, const QString &parentNumber, bool paid,
                QWidget *parentWidget = nullptr);

    QString studentText() const { return m_student; }
    QString parentText() const { return m_parent; }
    QString parentNumberText() const { return m_parentNumber; }
    bool isPaid() const { return m_paid; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_student;
    QString m_parent;
    QString m_parentNumber;
    bool m_paid;
};

} // namespace vantora
