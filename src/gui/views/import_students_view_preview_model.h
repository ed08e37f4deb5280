#pragma once

#include "core/services/import_preview.h"

#include <QAbstractTableModel>

namespace vantora {

// The dry run's table: every row of the file with what importing it does, who it is,
// the likely duplicates and its errors.
class ImportStudentsViewPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Row, What, Student, Parents, Notes, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setPreview(const ImportPreview &preview);
    const ImportPreview &preview() const { return m_preview; }
    const ImportRowOutcome &outcomeAt(int row) const { return m_preview.rows.at(row); }

    static QString whatText(const ImportRowOutcome &outcome);
    static QString notesText(const ImportRowOutcome &outcome);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ImportPreview m_preview;
};

} // namespace vantora
