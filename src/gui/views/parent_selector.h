#pragma once

#include "core/model/parent_model.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

#include <optional>

class QComboBox;

namespace vantora {

class LoadStateView;
class ParentPickerModel;

// Every stored parent in a drop-down list that completes what is typed: part of either
// name finds the parent. Reads the parents when built. Shows the chosen parent's names,
// or "Select Parent" until one is chosen; only choosing an entry changes the choice.
class ParentSelector : public QWidget
{
    Q_OBJECT

public:
    explicit ParentSelector(const std::optional<ParentModel> &chosen, QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    QComboBox *comboBox() const { return m_combo; }
    ParentPickerModel *model() const { return m_model; }
    const std::optional<ParentModel> &chosenParent() const { return m_chosen; }
    // What the selector shows for the choice: the names, or the placeholder's.
    QString hint() const;

    void setSelectorWidth(int width);

Q_SIGNALS:
    void parentChosen(const vantora::ParentModel &parent);

private:
    void readParents();
    void showParents(const QList<ParentModel> &parents);
    void choose(int row);
    void showChoice();

    LoadStateView *m_state;
    QComboBox *m_combo;
    ParentPickerModel *m_model;
    std::optional<ParentModel> m_chosen;
    LatestAnswer m_reads;
};

} // namespace vantora
