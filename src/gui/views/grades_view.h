#pragma once

#include "core/model/grade_model.h"
#include "core/model/student_model.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace vantora {

class GradesViewMarkDialog;
class GradesViewReportCardDialog;
class CustomButton;
class GradesContainer;
class LoadStateView;

// The marks of one student, one card each, and the dialog that records a new mark
// with the signed-in teacher, the current session and the time of entry.
class GradesView : public QWidget
{
    Q_OBJECT

public:
    explicit GradesView(const StudentModel &student, QWidget *parent = nullptr);

    const StudentModel &student() const { return m_student; }
    // The dialog's texts, kept by the page between openings: reading, writing,
    // listening, speaking, observation.
    const QStringList &markTexts() const { return m_markTexts; }

    void openAddMarkDialog();
    // "Add Mark".
    void addMark();
    // "Report card": the term to make it for, then its preview.
    void openReportCardDialog();

private:
    void readGrades();
    void showGrades(const QList<GradeModel> &grades);
    void markFailed(const QString &message);
    void applySizes();

    StudentModel m_student;
    QStringList m_markTexts;
    LoadStateView *m_state;
    QWidget *m_cards;
    QVBoxLayout *m_cardList;
    QList<GradesContainer *> m_cardWidgets;
    CustomButton *m_addMarkButton;
    CustomButton *m_reportCardButton;
    QPointer<GradesViewMarkDialog> m_dialog;
    bool m_adding = false;
    LatestAnswer m_reads;
};

} // namespace vantora
