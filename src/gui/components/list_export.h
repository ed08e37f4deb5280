#pragma once

#include "const/custom_button.h"
#include "core/sheets/sheet_table.h"

#include <QFuture>

#include <functional>

namespace vantora {

// "Export" on a page that shows a list: asks where to save the list (XLSX or CSV, by
// the name's extension), then writes it off the window's thread and says where it went,
// or shows the failure. The table is the list as the page shows it, its filter and order:
//   layout->addWidget(ListExport::forTable(this, u"teachers"_s, [this] { return ListSheets::teachers(m_shown); }));
class ListExport
{
public:
    using Table = std::function<QFuture<SheetTable>()>;

    // The button, named "exportButton", that runs start(); forTable() for a table at hand.
    static CustomButton *button(QWidget *page, const QString &suggestedName, Table table);
    static CustomButton *forTable(QWidget *page, const QString &suggestedName, std::function<SheetTable()> table);
    static void start(QWidget *page, const QString &suggestedName, const Table &table);
    static QString filter();
};

} // namespace vantora
