#pragma once

#include "core/sheets/sheet_table.h"

#include <QByteArray>

namespace vantora {

// Writes a table as RFC 4180 CSV: UTF-8 with its byte order mark (so that spreadsheets
// take it as UTF-8), commas, CRLF line ends, fields quoted when they hold a comma, a
// quote, a line break or blanks at either end. Days are ISO dates, amounts plain
// decimals, and no text can run as a formula (SheetCell::csvText).
class CsvWriter
{
public:
    static QByteArray write(const SheetTable &table);
    // One field, quoted when it needs to be.
    static QString field(const QString &text);
};

} // namespace vantora
