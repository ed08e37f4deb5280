/*
 * Turns each record below the header into an ImportRow, using the mapping to find the column of
 * each field. Cell text is trimmed, checked and converted, and problems are collected in the row's
 * errors instead of stopping the read. A row with errors is still returned, with the values that
 * could be read, so callers must look at errors before storing it. An optional WorkProgress is
 * updated along the way.
 */
#include "core/sheets/import_row_reader.h"

#include "core/backend/account_email.h"
#include "core/date_text.h"
#include "core/services/term_promotion.h"
#include "core/sheets/stored_date.h"

namespace vantora {

namespace {

// Reduces a text to its case-folded letters and digits, so that "Pre Starters" and "pre-starters"
// both become "prestarters" and compare equal.
QString lettersOf(const QString &text)
{
    QString out;
    for (const QChar c : text.toCaseFolded()) {
        if (c.isLetterOrNumber())
            out.append(c);
    }
    return out;
}

// A blank cell becomes an OptionalText without a value, not one holding an empty string.
OptionalText optionalText(const QString &text)
{
    return text.isEmpty() ? OptionalText() : OptionalText(text);
}

} // namespace

std::optional<QString> ImportRowReader::level(const QString &typed)
{
    const QString letters = lettersOf(typed);
    // This spelling has one letter more than "flyers", so the comparison of letters could not
    // match it to that level.
    if (letters == QLatin1String("flayers"))
        return QStringLiteral("Flyers");
    for (const QString &level : TermPromotion::levels()) {
        // The list's own spelling is returned, not the typed one, so stored levels stay uniform.
        if (lettersOf(level) == letters)
            return level;
    }
    return std::nullopt;
}

QList<ImportRow> ImportRowReader::read(const CsvTable &table, const ImportMapping &mapping, WorkProgress *progress)
{
    QList<ImportRow> rows;
    const qsizetype records = table.records.size();
    rows.reserve(records);
    // Record 0 is the header; a table with no records or just a header gives no rows.
    for (qsizetype index = 1; index < records; ++index) {
        if (progress && index % 1000 == 0)
            progress->set(index, records);
        const QStringList &record = table.records.at(index);
        auto text = [&](ImportField field) {
            // A field without a column, or a record too short to reach it, reads as empty text.
            const qsizetype column = mapping.columnOf(field);
            return column < 0 ? QString() : record.value(column).trimmed();
        };
        bool blank = true;
        // Cells in columns without a field do not count: a row whose sole content is a note in
        // such a column is skipped as blank.
        for (qsizetype column = 0; column < record.size() && blank; ++column)
            blank = mapping.field(column) == ImportField::None || record.at(column).trimmed().isEmpty();
        if (blank)
            continue;

        ImportRow row;
        // Counted from 1 with the header included, so index 1 is row 2. Skipped blank rows still
        // use up their number.
        row.row = int(index) + 1;
        for (const ImportField field : ImportFields::all()) {
            if (!ImportFields::isRequired(field) || !text(field).isEmpty())
                continue;
            // Registration gives the parents a sign-in account, which needs an address.
            row.errors.append(field == ImportField::Email
                                  ? QStringLiteral("%1 is empty: the parents' sign-in account needs one")
                                        .arg(ImportFields::label(field))
                                  : QStringLiteral("%1 is empty").arg(ImportFields::label(field)));
        }
        StudentModel &student = row.student;
        student.name = text(ImportField::StudentName);
        student.familyName = text(ImportField::StudentFamilyName);
        student.school = text(ImportField::School);
        student.schoolLevel = text(ImportField::SchoolLevel);
        const QString born = text(ImportField::DateOfBirth);
        // An empty cell is not an unreadable date; whether it may be empty was settled by the
        // check of required fields above.
        if (!born.isEmpty()) {
            const QDate day = typedDateOfBirth(born);
            if (day.isValid())
                student.dateOfBirth = date_text::dateOfBirth(day);
            else
                row.errors.append(QStringLiteral("the date of birth \u201c%1\u201d cannot be read (write it as "
                                                 "14/02/2016 or 2016-02-14)").arg(born));
        }
        const QString typedLevel = text(ImportField::Level);
        if (!typedLevel.isEmpty()) {
            if (const std::optional<QString> known = level(typedLevel))
                student.level = *known;
            else
                row.errors.append(QStringLiteral("the level \u201c%1\u201d is not one of the school's: %2")
                                      .arg(typedLevel, TermPromotion::levels().join(QLatin1String(", "))));
        }
        ParentModel &parent = row.parent;
        // In this record familyName carries the father's name and name the mother's.
        parent.familyName = text(ImportField::FatherName);
        parent.name = text(ImportField::MotherName);
        parent.phoneNumber = optionalText(text(ImportField::FatherPhone));
        parent.additionalPhoneNumber = optionalText(text(ImportField::MotherPhone));
        parent.proffession = optionalText(text(ImportField::Profession));
        parent.address = optionalText(text(ImportField::Address));
        const QString email = text(ImportField::Email);
        parent.email = email;
        if (!email.isEmpty() && !AccountEmail::isWellFormed(email))
            row.errors.append(QStringLiteral("the e-mail address \u201c%1\u201d is not one").arg(email));
        rows.append(row);
    }
    // The loop reports at multiples of 1000, so this last call is what brings done up to total.
    if (progress)
        progress->set(records, records);
    return rows;
}

} // namespace vantora
