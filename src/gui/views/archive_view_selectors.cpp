/*
 * Keeps four dependent choices in step and tells the page when they change. The past sessions are
 * read at construction and again on request; levels and sub-levels are fixed lists. Choosing a
 * session, level or sub-level stores the value and calls resetGroup(), which drops the group and,
 * once all three are set, reads the matching groups for showGroups() to list. The stored strings,
 * not the boxes, are what the accessors return, so they must be updated before selectionChanged()
 * is sent. Each of the two reads has its own ticket counter, so a late answer to an older request
 * is dropped.
 */
#include "views/archive_view_selectors.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/drop_down.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace vantora {

namespace {
constexpr int kControlHeight = 48;
constexpr qreal kMessageSize = 13;
constexpr int kIndicatorSize = 26;

// "Group 1", and "Group 1 (2)" for a second group of the same name.
QStringList itemLabels(const QList<GroupModel> &groups)
{
    QStringList labels;
    // Counts the names met so far: groups named A, B, A get the labels "A", "B" and "A (2)".
    // Groups without a name are counted together under "No name".
    QHash<QString, int> seen;
    for (const GroupModel &group : groups) {
        const QString name = group.name.value_or(QStringLiteral("No name"));
        const int count = ++seen[name];
        labels.append(count == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(count));
    }
    return labels;
}
} // namespace

const QStringList &ArchiveViewSelectors::levels()
{
    // These texts are both what the user sees and what getGroupsBySession() is asked for, so
    // rewording one also changes the query.
    static const QStringList names{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                                   QStringLiteral("Flyers"), QStringLiteral("KET"), QStringLiteral("PET"),
                                   QStringLiteral("FCE"), QStringLiteral("CAE")};
    return names;
}

