/*
 * Builds one row of controls over a student and a group, and turns what the user picks into
 * signals carrying identifiers. It holds no plan of its own: show() reads the plan passed in,
 * stores the two identifiers and sets each box from it, and the lambdas connected in the
 * constructor send those identifiers back with the item's data. The item data is therefore the
 * link between both directions, written when the lists are filled and looked up with findData().
 * The lists must be filled before an index is looked up, which is why show() starts with the
 * revision check.
 */
#include "views/next_term_view_editor.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "toolkit/drop_down.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "views/next_term_view_labels.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace vantora {

namespace {
constexpr int kControlHeight = 40;
constexpr qreal kTitleSize = 14;

// The order here is the order in the box. Proposal::Elsewhere is left out on purpose of the lookup
// in show(): findData() then gives -1 and the box falls back to its placeholder.
const QList<QPair<NextTermPlan::Proposal, QString>> &proposals()
{
    static const QList<QPair<NextTermPlan::Proposal, QString>> choices{
        {NextTermPlan::Proposal::MoveUp, QStringLiteral("Move up with the group")},
        {NextTermPlan::Proposal::Stay, QStringLiteral("Stay at this sub-level")},
        {NextTermPlan::Proposal::Leave, QStringLiteral("Leave the school")},
    };
    return choices;
}
} // namespace

NextTermViewEditor::NextTermViewEditor(QWidget *parent)
    : QWidget(parent)
    , m_studentTitle(new CustomText(QString(), this))
    , m_groupTitle(new CustomText(QString(), this))
    , m_proposal(addBox(QStringLiteral("proposalSelector"), QStringLiteral("Proposal")))
    , m_move(addBox(QStringLiteral("moveSelector"), QStringLiteral("Next term's group")))
    , m_teacher(addBox(QStringLiteral("teacherSelector"), QStringLiteral("Teacher")))
    , m_merge(addBox(QStringLiteral("mergeSelector"), QStringLiteral("Merge into")))
    , m_mergeButton(CustomButton::outlined(QStringLiteral("Merge"), palette::darkBlue(), QSize(110, kControlHeight),
                                           QFont::DemiBold, this))
{
    setObjectName(QStringLiteral("nextTermEditor"));
    m_studentTitle->setObjectName(QStringLiteral("editedStudent"));
    m_groupTitle->setObjectName(QStringLiteral("editedGroup"));
    m_mergeButton->setObjectName(QStringLiteral("mergeButton"));
    m_mergeButton->setFontSize(15);
    for (CustomText *title : {m_studentTitle, m_groupTitle}) {
        title->setFontSize(kTitleSize);
        title->setFontWeight(QFont::DemiBold);
        title->setColor(palette::darkBlue());
    }
    // The enum is stored as an int, and the lambda below casts it back, so both sides must keep
    // the same type.
    for (const auto &[proposal, text] : proposals())
        m_proposal->addItem(text, int(proposal));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 8, 20, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->addWidget(m_studentTitle, 0, 0, 1, 2);
    grid->addWidget(m_groupTitle, 0, 2, 1, 3);
    grid->addWidget(m_proposal, 1, 0);
    grid->addWidget(m_move, 1, 1);
    grid->addWidget(m_teacher, 1, 2);
    grid->addWidget(m_merge, 1, 3);
    grid->addWidget(m_mergeButton, 1, 4);
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);

    // activated comes only from a choice by the user, not from setCurrentIndex(), so show() can
    // set the boxes without reporting a choice nobody made.
    connect(m_proposal, &QComboBox::activated, this, [this](int index) {
        Q_EMIT proposalChosen(m_studentId, NextTermPlan::Proposal(m_proposal->itemData(index).toInt()));
    });
    connect(m_move, &QComboBox::activated, this,
            [this](int index) { Q_EMIT moveChosen(m_studentId, m_move->itemData(index).toString()); });
    // The "No teacher" item carries an empty identifier, so choosing it reports teacherChosen with
    // an empty teacher.
    connect(m_teacher, &QComboBox::activated, this,
            [this](int index) { Q_EMIT teacherChosen(m_groupId, m_teacher->itemData(index).toString()); });
    // Choosing a group to merge into reports nothing yet; it only arms the button, and the click
    // sends the signal.
    connect(m_merge, &QComboBox::activated, this, [this] { m_mergeButton->setEnabled(m_merge->currentIndex() >= 0); });
    connect(m_mergeButton, &QAbstractButton::clicked, this, [this] {
        if (m_merge->currentIndex() >= 0)
            Q_EMIT mergeChosen(m_groupId, m_merge->currentData().toString());
    });
}

// The label serves twice: as the accessible name, and as the placeholder seen while the box has no
// current item (index -1). Runs from the constructor's initialiser list, so it may use only the
// QWidget base, not members set later.
DropDown *NextTermViewEditor::addBox(const QString &name, const QString &label)
{
    auto *box = new DropDown(this);
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->setPlaceholderText(label);
    box->setFont(textFont(13));
    box->setFixedHeight(kControlHeight);
    box->setMinimumWidth(120);
    return box;
}

