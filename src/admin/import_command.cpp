/*
 * Reads a CSV file into an ImportRequest, shows how its columns were understood, and then either
 * previews the import or commits it. Both ways print the same table through printPreview; only a
 * real import goes on to write a report of the rows not imported. Undoing is a separate command in
 * two steps: it asks for an offer, refuses if the offer lists changes, and then undoes the offered
 * import by its id.
 */
#include "import_command.h"

#include "core/backend/backend_error.h"
#include "core/services/import_dry_run.h"
#include "core/services/import_report.h"
#include "core/services/import_undo.h"
#include "core/services/school_import.h"
#include "core/sheets/csv_reader.h"
#include "core/sheets/sheet_file.h"

#include <QFile>
#include <QFileInfo>

namespace vantora::admin {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: vantora-admin import FILE [--dry-run] [--mapping FILE] [--save-mapping FILE]\n"
    "                            [--same-family ROW,...] [--keep-duplicates ROW,...] [--report FILE]");

// An empty string means that the option was not given; optionsOf guarantees that file is set.
struct Options
{
    QString file;
    bool dryRun = false;
    QString mapping;
    QString saveMapping;
    QString report;
    QSet<int> sameFamily;
    QSet<int> keepDuplicates;
};

// Reads a comma-separated list of row numbers, where the header is row 1. "2, 5,,5" gives {2, 5}:
// spaces are trimmed, empty items skipped and repeats folded. "1" or "x" is a usage error.
QSet<int> rowsOf(const QString &list)
{
    QSet<int> rows;
    for (const QString &item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int row = item.trimmed().toInt(&ok);
        if (!ok || row < 2)
            throw CommandError{QStringLiteral("\u201c%1\u201d is not a row number of the file (the first row under "
                                              "the header is 2).").arg(item), 2};
        rows.insert(row);
    }
    return rows;
}

Options optionsOf(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Takes the argument after the option and moves i onto it, so the loop's own ++i then
        // steps past it. With "--report out.csv" at 3 and 4, i becomes 4 here and 5 for the next
        // round. An option at the very end has no value and is a usage error.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw CommandError{kUsage, 2};
            return arguments.at(++i);
        };
        // The order matters: known options are matched first, so that the later "--" test catches
        // only unknown ones. That same branch refuses a second file name. Repeated row lists add
        // up, while a repeated path option keeps its last value.
        if (argument == QLatin1String("--dry-run"))
            options.dryRun = true;
        else if (argument == QLatin1String("--mapping"))
            options.mapping = value();
        else if (argument == QLatin1String("--save-mapping"))
            options.saveMapping = value();
        else if (argument == QLatin1String("--report"))
            options.report = value();
        else if (argument == QLatin1String("--same-family"))
            options.sameFamily.unite(rowsOf(value()));
        else if (argument == QLatin1String("--keep-duplicates"))
            options.keepDuplicates.unite(rowsOf(value()));
        else if (argument.startsWith(QLatin1String("--")) || !options.file.isEmpty())
            throw CommandError{kUsage, 2};
        else
            options.file = argument;
    }
    if (options.file.isEmpty())
        throw CommandError{kUsage, 2};
    return options;
}

// Serves both the CSV file and the mapping file. A file that can't be opened ends the command with
// exit code 1, the default of CommandError.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError{QStringLiteral("Cannot read %1: %2").arg(path, file.errorString())};
    return file.readAll();
}

QString statusOf(const ImportRowOutcome &row)
{
    switch (row.status) {
    case ImportRowOutcome::Status::NewFamily: return QStringLiteral("new family");
    case ImportRowOutcome::Status::FamilyInFile: return QStringLiteral("family of row %1").arg(row.familyRow);
    case ImportRowOutcome::Status::ExistingFamily: return QStringLiteral("existing family %1").arg(row.parentId);
    case ImportRowOutcome::Status::LeftOut: return QStringLiteral("left out");
    case ImportRowOutcome::Status::Error: return QStringLiteral("error");
    }
    return {};
}

// Keeps text from the file inside its column and line: a tab or line break in a cell would
// otherwise shift the columns of the printed table.
QString oneLine(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

void printPreview(QTextStream &out, const ImportPreview &preview)
{
    out << "row\twhat\tstudent\tparents\tnotes\n";
    for (const ImportRowOutcome &row : preview.rows) {
        QStringList notes;
        if (!row.likelyParent.isEmpty())
            notes.append(QStringLiteral("likely the stored family %1").arg(row.likelyParent));
        if (!row.likelyStudent.isEmpty())
            notes.append(QStringLiteral("student %1").arg(row.likelyStudent));
        // The row's errors come after the likely matches, all joined with "; " into the last
        // column.
        notes.append(row.row.errors);
        const QString student =
            row.row.student.name.value_or(QString()) + u' ' + row.row.student.familyName.value_or(QString());
        // The separator is printed even when both names are missing, so an empty parents column
        // reads " / ".
        const QString parents =
            row.row.parent.familyName.value_or(QString()) + QStringLiteral(" / ") + row.row.parent.name.value_or(QString());
        out << row.row.row << '\t' << statusOf(row) << '\t' << oneLine(student.trimmed()) << '\t' << oneLine(parents)
            << '\t' << oneLine(notes.join(QLatin1String("; "))) << '\n';
    }
    out << "Families to create: " << preview.familiesToCreate << "\n"
        << "Students to create: " << preview.studentsToCreate << "\n"
        << "Rows with errors: " << preview.rowsWithErrors << "\n"
        << "Rows left out as likely already stored: " << preview.rowsLeftOut << "\n"
        << "Likely stored families: " << preview.likelyDuplicateFamilies
        << " (new families unless named with --same-family)\n";
}

// The name handed to the import and to its undo as the one who ran it. With USER set to "office"
// it is "vantora-admin (office)", and without USER just "vantora-admin".
QString operatorName()
{
    const QString user = qEnvironmentVariable("USER");
    return QStringLiteral("vantora-admin") + (user.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(user));
}

} // namespace

