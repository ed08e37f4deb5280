#pragma once

#include "const/label_value_card.h"
#include "core/services/firebase_connect.h"

#include <QAbstractListModel>

namespace vantora {

// The students of a past group as the archive lists them: the student's name, the
// parent's name and the parent's phone number.
class ArchiveViewStudentsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setStudents(const QList<ArchiveStudent> &students);
    const ArchiveStudent &studentAt(int row) const { return m_students.at(row); }
    static QList<CardLine> lines(const ArchiveStudent &entry);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<ArchiveStudent> m_students;
};

} // namespace vantora
