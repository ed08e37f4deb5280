/*
 * Connects an "Export" button to a chain of steps that do not block: choose a path, obtain the
 * table, write the file, report. Each step starts only when the one before has succeeded, and the
 * page is held through a QPointer because it may be closed at any point between them.
 */
#include "components/list_export.h"

#include "const/custom_button.h"
#include "core/services/sheet_files.h"
#include "core/sheets/sheet_file.h"
#include "toolkit/error_alert.h"
#include "toolkit/file_chooser.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"

#include <QPointer>

namespace vantora {

namespace {

constexpr int kSnackMilliseconds = 4000;

} // namespace

QString ListExport::filter()
{
    return QStringLiteral("Spreadsheets (*.xlsx);;CSV files (*.csv)");
}

// `page` is the context of the connection, so a click no longer starts an export once the page is
// destroyed.
CustomButton *ListExport::button(QWidget *page, const QString &suggestedName, Table table)
{
    auto *button = CustomButton::outlined(QStringLiteral("Export"), palette::darkBlue(), {}, QFont::Bold);
    button->setObjectName(QStringLiteral("exportButton"));
    button->setAccessibleName(QStringLiteral("Export the list"));
    QObject::connect(button, &QAbstractButton::clicked, page,
                     [page, suggestedName, table = std::move(table)] { start(page, suggestedName, table); });
    return button;
}

// Wraps a plain function into the future that start() expects. It runs on each export, not when
// the button is made, so the file holds the list as it is then.
CustomButton *ListExport::forTable(QWidget *page, const QString &suggestedName, std::function<SheetTable()> table)
{
    return button(page, suggestedName, Table([table = std::move(table)] { return QtFuture::makeReadyFuture(table()); }));
}

void ListExport::start(QWidget *page, const QString &suggestedName, const Table &table)
{
    QPointer<QWidget> guarded(page);
    FileChooser::instance().chooseSaveFile(
        page, suggestedName + QStringLiteral(".xlsx"), filter(), [guarded, table](const std::optional<QString> &path) {
            // No path means the user cancelled, which ends the export without a message.
            if (!path || !guarded)
                return;
            QWidget *shown = guarded;
            // The table is requested only after a path is chosen, so a cancelled export costs no
            // work.
            whenFinished(
                table(), shown,
                [guarded, path = *path](const SheetTable &sheet) {
                    if (!guarded)
                        return;
                    // The format follows the chosen path, not the suggested ".xlsx" name.
                    whenFinished(
                        SheetFiles::write(sheet, path, SheetFile::formatOf(path)), guarded.data(),
                        [guarded, path, rows = sheet.rows.size()] {
                            // Only the row count is captured, not the table. The path is inserted
                            // last, so a "%1" in a file name is not taken for a place to fill.
                            SnackBar::show(guarded, QStringLiteral("%1 rows written to %2").arg(rows).arg(path),
                                           kSnackMilliseconds, palette::darkBlue());
                        },
                        [guarded](const QString &message) { showErrorAlert(guarded, message); });
                },
                [guarded](const QString &message) { showErrorAlert(guarded, message); });
        });
}

} // namespace vantora
