/*
 * Shows and edits the fees of the current term, one amount for each level and one for the group
 * chosen. The constructor builds the fields, read() fetches the schedule and show() fills them; a
 * change to fees, groups or sessions starts read() again. For the level fields and the group field
 * the page also keeps the text it last took from the store, and comparing the two tells an
 * untouched field, which may be refreshed, from one with unsaved typing. The save methods turn
 * texts into FeeChange entries and pass them to write().
 */
#include "views/fees_view.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "toolkit/change_follower.h"
#include "toolkit/drop_down.h"
#include "toolkit/error_alert.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "toolkit/write_behind_progress.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {

// Each text is at once the caption, the key of the field and of its shown text, and the level
// passed to the schedule and into a FeeChange, so altering a spelling alters which stored fee is
// read and written. The order sets the places in the grid and the order in which saveLevelFees()
// checks the fields.
const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flyers"),       QStringLiteral("KET"),      QStringLiteral("PET"),
                          QStringLiteral("FCE"),          QStringLiteral("CAE")};

CustomText *sectionTitle(const QString &text, QWidget *parent)
{
    auto *title = new CustomText(text, parent);
    title->setFontSize(16);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());
    return title;
}

CustomTextFormField *amountField(const QString &label, QWidget *parent)
{
    auto *field = new CustomTextFormField(QStringLiteral("No fee"), parent);
    field->setAccessibleLabel(label);
    field->setMaxLines(1);
    field->setFontSize(12);
    field->setFieldHeight(40);
    field->setFieldWidth(180);
    field->setBorderColor(palette::darkBlue());
    return field;
}

// A missing part becomes empty text. All three go into one arg() call, so a "%1" inside a group's
// name is shown as it stands and not filled in.
QString groupLabel(const GroupModel &group)
{
    return QStringLiteral("%1 %2 – %3")
        .arg(group.level.value_or(QString()), group.sublevel.value_or(QString()), group.name.value_or(QString()));
}

} // namespace

