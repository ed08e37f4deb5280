#pragma once

#include "core/services/firebase_connect.h"
#include "toolkit/card_list_view.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QWidget>

namespace vantora {

class ArchiveViewSelectors;
class ArchiveViewStudentsModel;
class CustomButton;
class LabelValueCardDelegate;
class LoadStateView;

// The archive: the user picks a past session, a level, a sub-level and one of the
// groups they had, and "Search" lists the students who were in that group with their
// parent's name and phone number. Until the first search the page offers "End
// Session", which ends the current term without opening a new one.
class ArchiveView : public QWidget
{
    Q_OBJECT

public:
    explicit ArchiveView(QWidget *parent = nullptr);

    ArchiveViewSelectors *selectors() const { return m_selectors; }
    bool searched() const { return m_searched; }
    LoadStateView *studentsState() const { return m_students; }
    CardListView *studentList() const { return m_list; }
    ArchiveViewStudentsModel *studentsModel() const { return m_model; }

    // "Search": from now on the students follow the choices.
    void search();
    // "End Session": asks first.
    void confirmEndSession();

private:
    void readStudents();
    void showStudents(const QList<ArchiveStudent> &students);
    void endSession();
    void showEnded(int ended);
    void applySizes();

    ArchiveViewSelectors *m_selectors;
    CustomButton *m_endSession;
    LoadStateView *m_students;
    ArchiveViewStudentsModel *m_model;
    LabelValueCardDelegate *m_cards;
    CardListView *m_list;
    QPointer<QWidget> m_confirmation;
    LatestAnswer m_studentReads;
    bool m_searched = false;
    bool m_ending = false;
};

} // namespace vantora
