/*
 * Works out what importing a mapped sheet would do, without writing. The mapping is checked first;
 * then the rows are read and pass through four steps that must keep their order: likely stored
 * students are left out, the remaining rows are grouped by e-mail address, each group is matched
 * to a stored parent, and each grouped row gets its final status. The rows travel in one
 * ImportPreview that the steps update in place, while the groups, their order and the stored names
 * are shared as members. The totals by status are counted last.
 */
#include "core/services/import_dry_run.h"

#include "core/backend/account_email.h"
#include "core/backend/backend_error.h"
#include "core/backend/search_text.h"
#include "core/backend/stored_fields.h"
#include "core/services/document_path.h"
#include "core/sheets/import_row_reader.h"

#include <QHash>

namespace vantora {

namespace {

// Drops the last segment, so "a/b/c/d" gives "a/b/c"; documentIdOf() gives the "d".
QString documentCollection(const QString &path)
{
    return path.section(u'/', 0, -2);
}

QString documentIdOf(const QString &path)
{
    return path.section(u'/', -1);
}

const QString kParent = ParentModel::collection();
const QString kStudent = StudentModel::collection();

// Tokens asked of the search index in one lookup.
constexpr qsizetype kTokensPerLookup = 500;

// The words are rejoined with single spaces, so two spellings compare equal when searchWordsOf()
// gives the same words for both. A missing name counts as an empty one.
QString folded(const OptionalText &text)
{
    return searchWordsOf(text.value_or(QString())).join(u' ');
}

// Newlines keep the parts apart: "Lea Marie" with "Benali" and "Lea" with "Marie Benali" give
// different keys. The date is compared as plain text, so both sides must write it alike.
QString studentKey(const StudentModel &student)
{
    return folded(student.name) + u'\n' + folded(student.familyName) + u'\n' + student.dateOfBirth.value_or(QString());
}

QString nameOf(const StudentModel &student)
{
    return QString(student.name.value_or(QString()) + u' ' + student.familyName.value_or(QString())).trimmed();
}

// Blank names are skipped before joining, so "Benali" with an empty second name gives "Benali" and
// not "Benali and ".
QString nameOf(const ParentModel &parent)
{
    QStringList names;
    for (const OptionalText &name : {parent.familyName, parent.name}) {
        if (name && !name->trimmed().isEmpty())
            names.append(name->trimmed());
    }
    return names.join(QLatin1String(" and "));
}

// Numbers of fewer than three digits are dropped, and a number given in both fields counts once,
// so a family is listed only once under each number in familiesByDigits.
QStringList phoneDigitsOf(const ParentModel &parent)
{
    QStringList digits;
    for (const OptionalText &phone : {parent.phoneNumber, parent.additionalPhoneNumber}) {
        const QString number = digitsOf(phone.value_or(QString()));
        if (number.size() >= 3 && !digits.contains(number))
            digits.append(number);
    }
    return digits;
}

// A family of the file: its rows that can be imported, the first one's parents.
struct FileFamily
{
    // Indexes into ImportPreview::rows, not row numbers of the file. formFamilies() adds one as
    // soon as it makes a family, so first() always has an element.
    QList<qsizetype> rows;
    QString email;
    // Set through note() only, together with `why`, so that the two describe the same finding.
    QString likelyParentId;
    QString why;
    // True for an account of any kind, also one tied to no parent record; decideFamilies() then
    // refuses to create a new family for the address.
    bool emailHasAccount = false;
    // Path of the document the account signs in for; empty when the account has none.
    QString accountRecord;
};

// Holds the families of a single run. They are never cleared, so each run needs an object of its
// own, and the store, accounts and request must outlive it.
class DryRun
{
public:
    DryRun(DocumentStore &store, Accounts &accounts, const ImportRequest &request)
        : m_store(store), m_accounts(accounts), m_request(request) {}

