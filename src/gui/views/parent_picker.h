#pragma once

#include "core/model/parent_model.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

class QListView;

namespace vantora {

class CustomTextFormField;
class LoadStateView;
class ParentPickerDelegate;
class ParentPickerModel;

// The bottom sheet listing the stored parents under a search bar. The search text is
// the program-wide parent_search state; each change of it reads all parents again, the
// first screenful of them on its own so that it shows before the rest is read.
// A click on an entry opens the add-student step for that parent, already stored.
class ParentPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ParentPicker(QWidget *parent = nullptr);

    CustomTextFormField *searchField() const { return m_search; }
    QListView *list() const { return m_list; }
    ParentPickerModel *model() const { return m_model; }

private:
    void readParents();
    void readAllParents(LatestAnswer::Ticket ticket);
    void showParents(const QList<ParentModel> &parents);
    void openAddStudent(const QModelIndex &index);

    CustomTextFormField *m_search;
    LoadStateView *m_state;
    QListView *m_list;
    ParentPickerModel *m_model;
    ParentPickerDelegate *m_delegate;
    // Only the latest read is shown, whatever order the reads end in.
    LatestAnswer m_reads;
};

} // namespace vantora
