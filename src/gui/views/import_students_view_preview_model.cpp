/*
 * Holds the last dry run's preview and turns its outcomes into the cells of a flat, read-only
 * table. setPreview swaps the whole preview, and the view then asks data() for text, which comes
 * from whatText, notesText and joined.
 */
#include "views/import_students_view_preview_model.h"

#include "toolkit/palette.h"

#include <QBrush>

namespace vantora {

namespace {

// Puts the separator in only if both parts have text: "A" and "B" with " and " give "A and B",
// while "A" with a missing part gives just "A".
QString joined(const OptionalText &first, const OptionalText &second, const QString &between)
{
    const QString a = first.value_or(QString());
    const QString b = second.value_or(QString());
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + between + b;
}

} // namespace

void ImportStudentsViewPreviewModel::setPreview(const ImportPreview &preview)
{
    // The reset calls enclose the change because the number of rows may differ; views drop their
    // selection and old indexes.
    beginResetModel();
    m_preview = preview;
    endResetModel();
}

QString ImportStudentsViewPreviewModel::whatText(const ImportRowOutcome &outcome)
{
    switch (outcome.status) {
    case ImportRowOutcome::Status::NewFamily: return QStringLiteral("New family, new student");
    case ImportRowOutcome::Status::FamilyInFile:
        return QStringLiteral("New student of the family of row %1").arg(outcome.familyRow);
    case ImportRowOutcome::Status::ExistingFamily: return QStringLiteral("Existing family, new student");
    case ImportRowOutcome::Status::LeftOut: return QStringLiteral("Left out: likely already stored");
    case ImportRowOutcome::Status::Error: return QStringLiteral("Error: not imported");
    }
    return {};
}

// Lists the likely family first, then the likely student, then the errors, parted by "; ". A row
// with none of these gives an empty cell.
QString ImportStudentsViewPreviewModel::notesText(const ImportRowOutcome &outcome)
{
    QStringList notes;
    if (!outcome.likelyParent.isEmpty())
        notes.append(QStringLiteral("Likely the stored family %1").arg(outcome.likelyParent));
    if (!outcome.likelyStudent.isEmpty())
        notes.append(QStringLiteral("Student %1").arg(outcome.likelyStudent));
    notes.append(outcome.row.errors);
    return notes.join(QStringLiteral("; "));
}

int ImportStudentsViewPreviewModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_preview.rows.size());
}

int ImportStudentsViewPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportStudentsViewPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_preview.rows.size())
        return {};
    const ImportRowOutcome &outcome = m_preview.rows.at(index.row());
    // Colours every cell of an error row. Other rows fall through to the next test and get an
    // empty value, which means the default colour.
    if (role == Qt::ForegroundRole && outcome.status == ImportRowOutcome::Status::Error)
        return QBrush(palette::errorRed());
    // The tooltip repeats the cell's text, so notes too long for the column can still be read.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Row: return outcome.row.row;
    case What: return whatText(outcome);
    case Student: return joined(outcome.row.student.name, outcome.row.student.familyName, QStringLiteral(" "));
    case Parents: return joined(outcome.row.parent.familyName, outcome.row.parent.name, QStringLiteral(" and "));
    case Notes: return notesText(outcome);
    default: return {};
    }
}

QVariant ImportStudentsViewPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles keep Qt's default answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Row: return QStringLiteral("Row");
    case What: return QStringLiteral("What it does");
    case Student: return QStringLiteral("Student");
    case Parents: return QStringLiteral("Father and mother");
    case Notes: return QStringLiteral("Likely duplicates and errors");
    default: return {};
    }
}

} // namespace vantora