const QStringList &ArchiveViewSelectors::sublevels()
{
    static const QStringList names{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    return names;
}

// Members are initialised in the order the class declares them. The boxes must stay declared
// before the two states, because addState() takes a finished box as its content.
ArchiveViewSelectors::ArchiveViewSelectors(QWidget *parent)
    : QWidget(parent)
    , m_sessionBox(addBox(QStringLiteral("sessionSelector"), QStringLiteral("Session")))
    , m_levelBox(addBox(QStringLiteral("levelSelector"), QStringLiteral("Level")))
    , m_sublevelBox(addBox(QStringLiteral("sublevelSelector"), QStringLiteral("Sub-Level")))
    , m_groupBox(addBox(QStringLiteral("groupSelector"), QStringLiteral("Group")))
    , m_sessionState(addState(m_sessionBox, QStringLiteral("session")))
    , m_groupState(addState(m_groupBox, QStringLiteral("group")))
    , m_search(CustomButton::filled(QStringLiteral("Search"), palette::darkBlue(), {}, QFont::DemiBold, this))
{
    setObjectName(QStringLiteral("archiveSelectors"));
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_levelBox->addItems(levels());
    m_sublevelBox->addItems(sublevels());
    // No item is selected at first, so the placeholder shows and the box agrees with the empty
    // m_level and m_sublevel.
    for (QComboBox *box : {m_levelBox, m_sublevelBox})
        box->setCurrentIndex(-1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addStretch(1);
    // The session and group boxes sit inside their state views, so the row holds those views in
    // place of the boxes.
    for (QWidget *control : std::initializer_list<QWidget *>{m_sessionState, m_levelBox, m_sublevelBox, m_groupState,
                                                             m_search})
        row->addWidget(control);
    row->addStretch(1);

    // activated() is sent for a choice by the user, not for a change made in code, so refilling a
    // box does not come back here. It is also sent when the same item is picked again, which
    // resets and reads the groups anew.
    connect(m_sessionBox, &QComboBox::activated, this, [this](int index) {
        m_sessionId = m_sessionBox->itemData(index).toString();
        resetGroup();
    });
    connect(m_levelBox, &QComboBox::activated, this, [this](int index) {
        m_level = m_levelBox->itemText(index);
        resetGroup();
    });
    connect(m_sublevelBox, &QComboBox::activated, this, [this](int index) {
        m_sublevel = m_sublevelBox->itemText(index);
        resetGroup();
    });
    // A group is the last choice in the chain, so nothing is reset here.
    connect(m_groupBox, &QComboBox::activated, this, [this](int index) {
        m_groupId = m_groupBox->itemData(index).toString();
        Q_EMIT selectionChanged();
    });
    connect(m_search, &QAbstractButton::clicked, this, &ArchiveViewSelectors::searchPressed);
    new WindowSizeFollower(this, [this] { applySizes(); });
    // Nothing is chosen yet, so this reads no groups and only puts the group box in its disabled
    // "Empty" state.
    resetGroup();
    readSessions();
}

QComboBox *ArchiveViewSelectors::addBox(const QString &name, const QString &placeholder)
{
    auto *box = new DropDown(this);
    box->setObjectName(name);
    box->setPlaceholderText(placeholder);
    box->setAccessibleName(placeholder);
    box->setFont(textFont(14));
    return box;
}

LoadStateView *ArchiveViewSelectors::addState(QComboBox *box, const QString &name)
{
    auto *state = new LoadStateView(this);
    state->setObjectName(name + QStringLiteral("SelectorState"));
    state->message()->setObjectName(name + QStringLiteral("SelectorMessage"));
    state->message()->setFontSize(kMessageSize);
    state->indicator()->setFixedSize(kIndicatorSize, kIndicatorSize);
    state->setErrorColor(palette::errorRed());
    state->setContent(box);
    return state;
}

void ArchiveViewSelectors::readSessions()
{
    // The loading state appears only while there is nothing to show. A later read leaves the
    // present list in view until its answer arrives.
    if (m_sessionBox->count() == 0)
        m_sessionState->showLoading();
    whenFinished(
        FirebaseConnect().getOldSessions(), this, m_sessionReads.next(),
        [this](const QList<SessionModel> &sessions) { showSessions(sessions); },
        [this](const QString &) { m_sessionState->showError(); });
}

void ArchiveViewSelectors::showSessions(const QList<SessionModel> &sessions)
{
    if (sessions.isEmpty()) {
        m_sessionState->showMessage(QStringLiteral("No data"));
        return;
    }
    // Clearing and refilling moves the current index several times; the box sends no signals for
    // that until the end of the method.
    const QSignalBlocker quiet(m_sessionBox);
    m_sessionBox->clear();
    for (const SessionModel &session : sessions)
        m_sessionBox->addItem(session.startDate.value_or(QStringLiteral("No start date")),
                              session.id.value_or(QString()));
    // Sessions without an identifier carry an empty string as data, so searching for an empty
    // choice could select one of them. With nothing chosen the index is therefore -1 without a
    // search.
    const int chosen = m_sessionId.isEmpty() ? -1 : m_sessionBox->findData(m_sessionId);
    m_sessionBox->setCurrentIndex(chosen);
    m_sessionState->showContent();
    if (chosen < 0 && !m_sessionId.isEmpty()) {
        m_sessionId.clear(); // the chosen session is no longer a past one
        // Must follow the clearing of the identifier: resetGroup() tests it, and would otherwise
        // read groups for the session that is gone.
        resetGroup();
    }
}

void ArchiveViewSelectors::resetGroup()
{
    // Cleared first, so that listeners to the signal below already find groupId() empty.
    m_groupId.clear();
    {
        const QSignalBlocker quiet(m_groupBox);
        m_groupBox->clear();
    }
    // With a session and a level chosen but no sub-level, for example, no read starts and the box
    // stays disabled.
    const bool ready = !m_sessionId.isEmpty() && !m_level.isEmpty() && !m_sublevel.isEmpty();
    if (!ready) {
        m_groupReads.next(); // an answer for an earlier choice is no longer wanted
        m_groupBox->setPlaceholderText(QStringLiteral("Empty"));
        m_groupBox->setEnabled(false);
        m_groupState->showContent();
    } else {
        m_groupState->showLoading();
        whenFinished(
            FirebaseConnect().getGroupsBySession(m_sessionId, m_level, m_sublevel), this, m_groupReads.next(),
            [this](const QList<GroupModel> &groups) { showGroups(groups); },
            [this](const QString &) { m_groupState->showError(); });
    }
    // Sent in both cases, even while the groups are still being read. showGroups() sends nothing,
    // since listing groups does not choose one.
    Q_EMIT selectionChanged();
}

void ArchiveViewSelectors::showGroups(const QList<GroupModel> &groups)
{
    if (groups.isEmpty()) {
        m_groupState->showMessage(QStringLiteral("No Group"));
        return;
    }
    // The box is already empty here, because resetGroup() clears it before each read and only the
    // latest read is answered. Items are added with signals blocked, as no group is being chosen.
    const QSignalBlocker quiet(m_groupBox);
    const QStringList labels = itemLabels(groups);
    for (int i = 0; i < groups.size(); ++i)
        m_groupBox->addItem(labels.at(i), groups.at(i).id.value_or(QString()));
    m_groupBox->setPlaceholderText(QStringLiteral("Group"));
    // Matches the empty m_groupId: the user has to pick a group, even when there is just one.
    m_groupBox->setCurrentIndex(-1);
    m_groupBox->setEnabled(true);
    m_groupState->showContent();
}

void ArchiveViewSelectors::applySizes()
{
    // In a window 1200 wide each of the five controls is 156 by 48; only the width follows the
    // window.
    const QSize control(windowWidthFraction(this, 0.13), kControlHeight);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_sessionState, m_levelBox, m_sublevelBox, m_groupState,
                                                            m_search})
        widget->setFixedSize(control);
}

} // namespace vantora
