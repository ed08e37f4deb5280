#pragma once

#include "core/model/parent_model.h"
#include "views/parent_picker_model.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;

namespace vantora {

class LoadStateView;

// Every stored parent in a drop-down list that completes what is typed: part of either
// name finds the parent. It shows the progress indicator until its owner hands it the
// parents read (or why they could not be read). Shows the chosen parent's names, or
// "Select Parent" until one is chosen; only choosing an entry changes the choice.
class EventMessagesViewParentSelector : public QWidget
{
    Q_OBJECT

public:
    explicit EventMessagesViewParentSelector(const std::optional<ParentModel> &chosen, QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    QComboBox *comboBox() const { return m_combo; }
    ParentPickerModel *model() const { return m_model; }
    const std::optional<ParentModel> &chosenParent() const { return m_chosen; }
    // What the selector shows for the choice: the names, or the placeholder's.
    QString hint() const;

    void setSelectorWidth(int width);

    // The parents to choose from, in a model that outlives the selector; "No Parents
    // Found" when it is empty.
    void showParents(ParentPickerModel *parents);
    // "Error: " and the failure, in place of the list.
    void showFailure(const QString &failure);

Q_SIGNALS:
    void parentChosen(const vantora::ParentModel &parent);

private:
    void choose(int row);
    void showChoice();

    LoadStateView *m_state;
    QComboBox *m_combo;
    QPointer<ParentPickerModel> m_model;
    std::optional<ParentModel> m_chosen;
};

} // namespace vantora
