#pragma once

#include "core/services/fee_schedule.h"
#include "toolkit/latest_answer.h"
#include "toolkit/progress_handle.h"

#include <QMap>
#include <QWidget>

namespace vantora {

class CustomButton;
class CustomText;
class CustomTextFormField;
class DropDown;
class LoadStateView;

// "Fees": what the current term costs at each level, and in groups that cost otherwise.
// The levels' fees are saved together; a group's own fee one group at a time; the term
// before's fees can be copied into a term that has none. Follows changes made anywhere,
// keeping what staff typed and have not saved.
class FeesView : public QWidget
{
    Q_OBJECT

public:
    explicit FeesView(QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    CustomTextFormField *levelField(const QString &level) const { return m_levelFields.value(level); }
    DropDown *groupChoice() const { return m_groups; }
    CustomTextFormField *groupField() const { return m_groupField; }
    const FeeSchedule &schedule() const { return m_schedule; }

    void saveLevelFees();
    void saveGroupFee();
    void copyFromTermBefore();

private:
    QWidget *buildContent();
    void read();
    void show(const FeeSchedule &schedule);
    void showGroupFee();
    QString amountText(std::optional<qint64> amount) const;
    // Runs the write behind the progress dialog; the page reads again when it is done.
    void write(const QList<FeeChange> &changes);

    LoadStateView *m_state;
    CustomText *m_heading = nullptr;
    QMap<QString, CustomTextFormField *> m_levelFields;
    QMap<QString, QString> m_shownLevelTexts; // what each field showed from the store
    QString m_shownGroupText;
    DropDown *m_groups = nullptr;
    CustomTextFormField *m_groupField = nullptr;
    CustomButton *m_copy = nullptr;
    FeeSchedule m_schedule;
    LatestAnswer m_reads;
    ProgressHandle m_progress;
};

} // namespace vantora