// buildContent() must run before the first read(), because show() writes to the widgets it
// creates. The loading state is set only here: later reads leave the content up until their answer
// arrives.
FeesView::FeesView(QWidget *parent) : QWidget(parent), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("feesView"));
    m_state->message()->setObjectName(QStringLiteral("feesMessage"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildContent());
    m_state->setContent(scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    new ChangeFollower(this, {FeeModel::collection(), GroupModel::collection(), SessionModel::collection()},
                       [this] { read(); });
    m_state->showLoading();
    read();
}

QWidget *FeesView::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(14);
    m_heading = new CustomText(QString(), content);
    m_heading->setObjectName(QStringLiteral("feesHeading"));
    m_heading->setFontSize(20);
    m_heading->setFontWeight(QFont::Bold);
    m_heading->setColor(palette::darkBlue());
    column->addWidget(m_heading);

    column->addWidget(sectionTitle(QStringLiteral("Each level"), content));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    // Two levels share a grid row, each taking a label column and a field column. Index 3, Flyers,
    // lands in row 3 / 2 = 1, with its label in column 1 * 2 = 2 and its field in column 3.
    for (int row = 0; row < kLevels.size(); ++row) {
        const QString &level = kLevels.at(row);
        auto *label = new CustomText(level, content);
        label->setFontSize(13);
        label->setColor(palette::darkBlue());
        CustomTextFormField *field = amountField(QStringLiteral("Fee for ") + level, content);
        field->setObjectName(QStringLiteral("levelFee_") + QString(level).remove(QLatin1Char('-')));
        grid->addWidget(label, row / 2, (row % 2) * 2);
        grid->addWidget(field, row / 2, (row % 2) * 2 + 1);
        m_levelFields.insert(level, field);
    }
    column->addLayout(grid);
    auto *levelButtons = new QHBoxLayout;
    auto *saveLevels = CustomButton::filled(QStringLiteral("Save the levels' fees"), palette::darkBlue(), QSize(240, 46));
    saveLevels->setObjectName(QStringLiteral("saveLevelFeesButton"));
    connect(saveLevels, &QAbstractButton::clicked, this, &FeesView::saveLevelFees);
    m_copy = CustomButton::outlined(QStringLiteral("Copy the fees of the term before"), palette::darkBlue(), QSize(360, 46));
    m_copy->setObjectName(QStringLiteral("copyFeesButton"));
    connect(m_copy, &QAbstractButton::clicked, this, &FeesView::copyFromTermBefore);
    levelButtons->addWidget(saveLevels);
    levelButtons->addWidget(m_copy);
    levelButtons->addStretch(1);
    column->addLayout(levelButtons);

    column->addSpacing(16);
    column->addWidget(sectionTitle(QStringLiteral("A group's own fee"), content));
    auto *groupRow = new QHBoxLayout;
    m_groups = new DropDown(content);
    m_groups->setObjectName(QStringLiteral("feeGroupChoice"));
    m_groups->setAccessibleName(QStringLiteral("Group"));
    m_groups->setMinimumWidth(380);
    // Connected before m_groupField exists, which works because the box is still empty and its
    // index cannot change yet. show() blocks this signal while it refills the box, so a refresh
    // does not count as a choice.
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this] { showGroupFee(); });
    m_groupField = amountField(QStringLiteral("Fee for the group"), content);
    m_groupField->setObjectName(QStringLiteral("groupFeeField"));
    m_groupField->setHintText(QStringLiteral("The level's fee"));
    auto *saveGroup = CustomButton::filled(QStringLiteral("Save the group's fee"), palette::darkBlue(), QSize(220, 46));
    saveGroup->setObjectName(QStringLiteral("saveGroupFeeButton"));
    connect(saveGroup, &QAbstractButton::clicked, this, &FeesView::saveGroupFee);
    groupRow->addWidget(m_groups);
    groupRow->addWidget(m_groupField);
    groupRow->addWidget(saveGroup);
    groupRow->addStretch(1);
    column->addLayout(groupRow);
    auto *note = new CustomText(QStringLiteral("Leave a fee empty to remove it. A group's own fee wins over its"
                                               " level's."), content);
    note->setFontSize(11);
    note->setColor(QColor(0x5F, 0x63, 0x68));
    column->addWidget(note);
    column->addStretch(1);
    return content;
}

// The test is for presence, not value: no amount gives an empty text, while a stored fee of 0 is
// still written out.
QString FeesView::amountText(std::optional<qint64> amount) const
{
    return amount ? FirebaseConnect().money().plain(*amount) : QString();
}

void FeesView::read()
{
    whenFinished(
        FirebaseConnect().getFeeSchedule(), this, m_reads.next(), [this](const FeeSchedule &schedule) { show(schedule); },
        [this](const QString &message) { m_state->showError(message); });
}

void FeesView::show(const FeeSchedule &schedule)
{
    m_schedule = schedule;
    m_heading->setText(QStringLiteral("Fees of the term %1 – %2 (%3)")
                           .arg(schedule.term.startDate.value_or(QString()), schedule.term.endDate.value_or(QString()),
                                FirebaseConnect().money().code()));
    // The shown text is updated even where typing is kept, so a later save compares with the
    // newest stored value. With 50 shown, 60 typed and 55 now stored, the field stays at 60, the
    // shown text becomes 55 and saving sends 60. On the first call both texts are empty, so the
    // field takes the stored amount.
    for (const QString &level : kLevels) {
        CustomTextFormField *field = m_levelFields.value(level);
        const QString stored = amountText(schedule.levelFee(level));
        // What staff typed and did not save yet stays.
        if (field->text() == m_shownLevelTexts.value(level))
            field->setText(stored);
        m_shownLevelTexts.insert(level, stored);
    }
    // The choice is remembered by id, since clear() empties the box and the group may come back in
    // another row or with another label. Signals stay blocked to the end of the method; otherwise
    // refilling the box would run showGroupFee() and overwrite unsaved typing.
    const QString chosen = m_groups->currentData().toString();
    const QSignalBlocker quiet(m_groups);
    m_groups->clear();
    const Money money = FirebaseConnect().money();
    for (const GroupModel &group : schedule.groups) {
        const std::optional<qint64> own = schedule.groupFee(group.id.value_or(QString()));
        m_groups->addItem(groupLabel(group) + (own ? QStringLiteral(" · ") + money.display(*own) : QString()),
                          group.id.value_or(QString()));
    }
    // findData() gives -1 when no row holds the id, and max() turns that into row 0, the first
    // group. With no groups at all the index stays -1.
    m_groups->setCurrentIndex(std::max(0, m_groups->findData(chosen)));
    // What staff typed for the group and did not save yet stays too.
    if (m_groupField->text() == m_shownGroupText)
        showGroupFee();
    m_copy->setEnabled(schedule.hasTermBefore);
    m_state->showContent();
}

