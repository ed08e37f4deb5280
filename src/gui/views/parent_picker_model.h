#pragma once

#include "core/model/parent_model.h"

#include <QAbstractListModel>

namespace vantora {

// The stored parents the picker lists: all of them, or those that match the search.
class ParentPickerModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Keeps the parents, in the order read, that match `searchText`.
    void setParents(const QList<ParentModel> &parents, const QString &searchText);
    const ParentModel &parentAt(int row) const { return m_shown.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The mother's name, a blank, the father's name; a missing name is left out.
    static QString entryText(const ParentModel &parent);
    // The father's and the mother's names joined without a blank contain the search
    // text, ignoring letter case. An empty search matches everybody.
    static bool matches(const ParentModel &parent, const QString &searchText);

private:
    QList<ParentModel> m_shown;
};

} // namespace vantora
