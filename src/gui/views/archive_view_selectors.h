#pragma once

#include "core/model/group_model.h"
#include "core/model/session_model.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

class QComboBox;

namespace vantora {

class CustomButton;
class LoadStateView;

// The archive's row of five controls: the past session, the level, the sub-level, the
// group of those three, and "Search". The group list is read once session, level and
// sub-level are all chosen; a change of any of them resets the group choice to "Group".
// Each group item stands for its group, so that two groups of the same name can both
// be chosen.
class ArchiveViewSelectors : public QWidget
{
    Q_OBJECT

public:
    explicit ArchiveViewSelectors(QWidget *parent = nullptr);

    static const QStringList &levels();
    static const QStringList &sublevels();

    // The chosen session's identifier, level, sub-level and group's identifier; empty
    // while not chosen.
    QString sessionId() const { return m_sessionId; }
    QString level() const { return m_level; }
    QString sublevel() const { return m_sublevel; }
    QString groupId() const { return m_groupId; }

    // Reads the past sessions (again), keeping the choice when it is still listed.
    void readSessions();

    QComboBox *sessionBox() const { return m_sessionBox; }
    QComboBox *levelBox() const { return m_levelBox; }
    QComboBox *sublevelBox() const { return m_sublevelBox; }
    QComboBox *groupBox() const { return m_groupBox; }
    LoadStateView *sessionState() const { return m_sessionState; }
    LoadStateView *groupState() const { return m_groupState; }
    CustomButton *searchButton() const { return m_search; }

Q_SIGNALS:
    // Any choice changed, the reset of the group included.
    void selectionChanged();
    void searchPressed();

private:
    QComboBox *addBox(const QString &name, const QString &placeholder);
    LoadStateView *addState(QComboBox *box, const QString &name);
    void showSessions(const QList<SessionModel> &sessions);
    void resetGroup();
    void showGroups(const QList<GroupModel> &groups);
    void applySizes();

    QComboBox *m_sessionBox;
    QComboBox *m_levelBox;
    QComboBox *m_sublevelBox;
    QComboBox *m_groupBox;
    LoadStateView *m_sessionState;
    LoadStateView *m_groupState;
    CustomButton *m_search;
    QString m_sessionId;
    QString m_level;
    QString m_sublevel;
    QString m_groupId;
    LatestAnswer m_sessionReads;
    LatestAnswer m_groupReads;
};

} // namespace vantora
