/*
 * Turns the command's arguments into a list name, an optional group, an output path and a format,
 * then fetches that list and writes it as a sheet. runExportList checks the number of arguments
 * first, tableOf maps the list name to a query and its layout, and SheetFile writes the result.
 * Bad usage ends in a CommandError with exit code 2 before a file is written.
 */
#include "export_list_command.h"

#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "core/services/list_sheets.h"
#include "core/sheets/sheet_file.h"

namespace vantora::admin {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: vantora-admin export-list LIST [GROUP] [--format csv|xlsx] FILE\n"
    "LIST: roster GROUP, students, teachers, outstanding, archive GROUP, events, payments");

// Blocks until the future is finished. An exception stored in it is thrown again here, which is
// what lets tableOf catch a BackendError around a call.
template<class T>
T resultOf(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

bool needsGroup(const QString &list)
{
    return list == QLatin1String("roster") || list == QLatin1String("archive");
}

SheetTable tableOf(BackendApp &app, const QString &list, const QString &group)
{
    FirebaseConnect connect(app);
    if (list == QLatin1String("roster")) {
        QString session;
        // Only the session lookup is inside the try: its failure leaves an empty session and the
        // roster is still made, while a failure of getRoster ends the command.
        try {
            session = resultOf(connect.getCurrentSession());
        } catch (const BackendError &) {
            session.clear(); // without a current term nobody has paid in it
        }
        return ListSheets::roster(resultOf(connect.getRoster(group, session)));
    }
    if (list == QLatin1String("students"))
        return resultOf(connect.getStudentsSheet());
    if (list == QLatin1String("teachers"))
        return ListSheets::teachers(resultOf(connect.getTeachers()));
    if (list == QLatin1String("outstanding"))
        return ListSheets::outstanding(resultOf(connect.getOutstanding()).rows, connect.money());
    if (list == QLatin1String("archive"))
        return ListSheets::archive(resultOf(connect.getArchiveStudents(group)));
    if (list == QLatin1String("events"))
        return ListSheets::events(resultOf(connect.getEvents()));
    if (list == QLatin1String("payments"))
        return resultOf(connect.getPaymentsSheet());
    throw CommandError{kUsage, 2};
}

} // namespace

void runExportList(CommandContext &context)
{
    QStringList positional;
    std::optional<SheetFormat> format;
    const QStringList &arguments = context.arguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--format")) {
            // value() gives an empty string past the end, so a trailing "--format" ends in the
            // usage error instead of an index out of range.
            const QString name = arguments.value(++i);
            if (name == QLatin1String("csv"))
                format = SheetFormat::Csv;
            else if (name == QLatin1String("xlsx"))
                format = SheetFormat::Xlsx;
            else
                throw CommandError{kUsage, 2};
        } else {
            positional.append(arguments.at(i));
        }
    }
    const QString list = positional.value(0);
    // The list name counts too: "roster G1 out.csv" needs 3, "students out.csv" needs 2. An
    // unknown name also expects 2 and is refused later, by tableOf.
    const qsizetype expected = needsGroup(list) ? 3 : 2;
    if (positional.size() != expected)
        throw CommandError{kUsage, 2};
    const QString path = positional.last();
    const SheetTable table = tableOf(context.app, list, needsGroup(list) ? positional.at(1) : QString());
    SheetFile::write(table, path, format.value_or(SheetFile::formatOf(path)));
    context.out << "Wrote " << table.rows.size() << " rows to " << path << ".\n";
}

} // namespace vantora::admin