    ImportPreview run(WorkProgress *progress)
    {
        // Checked before anything is read, and all doubled fields are named in one message, so
        // staff can correct the mapping in one go.
        if (const QList<ImportField> twice = m_request.mapping.duplicated(); !twice.isEmpty()) {
            QStringList labels;
            for (const ImportField field : twice)
                labels.append(ImportFields::label(field));
            throw BackendError(QStringLiteral("More than one column holds %1; choose one column for each.")
                                   .arg(labels.join(QLatin1String(", "))));
        }
        const QList<ImportField> missing = m_request.mapping.missingRequired();
        if (!missing.isEmpty()) {
            QStringList labels;
            for (const ImportField field : missing)
                labels.append(ImportFields::label(field));
            throw BackendError(QStringLiteral("No column holds %1; choose the column for each in the mapping.")
                                   .arg(labels.join(QLatin1String(", "))));
        }
        ImportPreview preview;
        preview.encoding = m_request.table.encoding;
        preview.separator = m_request.table.separator;
        for (const ImportRow &row : ImportRowReader::read(m_request.table, m_request.mapping, progress)) {
            ImportRowOutcome outcome;
            outcome.row = row;
            // Provisional: a readable row starts as NewFamily so that imported() holds for it in
            // the steps below. decideFamilies() replaces this once it knows the row's family.
            outcome.status = row.errors.isEmpty() ? ImportRowOutcome::Status::NewFamily : ImportRowOutcome::Status::Error;
            preview.rows.append(outcome);
        }
        // formFamilies() skips rows that are not imported(), so the left-out students must be
        // marked before it runs; the two steps after it work on the families it makes.
        findStudents(preview);
        formFamilies(preview);
        findParents(preview);
        decideFamilies(preview);
        // Counted only now because decideFamilies() can still turn a row into an error. Three good
        // rows of one new family and one faulty row give 1 family, 3 students and 1 error.
        for (const ImportRowOutcome &row : std::as_const(preview.rows)) {
            preview.familiesToCreate += row.status == ImportRowOutcome::Status::NewFamily ? 1 : 0;
            preview.studentsToCreate += row.imported() ? 1 : 0;
            preview.rowsWithErrors += row.status == ImportRowOutcome::Status::Error ? 1 : 0;
            preview.rowsLeftOut += row.status == ImportRowOutcome::Status::LeftOut ? 1 : 0;
        }
        return preview;
    }

private:
    // Stored students of the rows' dates of birth, then the same name among them.
    void findStudents(ImportPreview &preview)
    {
        QStringList days;
        QSet<QString> seenDays;
        for (const ImportRowOutcome &row : std::as_const(preview.rows)) {
            const QString day = row.row.student.dateOfBirth.value_or(QString());
            // Each date is asked for once, however many rows share it; rows with errors are not
            // looked up at all.
            if (row.status != ImportRowOutcome::Status::Error && !seenDays.contains(day)) {
                seenDays.insert(day);
                days.append(day);
            }
        }
        QHash<QString, QString> stored;
        // One query takes at most Query::MaxInValues values, so the dates go in slices; mid() cuts
        // the last slice short.
        for (qsizetype at = 0; at < days.size(); at += Query::MaxInValues) {
            QVariantList values;
            for (const QString &day : days.mid(at, Query::MaxInValues))
                values.append(day);
            for (const StoredDocument &document :
                 m_store.queryStored(Query{kStudent, {}}.whereIn(StudentModel::Key::dateOfBirth, values))) {
                const StudentModel student = StudentModel::fromStored(StoredFields(document.bytes), document.id);
                // Keyed like the rows, so the query narrows by date and the key then decides on
                // the names. Of two stored students with the same key, the one read last is named.
                stored.insert(studentKey(student),
                              QStringLiteral("%1 (%2), born %3")
                                  .arg(nameOf(student), document.id, student.dateOfBirth.value_or(QString())));
            }
        }
        // Maps a key to the first row that has it. If rows 4, 7 and 9 hold the same child, only
        // row 4 is entered, and both 7 and 9 are reported as the same child as row 4.
        QHash<QString, int> earlier;
        for (ImportRowOutcome &row : preview.rows) {
            if (row.status == ImportRowOutcome::Status::Error)
                continue;
            const QString key = studentKey(row.row.student);
            if (const auto found = stored.constFind(key); found != stored.cend())
                row.likelyStudent = QStringLiteral("already stored: %1").arg(*found);
            else if (const auto same = earlier.constFind(key); same != earlier.cend())
                row.likelyStudent = QStringLiteral("the same child as row %1").arg(*same);
            else
                earlier.insert(key, row.row.row);
            // A row staff chose to keep stays imported but still carries likelyStudent, so the
            // preview can go on showing the likeness.
            if (!row.likelyStudent.isEmpty() && !m_request.keepDuplicateRows.contains(row.row.row))
                row.status = ImportRowOutcome::Status::LeftOut;
        }
    }

