#pragma once

#include "core/model/student_model.h"
#include "core/services/firebase_connect.h"
#include "toolkit/latest_answer.h"
#include "toolkit/route_aware.h"

#include <QPointer>
#include <QSet>
#include <QWidget>


namespace vantora {

class CustomButton;
class LoadStateView;
class StudentsListCard;
class StudentsListCards;
class StudentsListHeader;
class StudentsListTeacherDialog;

// The roster of one group; the route argument is {group identifier, session identifier}.
// It reads the roster (the group's students with their parents, which of them have paid
// in the session, and the group's teacher) in one operation each time it is built and
// whenever it becomes the top route again.
class StudentsList : public QWidget, public RouteAware
{
    Q_OBJECT

public:
    explicit StudentsList(const QVariant &argument, QWidget *parent = nullptr);

    static const QStringList &filterValues();

    QString filter() const { return m_filter; }
    QString teacherLabel() const { return m_teacherLabel; }
    int chosenTeacherRow() const { return m_chosenTeacherRow; }
    bool isReloading() const { return m_reloading; }

    void routeBecameTop() override;
    void setFilter(const QString &filter);
    void selectTeacher();
    void assignStudent();
    // Shows only the progress indicator for three seconds, then reads the roster anew.
    void _reloadPage();
    void changeRoute(const StudentModel &student);
    // "Report cards for the group": a page per student, in the roster's order.
    void printReportCards();

private:
    void build();
    void rosterRead(const Roster &roster);
    void studentsFailed(const QString &message);
    void showTeacher(const TeacherModel &teacher);
    void teacherNotStored(StudentsListTeacherDialog *dialog, int previousRow, const QString &previousLabel,
                          const QString &message);
    void render();
    void renderCards();
    StudentsListCard *makeCard(int row);
    // Whether the filter shows the student of that row.
    bool isShown(int row) const;
    // The roster as the filter shows it, for export.
    Roster shownRoster() const;
    void chooseTeacher(StudentsListTeacherDialog *dialog, int row, const TeacherModel &teacher);
    QWidget *buildContent();
    CustomButton *buildAddStudentButton(QWidget *parent);
    void applySizes();

    QVariant m_argument;
    QString m_groupId;
    QString m_sessionId;
    QString m_filter;
    QString m_teacherLabel;
    int m_chosenTeacherRow = 0;
    bool m_reloading = false;
    bool m_teacherWritePending = false;

    // What the latest read brought.
    bool m_studentsRead = false;
    QString m_studentsError;
    StudentsWithParents m_students;
    GroupModel m_group;
    enum class Payments { Reading, Failed, Read } m_payments = Payments::Reading;
    QSet<QString> m_paidStudents;
    // Answers to older reads are dropped.
    LatestAnswer m_reads;

    LoadStateView *m_state = nullptr;
    StudentsListHeader *m_header = nullptr;
    QWidget *m_gap = nullptr;
    StudentsListCards *m_cards = nullptr;
};

} // namespace vantora
