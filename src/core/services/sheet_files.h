#pragma once

#include "core/sheets/csv_table.h"
#include "core/sheets/sheet_table.h"
#include "core/sheets/work_progress.h"

#include <QFuture>

#include <memory>

namespace vantora {

// Spreadsheet files read and written on a thread of their own, never on the window's:
// the screens' way to a file they import or export.
class SheetFiles
{
public:
    // The file read as CSV (CsvReader); fails with the reason when it cannot be.
    static QFuture<CsvTable> readCsv(const QString &path, std::shared_ptr<WorkProgress> progress = {});
    // The table written to the file (SheetFile).
    static QFuture<void> write(const SheetTable &table, const QString &path, SheetFormat format);
    // The bytes of a small file (a saved mapping), or written to one.
    static QFuture<QByteArray> readSmallFile(const QString &path);
    static QFuture<void> writeSmallFile(const QString &path, const QByteArray &bytes);
};

} // namespace vantora