    // Rows of the same e-mail address are one family.
    void formFamilies(ImportPreview &preview)
    {
        for (qsizetype index = 0; index < preview.rows.size(); ++index) {
            const ImportRowOutcome &row = preview.rows.at(index);
            if (!row.imported())
                continue;
            const QString key = AccountEmail::lookupKey(row.row.parent.email.value_or(QString()));
            auto found = m_families.find(key);
            // The order of first appearance is kept in m_order because a QHash has no dependable
            // order; the later steps walk m_order.
            if (found == m_families.end()) {
                m_order.append(key);
                found = m_families.insert(key, FileFamily{});
            }
            found->rows.append(index);
        }
    }

    // The first finding wins and later ones are ignored, so the order of the calls is the order of
    // preference: the account's record, then a stored parent with the same e-mail, then a phone
    // number.
    void note(FileFamily &family, const QString &parentId, const QString &why)
    {
        if (family.likelyParentId.isEmpty()) {
            family.likelyParentId = parentId;
            family.why = why;
        }
    }

    void findParents(ImportPreview &preview)
    {
        // By e-mail: the account of the address and the record it is tied to, then
        // stored parents of the address as typed (records older than their accounts).
        QStringList emails;
        for (const QString &key : std::as_const(m_order)) {
            FileFamily &family = m_families[key];
            // Only the first row's parents are looked up; contact details that differ in later
            // rows of the family are not used.
            const ParentModel &parent = preview.rows.at(family.rows.first()).row.parent;
            const QString email = parent.email.value_or(QString());
            emails.append(email);
            family.email = email;
            if (const std::optional<AuthUser> account = m_accounts.findByEmail(email)) {
                family.emailHasAccount = true;
                family.accountRecord = m_accounts.recordOf(account->uid).value_or(QString());
                // An account tied to anything but a parent gives no likely family, though
                // emailHasAccount stays set.
                if (documentCollection(family.accountRecord) == kParent)
                    note(family, documentIdOf(family.accountRecord), QStringLiteral("same e-mail %1").arg(email));
            }
        }
        QHash<QString, QString> parentByEmail;
        for (qsizetype at = 0; at < emails.size(); at += Query::MaxInValues) {
            QVariantList values;
            for (const QString &email : emails.mid(at, Query::MaxInValues))
                values.append(email);
            for (const StoredDocument &document :
                 m_store.queryStored(Query{kParent, {}}.whereIn(ParentModel::Key::email, values))) {
                const ParentModel parent = ParentModel::fromStored(StoredFields(document.bytes), document.id);
                // Stored under the lookup key, not the address as written, because the families in
                // m_order are found by that key.
                parentByEmail.insert(AccountEmail::lookupKey(parent.email.value_or(QString())), document.id);
            }
        }
        // By phone: the digits as the search index keeps them.
        QHash<QString, QStringList> familiesByDigits;
        for (const QString &key : std::as_const(m_order)) {
            FileFamily &family = m_families[key];
            if (const auto found = parentByEmail.constFind(key); found != parentByEmail.cend())
                note(family, *found, QStringLiteral("same e-mail %1").arg(family.email));
            // One number can belong to several families of the file, so each number keeps a list
            // of them.
            for (const QString &digits : phoneDigitsOf(preview.rows.at(family.rows.first()).row.parent))
                familiesByDigits[digits].append(key);
        }
        const QStringList allDigits = familiesByDigits.keys();
        QHash<QString, QStringList> parentsByDigits;
        // 1,200 numbers take three lookups, of 500, 500 and 200 tokens.
        for (qsizetype at = 0; at < allDigits.size(); at += kTokensPerLookup) {
            SearchTokenQuery lookup;
            lookup.collection = kParent;
            lookup.tokens = allDigits.mid(at, kTokensPerLookup);
            for (const SearchTokenHit &hit : m_store.searchTokens(lookup))
                parentsByDigits[hit.token].append(hit.id);
        }
        for (auto it = parentsByDigits.cbegin(); it != parentsByDigits.cend(); ++it) {
            // When several stored parents share the number, the first hit is taken. A family
            // already matched by e-mail keeps that match.
            for (const QString &key : familiesByDigits.value(it.key()))
                note(m_families[key], it.value().first(), QStringLiteral("same phone %1").arg(it.key()));
        }
        // The names of the stored families, in one read.
        QStringList ids;
        for (const QString &key : std::as_const(m_order)) {
            const QString &id = m_families[key].likelyParentId;
            if (!id.isEmpty() && !ids.contains(id))
                ids.append(id);
        }
        // A likely parent for which no document comes back gets no entry here, and
        // decideFamilies() then treats the family as not stored.
        for (const StoredDocument &document : m_store.getAllStored(kParent, ids))
            m_storedNames.insert(document.id,
                                 nameOf(ParentModel::fromStored(StoredFields(document.bytes), document.id)));
    }

