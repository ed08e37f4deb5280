#pragma once

#include "core/sheets/sheet_table.h"

namespace vantora {

// Writes an exported list to the file staff chose. The file is written beside its
// place and renamed into it, readable by its owner only, so that a failure leaves an
// earlier file of that name whole. Throws BackendError.
class SheetFile
{
public:
    static void write(const SheetTable &table, const QString &path, SheetFormat format);
    // The format a file name asks for: XLSX for ".xlsx", else CSV.
    static SheetFormat formatOf(const QString &path);
};

} // namespace vantora