// Both group boxes get the same items, so a group has the same row in each. Signals are blocked
// because clearing and refilling can move the current index.
void NextTermViewEditor::fillLists(const NextTermPlan &plan)
{
    for (DropDown *box : {m_move, m_merge}) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const NextTermPlan::Group &group : plan.groups())
            box->addItem(NextTermViewLabels::groupTitle(group), group.id);
    }
    const QSignalBlocker quiet(m_teacher);
    m_teacher->clear();
    m_teacher->addItem(QStringLiteral("No teacher"), QString());
    for (const TeacherModel &teacher : plan.preview().teachers)
        m_teacher->addItem(NextTermViewLabels::teacherName(plan, teacher.id.value_or(QString())),
                           teacher.id.value_or(QString()));
}

// m_revision starts at -1, so a first call with any other revision fills the lists. With the same
// revision only the selections, titles and enabled states are set again.
void NextTermViewEditor::show(const NextTermPlan &plan, int revision, const QString &studentId,
                              const QString &groupId)
{
    if (revision != m_revision) {
        m_revision = revision;
        // Refilling makes new items, all enabled, so there is no earlier group left to enable
        // again.
        m_unmergeable.clear();
        fillLists(plan);
    }
    // An identifier the plan doesn't know is dropped to empty, the same as no choice; the signals
    // then never carry an identifier that was unknown at the last show().
    m_studentId = plan.student(studentId) ? studentId : QString();
    m_groupId = plan.group(groupId) ? groupId : QString();

    const bool hasStudent = !m_studentId.isEmpty();
    if (hasStudent) {
        const GroupModel *from = plan.currentGroupOf(m_studentId);
        m_studentTitle->setText(QStringLiteral("Student: %1, %2")
                                    .arg(NextTermViewLabels::studentName(*plan.student(m_studentId)),
                                         from ? NextTermViewLabels::groupTitle(*from) : QString()));
    } else {
        m_studentTitle->setText(QStringLiteral("Student: choose one in a list"));
    }
    {
        const QSignalBlocker quiet(m_proposal);
        // A student moved into another group has none of the three.
        m_proposal->setCurrentIndex(hasStudent ? m_proposal->findData(int(plan.proposalOf(m_studentId))) : -1);
        // Seen only at index -1. With a student chosen that means the proposal is not in the list;
        // without one it is the plain label.
        m_proposal->setPlaceholderText(hasStudent ? QStringLiteral("Moved to another group")
                                                  : QStringLiteral("Proposal"));
    }
    {
        const QSignalBlocker quiet(m_move);
        // A target that is not among the listed groups gives -1, which the placeholder below words
        // as leaving the school.
        m_move->setCurrentIndex(hasStudent ? m_move->findData(plan.targetOf(m_studentId)) : -1);
        m_move->setPlaceholderText(hasStudent ? QStringLiteral("Leaves the school")
                                              : QStringLiteral("Next term's group"));
    }
    m_proposal->setEnabled(hasStudent);
    m_move->setEnabled(hasStudent);

    const NextTermPlan::Group *group = plan.group(m_groupId);
    m_groupTitle->setText(group ? QStringLiteral("Group: %1").arg(NextTermViewLabels::groupTitle(*group))
                                : QStringLiteral("Group: choose one in a list"));
    {
        const QSignalBlocker quiet(m_teacher);
        // A group with an empty teacher identifier matches the first item, "No teacher", while no
        // group at all gives -1 and the placeholder.
        m_teacher->setCurrentIndex(group ? m_teacher->findData(group->teacher) : -1);
    }
    {
        // A group is not merged into itself.
        const QSignalBlocker quiet(m_merge);
        // The merge choice is dropped on every call, which goes with the button being disabled at
        // the end: a merge needs a fresh choice each time.
        m_merge->setCurrentIndex(-1);
        auto *items = qobject_cast<QStandardItemModel *>(m_merge->model());
        // Disabling an item leaves it in the list but not selectable, so rows keep their places.
        // An empty or unlisted identifier gives row -1 and changes nothing, as does a model of
        // another type, for which the cast gives null.
        const auto enable = [&](const QString &id, bool enabled) {
            const int row = id.isEmpty() ? -1 : m_merge->findData(id);
            if (items && row >= 0)
                items->item(row)->setEnabled(enabled);
        };
        // Enable the earlier group before disabling the new one. When the same group is shown
        // twice both identifiers are equal, and the other order would leave it selectable.
        enable(m_unmergeable, true);
        enable(m_groupId, false);
        m_unmergeable = m_groupId;
    }
    m_teacher->setEnabled(group != nullptr);
    m_merge->setEnabled(group != nullptr);
    m_mergeButton->setEnabled(false);
}

} // namespace vantora
