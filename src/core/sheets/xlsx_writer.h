#pragma once

#include "core/sheets/sheet_table.h"

namespace vantora {

// Writes a table as an XLSX workbook of one worksheet through libxlsxwriter: the
// headers in bold, days as dates, amounts as numbers shown with their currency's
// decimals, whole numbers as numbers, and every text as a string, never a formula.
class XlsxWriter
{
public:
    // Throws BackendError when the file cannot be written.
    static void write(const SheetTable &table, const QString &path);
    // A worksheet name Excel accepts: at most 31 characters, none of []:*?/\.
    static QString sheetName(const QString &name);
    // Text as XML can carry it: characters it forbids become blanks, and at most the
    // 32,767 characters a cell holds.
    static QByteArray cellText(const QString &text);
};

} // namespace vantora
