#pragma once

#include "core/services/import_preview.h"
#include "core/sheets/sheet_table.h"

namespace vantora {

// The rows an import left out, with why, and each row's fields as the file had them, so
// that staff can correct them and import those rows again.
class ImportReport
{
public:
    static SheetTable table(const CsvTable &file, const ImportPreview &preview);
    // "why" for a row that is not imported; empty for one that is.
    static QString reason(const ImportRowOutcome &row);
    // The report's place beside the imported file: "pupils.csv" gives "pupils-not-imported.csv".
    static QString besideFile(const QString &importedFile);
};

} // namespace vantora