// Replaces the field's text whatever it holds, so choosing another group drops what was typed for
// the one before. Setting both texts alike marks the field as untouched for the next show().
void FeesView::showGroupFee()
{
    m_shownGroupText = amountText(m_schedule.groupFee(m_groups->currentData().toString()));
    m_groupField->setText(m_shownGroupText);
}

// Gathers the fields whose trimmed text differs from the shown one and writes them as one list. A
// single text that is not an amount ends the save before write(), so the other changes are not
// saved without it.
void FeesView::saveLevelFees()
{
    const Money money = FirebaseConnect().money();
    QList<FeeChange> changes;
    for (const QString &level : kLevels) {
        const QString text = m_levelFields.value(level)->text().trimmed();
        if (text == m_shownLevelTexts.value(level))
            continue;
        const std::optional<qint64> amount = money.parse(text);
        // An empty text is let through without an amount, because emptying a field is how its fee
        // is removed.
        if (!text.isEmpty() && !amount) {
            showErrorAlert(this, QStringLiteral("The fee for %1, \u201c%2\u201d, is not an amount.").arg(level, text));
            return;
        }
        changes.append({level, QString(), amount});
    }
    if (changes.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Nothing to save: no fee was changed."), 3000);
        return;
    }
    write(changes);
}

// The text is not compared with the shown one, so an unchanged fee is written too. Returning on an
// empty id matters because write() takes an entry with an empty groupId for a level's change.
void FeesView::saveGroupFee()
{
    const QString groupId = m_groups->currentData().toString();
    if (groupId.isEmpty())
        return;
    const QString text = m_groupField->text().trimmed();
    const std::optional<qint64> amount = FirebaseConnect().money().parse(text);
    if (!text.isEmpty() && !amount) {
        showErrorAlert(this, QStringLiteral("\u201c%1\u201d is not an amount.").arg(text));
        return;
    }
    write({{QString(), groupId, amount}});
}

void FeesView::write(const QList<FeeChange> &changes)
{
    writeBehindProgress(this, m_progress, [changes] { return FirebaseConnect().setFees(changes); },
                        [this, changes] {
                            // What was saved is what the store holds now.
                            for (const FeeChange &change : changes) {
                                // A group's change carries an empty level, for which m_levelFields
                                // has no field to read. For a level, storing the typed text as the
                                // shown one lets the next show() treat the field as untouched.
                                if (change.groupId.isEmpty())
                                    m_shownLevelTexts.insert(change.level,
                                                             m_levelFields.value(change.level)->text().trimmed());
                            }
                            SnackBar::show(this, QStringLiteral("The fees are saved."), 3000, palette::successGreen());
                        });
}

// Does not call read() itself: the copied fees reach the fields through the ChangeFollower on the
// fee collection. A count of 0 is a success as well, with its own message.
void FeesView::copyFromTermBefore()
{
    whenFinished(
        FirebaseConnect().copyPreviousFees(), this,
        [this](int copied) {
            if (copied == 0)
                SnackBar::show(this, QStringLiteral("Every level has a fee already: nothing was copied."), 4000);
            else
                SnackBar::show(this, QStringLiteral("%1 fees were copied from the term before.").arg(copied), 4000,
                               palette::successGreen());
        },
        [this](const QString &message) { showErrorAlert(this, message); });
}

} // namespace vantora
