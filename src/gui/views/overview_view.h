#pragma once

#include "core/services/school_overview.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

class QListWidget;

namespace vantora {

class CustomText;
class LoadStateView;
class OverviewViewFigureTile;
class OverviewViewLevelChart;

// The school at a glance, for the current term: how many students are in its groups,
// per level and sub-level as a chart (and a table); the groups without a responsible
// teacher; the pre-registrations waiting. The store counts; the page reads again after
// any change to the students, groups, teachers, pre-registrations or terms. Each figure
// opens what is behind it: a level and sub-level its groups, a group its roster, the
// students Manage Students, the pre-registrations their section.
class OverviewView : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewView(QWidget *parent = nullptr);

    const SchoolOverview &overview() const { return m_overview; }
    OverviewViewLevelChart *levelChart() const { return m_chart; }
    QListWidget *groupsWithoutTeacher() const { return m_groups; }
    OverviewViewFigureTile *studentsTile() const { return m_students; }
    OverviewViewFigureTile *preRegistrationsTile() const { return m_preRegistrations; }
    OverviewViewFigureTile *withoutTeacherTile() const { return m_withoutTeacher; }

    void openLevel(const LevelFigure &figure);
    void openGroup(int row);
    // Selects the main shell's side-bar entry of that label.
    void openSection(const QString &label);

Q_SIGNALS:
    // After each answer is shown.
    void shown();

private:
    void read();
    void show(const SchoolOverview &overview);
    void showGroups();
    QWidget *buildContent();

    SchoolOverview m_overview;
    LatestAnswer m_reads;
    LoadStateView *m_state = nullptr;
    CustomText *m_term = nullptr;
    OverviewViewFigureTile *m_students = nullptr;
    OverviewViewFigureTile *m_withoutTeacher = nullptr;
    OverviewViewFigureTile *m_preRegistrations = nullptr;
    OverviewViewLevelChart *m_chart = nullptr;
    QListWidget *m_groups = nullptr;
    CustomText *m_noGroups = nullptr;
};

} // namespace vantora
