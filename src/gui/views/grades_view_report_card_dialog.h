#pragma once

#include "core/model/session_model.h"

#include <QWidget>

namespace vantora {

class CustomButton;
class DropDown;
class LoadStateView;

// "Report card": the term to make the student's report card for, the current term
// first, then the earlier terms the student has marks in.
class GradesViewReportCardDialog : public QWidget
{
    Q_OBJECT

public:
    explicit GradesViewReportCardDialog(const QString &studentId, QWidget *parent = nullptr);

    DropDown *terms() const { return m_terms; }
    CustomButton *makeButton() const { return m_make; }
    // "9/14/2026 – 1/29/2027 (current term)".
    static QString termLabel(const SessionModel &term);

Q_SIGNALS:
    void makePressed(const QString &sessionId);
    void cancelPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showTerms(const QList<SessionModel> &terms);

    LoadStateView *m_state;
    DropDown *m_terms;
    CustomButton *m_make;
    QList<SessionModel> m_sessions;
};

} // namespace vantora
