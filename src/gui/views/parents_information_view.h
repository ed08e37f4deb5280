#pragma once

#include "core/model/parent_model.h"
#include "core/model/student_model.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QWidget>

namespace vantora {

class CustomButton;
class CustomInformationDisplay;
class IconButton;
class LoadStateView;
class SessionPaymentDialog;

// The parents of the student whose pages are open, the way to edit them, and the one
// place where a payment of the student is recorded for the current session.
class ParentsInformationView : public QWidget
{
    Q_OBJECT

public:
    explicit ParentsInformationView(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }
    // The parent last read; every field absent until then.
    const ParentModel &parentRecord() const { return m_parent; }
    LoadStateView *state() const { return m_state; }

    // The label and value of each line, in the order shown.
    static QList<QPair<QString, QString>> rows(const ParentModel &parent);

    void openEditParent();
    // "Pay Session": the payment dialog.
    void openPaymentDialog();
    // "Pay" in the dialog.
    void pay();

private:
    QWidget *buildDetails();
    void readParent();
    void showParent(const ParentModel &parent);
    void paymentFailed(const QString &message);
    void closePaymentDialog();

    StudentModel m_student;
    ParentModel m_parent;
    LoadStateView *m_state;
    QList<CustomInformationDisplay *> m_rows;
    IconButton *m_edit = nullptr;
    CustomButton *m_paySession = nullptr;
    QPointer<SessionPaymentDialog> m_dialog;
    LatestAnswer m_reads;
    bool m_paying = false;
};

} // namespace vantora