void runImport(CommandContext &context)
{
    const Options options = optionsOf(context.arguments);
    ImportRequest request;
    // Reading errors get the file's name in front. A CommandError from readFile passes through
    // unchanged, as it already names the path.
    try {
        request.table = CsvReader::read(readFile(options.file));
    } catch (const BackendError &error) {
        throw CommandError{QStringLiteral("%1: %2").arg(options.file, error.message())};
    }
    // Must come before first() below, which needs at least one record. A file with only a header
    // passes and counts as 0 rows.
    if (request.table.records.isEmpty())
        throw CommandError{QStringLiteral("%1 holds no rows.").arg(options.file)};
    const QStringList headers = request.table.records.first();
    // Without --mapping the columns are guessed from the headers; with it, the given file is
    // applied to these same headers.
    request.mapping = options.mapping.isEmpty() ? ImportMapping::guessed(headers)
                                                : ImportMapping::applied(headers, readFile(options.mapping));
    request.fileName = QFileInfo(options.file).fileName();
    request.sameFamilyRows = options.sameFamily;
    request.keepDuplicateRows = options.keepDuplicates;
    QTextStream &out = context.out;
    // The first record is the header, so 31 records are reported as 30 rows.
    out << "Read " << request.fileName << " as " << request.table.encoding << ", separated by "
        << request.table.separatorName() << ": " << request.table.records.size() - 1 << " rows.\n";
    out << "Columns:\n";
    for (qsizetype column = 0; column < headers.size(); ++column)
        out << "  " << oneLine(headers.at(column)) << " -> " << ImportFields::label(request.mapping.field(column)) << '\n';
    // Done before the dry run returns, so that "--dry-run --save-mapping FILE" yields a mapping
    // that a later run can take with --mapping.
    if (!options.saveMapping.isEmpty()) {
        QFile saved(options.saveMapping);
        if (!saved.open(QIODevice::WriteOnly) || saved.write(request.mapping.toJson()) < 0)
            throw CommandError{QStringLiteral("Cannot write %1: %2").arg(options.saveMapping, saved.errorString())};
    }

    if (options.dryRun) {
        const ImportPreview preview = runNow(context.app, [&request](BackendApp &app) {
            return ImportDryRun::run(app.store(), app.accounts(), request);
        });
        printPreview(out, preview);
        out << "Dry run: nothing was written.\n";
        // Returning here skips both the commit and the report, so --report has no effect in a dry
        // run.
        return;
    }
    // prepare() and commit() run inside one runNow call, and the prepared import goes straight
    // from one to the other.
    const ImportOutcome outcome = runNow(context.app, [&request](BackendApp &app) {
        return SchoolImport::commit(app, SchoolImport::prepare(app, request, operatorName()));
    });
    // Printed only after the commit has returned: if it throws, no table appears that could be
    // taken for a finished import.
    printPreview(out, outcome.preview);
    out << "Imported " << outcome.studentsCreated << " students and " << outcome.parentsCreated << " families with "
        << outcome.accountsCreated << " sign-in accounts (import " << outcome.importId << ").\n";
    const SheetTable report = ImportReport::table(request.table, outcome.preview);
    // With no rows to report no file is written, even when --report names one. The format is
    // fixed, so "--report left.xlsx" still receives CSV.
    if (!report.rows.isEmpty()) {
        const QString path = options.report.isEmpty() ? ImportReport::besideFile(options.file) : options.report;
        SheetFile::write(report, path, SheetFormat::Csv);
        out << "The " << report.rows.size() << " rows not imported are listed in " << path << ".\n";
    }
}

void runUndoImport(CommandContext &context)
{
    if (!context.arguments.isEmpty())
        throw CommandError{QStringLiteral("Usage: vantora-admin undo-import"), 2};
    const ImportUndoOffer offer = runNow(context.app, [](BackendApp &app) { return ImportUndo::offer(app); });
    // record is optional and is dereferenced just below, so this check has to come first.
    if (!offer.record)
        throw CommandError{QStringLiteral("No import is left to undo.")};
    // A reference into offer, which must therefore stay alive until the last line. The counts
    // printed after the undo come from this copy, not from the store.
    const ImportRecord &record = *offer.record;
    if (!offer.changes.isEmpty())
        throw CommandError{QStringLiteral("The import of %1 cannot be undone:\n%2")
                               .arg(record.fileName, offer.changes.join(u'\n'))};
    // The offer and the undo are separate runNow calls; the id ties the second to the import that
    // was offered by the first.
    runNow(context.app, [&record](BackendApp &app) { ImportUndo::undo(app, record.id, operatorName()); });
    context.out << "Undid the import of " << record.fileName << ": removed " << record.studentsCreated()
                << " students, " << record.parentsCreated() << " families and " << record.accounts.size()
                << " sign-in accounts.\n";
}

} // namespace vantora::admin
