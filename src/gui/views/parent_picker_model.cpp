/*
 * Filters the parents once, when they are handed over, and keeps copies of those that match. Views
 * then read rows and texts from that kept list, so a new search text has no effect until
 * setParents() is called again.
 */
#include "views/parent_picker_model.h"

namespace vantora {

void ParentPickerModel::setParents(const QList<ParentModel> &parents, const QString &searchText)
{
    beginResetModel();
    m_shown.clear();
    for (const ParentModel &parent : parents) {
        if (matches(parent, searchText))
            m_shown.append(parent);
    }
    endResetModel();
}

int ParentPickerModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an entry has no children of its own.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant ParentPickerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    // An editable combo box reads its entries' text in the edit role.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return entryText(m_shown.at(index.row()));
    return {};
}

QString ParentPickerModel::entryText(const ParentModel &parent)
{
    QStringList names;
    if (parent.name)
        names.append(*parent.name);
    if (parent.familyName)
        names.append(*parent.familyName);
    return names.join(QLatin1Char(' '));
}

bool ParentPickerModel::matches(const ParentModel &parent, const QString &searchText)
{
    if (searchText.isEmpty())
        return true;
    // The family name comes first: family name "Reed" and name "Anna" give "reedanna", which "dan"
    // finds but "anna reed" does not.
    const QString joined = parent.familyName.value_or(QString()) + parent.name.value_or(QString());
    return joined.toLower().contains(searchText.toLower());
}

} // namespace vantora