    void decideFamilies(ImportPreview &preview)
    {
        for (const QString &key : std::as_const(m_order)) {
            FileFamily &family = m_families[key];
            // Having an identifier is not enough, since an account's record can name a document
            // that was not found; the name read from the store is the proof.
            const bool stored = !family.likelyParentId.isEmpty() && m_storedNames.contains(family.likelyParentId);
            bool same = false;
            // One chosen row is enough for the whole family. The choices hold row numbers of the
            // file, hence the step from index to row.row.
            for (const qsizetype index : std::as_const(family.rows))
                same = same || m_request.sameFamilyRows.contains(preview.rows.at(index).row.row);
            const int firstRow = preview.rows.at(family.rows.first()).row.row;
            // Counted per family, not per row, and also when staff have already chosen the stored
            // family.
            if (stored)
                ++preview.likelyDuplicateFamilies;
            for (const qsizetype index : std::as_const(family.rows)) {
                ImportRowOutcome &row = preview.rows[index];
                row.familyRow = firstRow;
                if (stored) {
                    row.likelyParentId = family.likelyParentId;
                    row.likelyParent = QStringLiteral("%1 (%2): %3")
                                           .arg(m_storedNames.value(family.likelyParentId), family.likelyParentId,
                                                family.why);
                }
                // Tested before the account check: joining the stored family needs no new account,
                // so an address that already signs in is no obstacle.
                if (stored && same) {
                    row.status = ImportRowOutcome::Status::ExistingFamily;
                    row.parentId = family.likelyParentId;
                } else if (family.emailHasAccount) {
                    // A new family needs a sign-in account of its own for the address.
                    row.status = ImportRowOutcome::Status::Error;
                    // Added to the row's own errors, where ImportReport::reason() picks up the
                    // text for rows with status Error.
                    row.row.errors.append(
                        stored ? QStringLiteral("the e-mail address already signs in for the stored family; choose "
                                                "\u201csame family\u201d to add the student to it")
                               : QStringLiteral("the e-mail address already has a sign-in account (%1)")
                                     .arg(family.accountRecord.isEmpty() ? QStringLiteral("staff")
                                                                         : family.accountRecord));
                } else {
                    // If rows 5 and 8 share an address, row 5 becomes NewFamily and row 8
                    // FamilyInFile, both with familyRow 5.
                    row.status = row.row.row == firstRow ? ImportRowOutcome::Status::NewFamily
                                                         : ImportRowOutcome::Status::FamilyInFile;
                }
            }
        }
    }

    DocumentStore &m_store;
    Accounts &m_accounts;
    const ImportRequest &m_request;
    // Keyed by AccountEmail::lookupKey(). Families are added in formFamilies() alone; the later
    // steps use only keys from m_order, so operator[] never creates an empty one.
    QHash<QString, FileFamily> m_families;
    QStringList m_order;
    QHash<QString, QString> m_storedNames;
};

} // namespace

ImportPreview ImportDryRun::run(DocumentStore &store, Accounts &accounts, const ImportRequest &request,
                                WorkProgress *progress)
{
    return DryRun(store, accounts, request).run(progress);
}

} // namespace vantora
