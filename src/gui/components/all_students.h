#pragma once

#include "core/model/student_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QListView;

namespace vantora {

class AllStudentsModel;
class LiveStream;
class LoadStateView;
template<class Record>
class RecordStream;

// Every student, live, in a bottom sheet. Picking one puts the student into the
// roster's group, keeps the group left in the student's history and closes the sheet.
class AllStudents : public QWidget
{
    Q_OBJECT

public:
    using FailureReport = std::function<void(const QString &message)>;

    // `rosterArgument` is {group identifier, session identifier}. The move is written
    // after the sheet has closed; a failure of that write goes to `reportWriteFailure`,
    // called only while `failureContext` (which outlives the sheet) still exists.
    AllStudents(const QVariant &rosterArgument, QObject *failureContext, FailureReport reportWriteFailure,
                QWidget *parent = nullptr);

    QString groupId() const { return m_groupId; }
    QListView *list() const { return m_list; }
    AllStudentsModel *model() const { return m_model; }

    // Moves the student shown in `row` into the group.
    void pickRow(int row);

private:
    void showStudents();
    void closeSheet();
    void applySizes();

    QString m_groupId;
    QPointer<QObject> m_failureContext;
    FailureReport m_reportWriteFailure;
    RecordStream<StudentModel> *m_stream = nullptr;
    AllStudentsModel *m_model = nullptr;
    LoadStateView *m_state = nullptr;
    QWidget *m_listBox = nullptr;
    QListView *m_list = nullptr;
    // A pick waits for the student's record; further picks wait for it too.
    bool m_picking = false;
};

} // namespace vantora
