#pragma once

#include "core/model/teacher_model.h"
#include "core/services/teacher_deletion.h"
#include "toolkit/card_list_view.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

namespace vantora {

class LoadStateView;
class ManagingTeachersDelegate;
class ManagingTeachersModel;

// The view behind "Manage teachers": every stored teacher as a painted card in the order
// read, with the edit form behind the pencil and the deletion of a teacher after a
// confirmation. The list is read whenever the view is made, after each deletion and
// when the edit form above it has closed.
class ManagingTeachers : public QWidget
{
    Q_OBJECT

public:
    explicit ManagingTeachers(QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    CardListView *list() const { return m_list; }
    ManagingTeachersDelegate *delegate() const { return m_delegate; }
    const QList<TeacherModel> &teachers() const;

    // The pencil of card `row`: the edit form for that teacher.
    void editTeacher(int row);
    // "Delete" of card `row`: the confirmation, whose "Yes" deletes.
    void confirmDeletion(int row);

    // What the view says after a deletion besides the list read anew, if anything.
    static QString deletionNote(const TeacherDeletion &outcome);

private:
    void read();
    void showTeachers(const QList<TeacherModel> &teachers);
    void pressCardAction(int row, int action);
    void deleteTeacher(const TeacherModel &teacher, QWidget *confirmation);
    void readAgainWhenUncovered();
    void applySizes();

    LoadStateView *m_state;
    CardListView *m_list;
    ManagingTeachersModel *m_model;
    ManagingTeachersDelegate *m_delegate;
    LatestAnswer m_reads;
    bool m_deleting = false;
    // Set while the edit form is open above the view.
    bool m_readWhenUncovered = false;
};

} // namespace vantora
