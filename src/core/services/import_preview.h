#pragma once

#include "core/sheets/csv_table.h"
#include "core/sheets/import_mapping.h"
#include "core/sheets/import_row.h"

#include <QSet>

namespace vantora {

// A file to import as staff mapped it, with their choices for the likely duplicates.
struct ImportRequest
{
    CsvTable table;
    ImportMapping mapping;
    // The file's name, kept in the import's record.
    QString fileName;
    // Rows (any row of the family) whose parents are to be the stored family the dry
    // run found; the others of a likely duplicate become a new family.
    QSet<int> sameFamilyRows;
    // Rows imported although a student of the same name and date of birth is stored.
    QSet<int> keepDuplicateRows;
};

// What importing a row would do.
struct ImportRowOutcome
{
    enum class Status {
        NewFamily,      // creates the parents' record and account, and the student
        FamilyInFile,   // a student of a family an earlier row creates (familyRow)
        ExistingFamily, // a student of a stored family (parentId)
        LeftOut,        // the student seems stored already, and staff did not keep it
        Error,          // row.errors say why
    };

    ImportRow row;
    Status status = Status::Error;
    // ExistingFamily: the stored parents' identifier.
    QString parentId;
    // The first row of the family in the file.
    int familyRow = 0;
    // A stored family the row's parents seem to be, and why ("same phone 0555 52 65 89").
    QString likelyParentId;
    QString likelyParent;
    // A stored student (or an earlier row) of the same name and date of birth.
    QString likelyStudent;

    bool imported() const
    {
        return status == Status::NewFamily || status == Status::FamilyInFile || status == Status::ExistingFamily;
    }
};

// The dry run: every row with what importing it would do; nothing is written.
struct ImportPreview
{
    QString encoding;
    QChar separator;
    QList<ImportRowOutcome> rows;
    int familiesToCreate = 0;
    int studentsToCreate = 0;
    int rowsWithErrors = 0;
    int rowsLeftOut = 0;
    int likelyDuplicateFamilies = 0;
};

// What an import wrote.
struct ImportOutcome
{
    QString importId;
    ImportPreview preview;
    int parentsCreated = 0;
    int studentsCreated = 0;
    int accountsCreated = 0;
    // The report of the rows left out, when one was written.
    QString reportPath;
};

} // namespace vantora
