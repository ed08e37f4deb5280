/*
 * Makes a synthetic import file in memory and times spreadsheet work on a stored school: the
 * import's dry run, reading and exporting every student, and the import with its undo. The dry run
 * and the exports use the given store, while the real import changes data and so runs on a copy in
 * a temporary folder. Each import is followed by its undo, which needs the id that import left
 * behind and brings the copy back for the next run.
 */
#include "sheets_timing.h"

#include "bench_settings.h"
#include "child_probe.h"
#include "probes.h"
#include "read_comparison.h"
#include "school_plan.h"
#include "store_copy.h"
#include "wait_for.h"

#include "core/backend/backend_error.h"
#include "core/demo/demo_names.h"
#include "core/services/firebase_connect.h"
#include "core/sheets/csv_reader.h"
#include "core/sheets/sheet_file.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <cstdio>

namespace vantora::bench {

namespace {

// Data rows in the import file, the heading not counted. The operation names below spell out
// "5,000 rows", so they have to change along with this number.
constexpr int Rows = 5000;
constexpr int Runs = 5;
// Used for the sheet read and both exports as well as for the import and undo; only the dry run
// takes Runs.
constexpr int WriteRuns = 3;

// Adds what the timing itself does not know, the target and the number of rows, and prints a
// progress line to standard error. It works on its own copy and returns it.
Measurement withTarget(Measurement measurement, double targetMs, qsizetype rows)
{
    measurement.targetMs = targetMs;
    measurement.rows = rows;
    std::fprintf(stderr, "  %-44s %.1f ms\n", qPrintable(measurement.operation), measurement.serviceMs);
    return measurement;
}

// Wraps round at the end of the list, so an index from zero up finds an entry: index 12 in a list
// of 10 gives the third. The list must not be empty, as the remainder would then divide by zero.
QString pick(const QStringList &list, int index)
{
    return list.at(index % list.size());
}

// Parses the file and guesses the column mapping from its first record, the headings, so the bytes
// must hold at least that line. Calls made inside a timed lambda count this parsing in the result.
ImportRequest requestOf(const QByteArray &bytes)
{
    ImportRequest request;
    request.table = CsvReader::read(bytes);
    request.mapping = ImportMapping::guessed(request.table.records.first());
    request.fileName = QStringLiteral("pupils.csv");
    return request;
}

} // namespace

// Every value follows from the row number and nothing is random, so runs of the benchmark import
// the same file and their times can be compared.
QByteArray importFile()
{
    QString text = QStringLiteral("Nom;Prénom;Date de naissance;École;Classe;Niveau;Nom du père;Nom de la mère;"
                                  "Téléphone du père;Téléphone de la mère;E-mail;Adresse\r\n");
    static const QStringList levels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                                    QStringLiteral("Flyers"), QStringLiteral("KET"), QStringLiteral("PET"),
                                    QStringLiteral("FCE"), QStringLiteral("CAE")};
    for (int row = 0; row < Rows; ++row) {
        // Rows 3k and 3k+1 are one family's children.
        const int family = row - (row % 3 == 1 ? 1 : 0);
        // Rows 3 and 4 both get family 3, while row 5 is family 5 on its own, so 5,000 rows hold
        // 3,333 family numbers. Parents, phones and e-mail derive from family and so agree between
        // siblings; first name, birth date, school, class and address derive from row.
        const QString familyName = pick(demo::kFamilyNames, family * 7 + 3);
        // The two groups of digits together differ for each family: family 1001 gives 100 + 101
        // and 100 + 1, so 0661 201 101.
        QString fatherPhone = QStringLiteral("0661 %1 %2").arg(100 + family % 900).arg(100 + family / 900);
        // Family 20, for example, takes stored parent 60, as long as the plan has more than 60
        // parents, and gets 0555-160-100.
        if (family % 10 == 0) {
            // A stored family's phone, typed with dashes.
            const int stored = (family * 3) % SchoolPlan::Parents;
            fatherPhone = QStringLiteral("0555-%1-%2").arg(100 + stored % 900).arg(100 + (stored / 900) % 900);
        }
        // Spreads the births over 8 * 365 = 2,920 days from the start of 2011. Row 100 gives 3,700
        // % 2,920 = 780 days, which is 19/02/2013. As 37 and 2,920 share no factor, a date comes
        // back only after 2,920 rows.
        const QDate born = QDate(2011, 1, 1).addDays((row * 37) % (8 * 365));
        // The first arg() call fills %1 to %9 together and the four after it fill %10 to %13 in
        // turn, so their order matters. The family name is used twice, the second time after the
        // father's first name. The address is quoted because it contains a comma.
        text += QStringLiteral("%1;%2;%3;%4;Year %5;%6;%7 %1;%8;%9;0770 %10 %11;import.%12@family.test;%13\r\n")
                    .arg(familyName, pick(row % 2 ? demo::kGirlNames : demo::kBoyNames, row * 5 + 1),
                         born.toString(QStringLiteral("dd/MM/yyyy")), pick(demo::kSchools, row),
                         QString::number(1 + row % 8), levels.at(row % 8), pick(demo::kBoyNames, family * 3),
                         pick(demo::kGirlNames, family * 11), fatherPhone)
                    .arg(100 + family % 900)
                    .arg(100 + family / 900)
                    .arg(family)
                    .arg(QStringLiteral("\"%1, %2\"").arg(row % 200 + 1).arg(pick(demo::kStreets, row)));
    }
    return text.toUtf8();
}

