#pragma once

#include "core/sheets/csv_table.h"

#include <QByteArray>

#include <functional>

namespace vantora {

// Reads a CSV file as spreadsheets save it: UTF-8 (with or without its byte order
// mark), UTF-16 with a byte order mark, or Windows-1252 for the bytes that are not
// UTF-8; separated by commas, semicolons or tabs, whichever the first records use
// consistently; fields quoted as RFC 4180 says (separators, doubled quotes and line
// breaks inside quotes). Empty lines are skipped. Throws BackendError with a message for
// staff when the file cannot be read or is beyond the limits.
class CsvReader
{
public:
    // Records after the header.
    static constexpr qsizetype MaxRows = 100000;
    static constexpr qsizetype MaxFieldLength = 10000;
    static constexpr qsizetype MaxColumns = 1000;

    // Told now and then how many characters of how many were read.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    static CsvTable read(const QByteArray &bytes, const Progress &progress = {});

    // The file's text and the name of the encoding it was read in.
    static QString decode(const QByteArray &bytes, QString *encoding);
    // The separator the text's first records use most consistently; ',' when none.
    static QChar detectSeparator(QStringView text);
    // The records of the text. `maxRecords` stops early (0: all, within MaxRows).
    static CsvTable parse(QStringView text, QChar separator, const Progress &progress = {}, qsizetype maxRecords = 0);
};

} // namespace vantora
