#pragma once

#include "core/sheets/csv_table.h"
#include "core/sheets/import_mapping.h"
#include "core/sheets/import_row.h"
#include "core/sheets/work_progress.h"

#include <optional>

namespace vantora {

// Turns the records of a file into rows of records, with what is wrong with each: a
// required field left empty, a date of birth that cannot be read, a level that is not
// one of the school's eight, an e-mail address that is not one. Rows with nothing in
// them are left out.
class ImportRowReader
{
public:
    static QList<ImportRow> read(const CsvTable &table, const ImportMapping &mapping, WorkProgress *progress = nullptr);
    // The school's level a typed one names ("flyers", "Pre Starters", "Flayers"), or nullopt.
    static std::optional<QString> level(const QString &typed);
};

} // namespace vantora
