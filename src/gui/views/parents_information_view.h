#pragma once

#include "core/services/firebase_connect.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QWidget>

namespace vantora {

class CustomButton;
class CustomInformationDisplay;
class FamilyAccountPanel;
class IconButton;
class LoadStateView;
class SessionPaymentDialog;

// The parents of the student whose pages are open with all their children, the way to
// edit them, and the one place where a payment of the student is recorded for the
// current session. Follows changes to the family made anywhere.
class ParentsInformationView : public QWidget
{
    Q_OBJECT

public:
    explicit ParentsInformationView(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }
    // The parent last read; every field absent until then.
    const ParentModel &parentRecord() const { return m_parent; }
    LoadStateView *state() const { return m_state; }
    // The family's account; none for a student without a parent.
    FamilyAccountPanel *account() const { return m_account; }

    // The label and value of each line, in the order shown.
    static QList<QPair<QString, QString>> rows(const ParentModel &parent);

    void openEditParent();
    // "Pay Session": the payment dialog.
    void openPaymentDialog();
    // "Pay" in the dialog.
    void pay();

private:
    QWidget *buildDetails();
    // Quietly: what is shown stays until the answer replaces it.
    void readParent(bool quiet = false);
    void showParent(const Family &family);
    void paymentFailed(const QString &message);
    void closePaymentDialog();

    StudentModel m_student;
    ParentModel m_parent;
    LoadStateView *m_state;
    QList<CustomInformationDisplay *> m_rows;
    CustomInformationDisplay *m_children = nullptr;
    FamilyAccountPanel *m_account = nullptr;
    IconButton *m_edit = nullptr;
    CustomButton *m_paySession = nullptr;
    QPointer<SessionPaymentDialog> m_dialog;
    LatestAnswer m_reads;
    bool m_paying = false;
};

} // namespace vantora
