#pragma once

#include "core/model/parent_model.h"

#include <QWidget>

class QListView;
class QStackedLayout;

namespace vantora {

class CircularProgressIndicator;
class CustomText;
class CustomTextFormField;
class ParentPickerDelegate;
class ParentPickerModel;

// The bottom sheet listing the stored parents under a search bar. The search text is
// the program-wide parent_search state; each change of it reads all parents again.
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
    void showParents(const QList<ParentModel> &parents);
    void showMessage(const QString &text);
    void openAddStudent(const QModelIndex &index);

    CustomTextFormField *m_search;
    QStackedLayout *m_body;
    CircularProgressIndicator *m_progress;
    CustomText *m_message;
    QListView *m_list;
    ParentPickerModel *m_model;
    ParentPickerDelegate *m_delegate;
    // Only the latest read is shown, whatever order the reads end in.
    int m_latestRead = 0;
};

} // namespace vantora