QList<Measurement> measureSheets(const DeploymentSettings &settings)
{
    const QByteArray file = importFile();
    QList<Measurement> results;
    QTemporaryDir folder;
    {
        // The enclosing block closes this app before the store is copied further down.
        BackendApp app(settings);
        FirebaseConnect service(app);
        // An untimed dry run, made for the counts printed next and for the number of rows reported
        // with the timed ones.
        const ImportPreview preview = waitFor(service.previewImport(requestOf(file)));
        std::fprintf(stderr, "  dry run: %d families and %d students to create, %d likely stored families\n",
                     preview.familiesToCreate, preview.studentsToCreate, preview.likelyDuplicateFamilies);
        results.append(withTarget(
            timeOperation(QStringLiteral("import dry run, from the file's bytes (5,000 rows)"), Runs,
                          [&] { return waitFor(service.previewImport(requestOf(file))).rows.size(); }),
            1000.0, preview.rows.size()));
        // Read once outside the timing, for the row count that the sheet read and both exports
        // report.
        const SheetTable students = waitFor(service.getStudentsSheet());
        results.append(withTarget(timeOperation(QStringLiteral("getStudentsSheet (every student, parents, groups)"),
                                                WriteRuns, [&] { return waitFor(service.getStudentsSheet()).rows.size(); }),
                                  3000.0, students.rows.size()));
        const QString xlsx = folder.filePath(QStringLiteral("students.xlsx"));
        results.append(withTarget(timeOperation(QStringLiteral("export every student as XLSX (read and write)"),
                                                WriteRuns,
                                                [&] {
                                                    // Each run reads the table again, because the
                                                    // measurement covers the read and the write. All
                                                    // runs write to the same path.
                                                    const SheetTable table = waitFor(service.getStudentsSheet());
                                                    SheetFile::write(table, xlsx, SheetFormat::Xlsx);
                                                    return table.rows.size();
                                                }),
                                  3000.0, students.rows.size()));
        const QString csv = folder.filePath(QStringLiteral("students.csv"));
        results.append(withTarget(timeOperation(QStringLiteral("export every student as CSV (read and write)"),
                                                WriteRuns,
                                                [&] {
                                                    const SheetTable table = waitFor(service.getStudentsSheet());
                                                    SheetFile::write(table, csv, SheetFormat::Csv);
                                                    return table.rows.size();
                                                }),
                                  3000.0, students.rows.size()));
    }
    // The writes on a copy: each run imports the file and undoes it again.
    DeploymentSettings copy = benchSettings(folder.filePath(QStringLiteral("copy")));
    copyStore(settings, copy);
    // The benchmark's school makes no accounts; its copy needs the password they start with.
    copy.initialAccountPassword = QStringLiteral("bench-initial-password");
    BackendApp app(copy);
    FirebaseConnect service(app);
    QString lastImport;
    qsizetype created = 0;
    // Leaves two things behind for later steps: the id that undoOnce() needs and the number of
    // students created, which is reported as the rows.
    auto importOnce = [&] {
        const ImportOutcome outcome = waitFor(service.importStudents(requestOf(file)));
        lastImport = outcome.importId;
        created = outcome.studentsCreated;
        return outcome.studentsCreated;
    };
    // Valid only after importOnce(), and once for each import, as lastImport remembers just the
    // latest id.
    auto undoOnce = [&] {
        waitFor(service.undoImport(lastImport));
        return 0;
    };
    // A warm-up, then each run imports the file and undoes it, each timed on its own.
    importOnce();
    undoOnce();
    Samples imports;
    Samples undos;
    // Import and undo take turns so that each import starts from a copy without the file's pupils.
    // Two imports in a row would time a different case, and the first one's id would be lost.
    for (int run = 0; run < WriteRuns; ++run) {
        imports.take(importOnce);
        undos.take(undoOnce);
    }
    Measurement imported;
    imported.operation = QStringLiteral("importStudents (5,000 rows, one write)");
    imported.runs = WriteRuns;
    imports.describe(imported);
    // Both measurements report the students created by the last import, also for the undo,
    // although an import can create other documents too.
    results.append(withTarget(imported, 3000.0, created));
    Measurement undone;
    undone.operation = QStringLiteral("undoImport (every document it created)");
    undone.runs = WriteRuns;
    undos.describe(undone);
    results.append(withTarget(undone, 3000.0, created));
    return results;
}

void sheetsProbe(const ProbeContext &context)
{
    // The results are reported after all timings have finished, so an exception in any of them
    // leaves nothing reported.
    for (const Measurement &measurement : measureSheets(context.settings))
        ChildProbe::report(measurement);
}

} // namespace vantora::bench
