/*
 * Builds the sheet of rows that were not imported and the path to save it under. table() asks
 * reason() about each row and takes an empty answer to mean the row was imported.
 */
#include "core/services/import_report.h"

#include <QDir>
#include <QFileInfo>

namespace vantora {

QString ImportReport::reason(const ImportRowOutcome &row)
{
    switch (row.status) {
    case ImportRowOutcome::Status::Error: return row.row.errors.join(QLatin1String("; "));
    case ImportRowOutcome::Status::LeftOut:
        return QStringLiteral("likely a student already stored (%1)").arg(row.likelyStudent);
    default: return {};
    }
}

SheetTable ImportReport::table(const CsvTable &file, const ImportPreview &preview)
{
    SheetTable table;
    table.name = QStringLiteral("Not imported");
    table.headers = {QStringLiteral("Row"), QStringLiteral("Why it was not imported")};
    // The file's own headers follow the two added columns, matching the order of the cells below.
    if (!file.records.isEmpty())
        table.headers.append(file.records.first());
    for (const ImportRowOutcome &row : preview.rows) {
        const QString why = reason(row);
        if (why.isEmpty())
            continue;
        QList<SheetCell> cells{SheetCell::ofNumber(row.row.row), SheetCell::ofText(why)};
        // Row numbers start at 1 with the header, so row 2 is records[1]. value() gives an empty
        // list beyond the end, leaving just the number and the reason.
        for (const QString &field : file.records.value(row.row.row - 1))
            cells.append(SheetCell::ofText(field));
        table.rows.append(cells);
    }
    return table;
}

QString ImportReport::besideFile(const QString &importedFile)
{
    const QFileInfo info(importedFile);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-not-imported.csv"));
}

} // namespace vantora
