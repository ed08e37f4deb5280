/*
 * Builds the whole file as one string, headers first and then a record for each row, and encodes
 * it once at the end. Both go through field(), so quoting is the same for headers and cells.
 */
#include "core/sheets/csv_writer.h"

namespace vantora {

namespace {

void appendRecord(QString &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(u',');
        out.append(CsvWriter::field(fields.at(i)));
    }
    out.append(QLatin1String("\r\n"));
}

} // namespace

QString CsvWriter::field(const QString &text)
{
    // Semicolons and tabs are quoted too, so that CsvReader does not count them when it chooses a
    // separator. The empty test must precede front() and back().
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
                        || text.contains(u';') || text.contains(u'\t')
                        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quoted)
        return text;
    QString escaped = text;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

QByteArray CsvWriter::write(const SheetTable &table)
{
    QString out;
    appendRecord(out, table.headers);
    QStringList fields;
    for (const QList<SheetCell> &row : table.rows) {
        fields.clear();
        for (const SheetCell &cell : row)
            fields.append(cell.csvText());
        appendRecord(out, fields);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace vantora
