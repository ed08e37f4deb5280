#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vantora {

// A spreadsheet read from a CSV file: its records as they stand, the header first.
struct CsvTable
{
    // The text encoding the file was read in: "UTF-8", "UTF-8 with BOM", "UTF-16 LE",
    // "UTF-16 BE" or "Windows-1252".
    QString encoding;
    // ',', ';' or '\t'.
    QChar separator;
    QList<QStringList> records;
    // The line of the file each record begins on (1 for the first), for messages.
    QList<int> lines;

    // The separator as messages name it.
    QString separatorName() const
    {
        if (separator == u';')
            return QStringLiteral("semicolons");
        if (separator == u'\t')
            return QStringLiteral("tabs");
        return QStringLiteral("commas");
    }
};

} // namespace vantora
