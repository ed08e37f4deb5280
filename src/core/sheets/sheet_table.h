#pragma once

#include "core/sheets/sheet_cell.h"

#include <QList>
#include <QStringList>

namespace vantora {

// A list as a screen shows it, ready to be written as a spreadsheet: headers in plain
// words, then one row per listed item in the order shown.
struct SheetTable
{
    QString name; // the worksheet's name ("Students")
    QStringList headers;
    QList<QList<SheetCell>> rows;
};

enum class SheetFormat { Csv, Xlsx };

} // namespace vantora
