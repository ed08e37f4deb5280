#pragma once

#include "core/services/school_overview.h"
#include "core/services/term_money.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

class QListWidget;

namespace vantora {

class CustomText;
class LoadStateView;
class OverviewViewFigureTile;
class OverviewViewLevelChart;
class OverviewViewMoneyDonut;
class OverviewViewPaymentsChart;

// The school at a glance, for the current term: how many students are in its groups,
// per level and sub-level as a chart (and a table); the groups without a responsible
// teacher; the pre-registrations waiting; the term's payments per week against the term
// before, and what was collected against what is still owed. The store counts; the page
// reads again after any change to the students, groups, teachers, pre-registrations,
// terms, payments or fees. Each figure opens what is behind it: a level and sub-level its
// groups, a group its roster, the students Manage Students, the pre-registrations their
// section, the outstanding amount the Outstanding page.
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
    OverviewViewFigureTile *outstandingTile() const { return m_outstanding; }
    const TermMoney &money() const { return m_money; }
    OverviewViewPaymentsChart *paymentsChart() const { return m_payments; }
    OverviewViewMoneyDonut *moneyDonut() const { return m_donut; }
    LoadStateView *moneyState() const { return m_moneyState; }

    void openLevel(const LevelFigure &figure);
    void openGroup(int row);
    // Selects the main shell's side-bar entry of that label.
    void openSection(const QString &label);

Q_SIGNALS:
    // After each answer is shown: the counts, then the money.
    void shown();
    void moneyShown();

private:
    void read();
    void readMoney();
    void showCounts(const SchoolOverview &overview);
    void showMoney(const TermMoney &money);
    void showGroups();
    QWidget *buildContent();
    QWidget *buildMoney(QWidget *parent);

    SchoolOverview m_overview;
    TermMoney m_money;
    LatestAnswer m_reads;
    LatestAnswer m_moneyReads;
    LoadStateView *m_state = nullptr;
    CustomText *m_term = nullptr;
    OverviewViewFigureTile *m_students = nullptr;
    OverviewViewFigureTile *m_withoutTeacher = nullptr;
    OverviewViewFigureTile *m_preRegistrations = nullptr;
    OverviewViewFigureTile *m_outstanding = nullptr;
    LoadStateView *m_moneyState = nullptr;
    OverviewViewPaymentsChart *m_payments = nullptr;
    OverviewViewMoneyDonut *m_donut = nullptr;
    CustomText *m_moneyNote = nullptr;
    OverviewViewLevelChart *m_chart = nullptr;
    QListWidget *m_groups = nullptr;
    CustomText *m_noGroups = nullptr;
};

} // namespace vantora
