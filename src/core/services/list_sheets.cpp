/*
 * Turns lists of stored records into SheetTable values for export, one function for each kind of
 * list. Each function sets the sheet name and headers, then adds one row per input record in the
 * order received; nothing is sorted or filtered here. Cells are matched to headers by position
 * only, so a header and its cell must be added, moved or removed together. The student and parent
 * columns come from shared helper pairs, which keeps those blocks alike across sheets. Absent
 * fields still produce a cell, so later columns do not shift.
 */
#include "core/services/list_sheets.h"

namespace vantora {

namespace {

SheetCell text(const OptionalText &value)
{
    return SheetCell::ofText(value.value_or(QString()));
}

// Trimming removes the joining space when one part is absent: no first name and "Benali" gives
// "Benali", and two absent parts give an empty string.
QString fullName(const OptionalText &name, const OptionalText &familyName)
{
    return QString(name.value_or(QString()) + u' ' + familyName.value_or(QString())).trimmed();
}

const QStringList &parentHeaders()
{
    static const QStringList headers{QStringLiteral("Father's name"), QStringLiteral("Mother's name"),
                                     QStringLiteral("Father's phone"), QStringLiteral("Mother's phone"),
                                     QStringLiteral("E-mail")};
    return headers;
}

// Adds exactly one cell for each of the five parentHeaders() entries, even for a parent with no
// fields set.
void appendParent(QList<SheetCell> &cells, const ParentModel &parent)
{
    cells << text(parent.familyName) << text(parent.name) << text(parent.phoneNumber)
          << text(parent.additionalPhoneNumber) << text(parent.email);
}

QStringList studentHeaders()
{
    return {QStringLiteral("First name"), QStringLiteral("Family name"), QStringLiteral("Date of birth"),
            QStringLiteral("School"), QStringLiteral("Class at school"), QStringLiteral("Level")};
}

// Its six cells follow the order of studentHeaders(); change both together.
void appendStudent(QList<SheetCell> &cells, const StudentModel &student)
{
    cells << text(student.name) << text(student.familyName)
          << SheetCell::ofStoredDate(student.dateOfBirth.value_or(QString())) << text(student.school)
          << text(student.schoolLevel) << text(student.level);
}

// The amount is in minor units, and the currency's decimals tell the cell where the point goes:
// 12550 with two decimals stands for 125.50.
SheetCell amount(qint64 minor, const Money &money)
{
    return SheetCell::ofMoney(minor, money.decimals());
}

} // namespace

// Joins whichever parts exist: "Group 1", "Starters" and "2" give "Group 1, Starters 2", a missing
// name gives "Starters 2", and a missing level and sub-level give "Group 1" without a trailing
// comma.
QString ListSheets::groupName(const GroupModel &group)
{
    const QString step = QString(group.level.value_or(QString()) + u' ' + group.sublevel.value_or(QString())).trimmed();
    const QString name = group.name.value_or(QString());
    if (step.isEmpty())
        return name;
    return name.isEmpty() ? step : name + QStringLiteral(", ") + step;
}

SheetTable ListSheets::roster(const Roster &roster)
{
    SheetTable table;
    table.name = groupName(roster.group);
    table.headers = studentHeaders() + parentHeaders();
    table.headers.append(QStringLiteral("Paid this term"));
    const QList<StudentModel> &students = roster.students.students;
    for (qsizetype i = 0; i < students.size(); ++i) {
        QList<SheetCell> cells;
        appendStudent(cells, students.at(i));
        // Parents are matched to students by position, so both lists must run in the same order.
        // Past the end of a shorter parent list, value() yields a default ParentModel instead of
        // failing.
        appendParent(cells, roster.students.parents.value(i));
        // A missing set of paid students means the payments are not known, which must not be shown
        // as "no".
        if (!roster.paidStudents)
            cells << SheetCell::ofText(QStringLiteral("unknown"));
        else
            cells << SheetCell::ofText(roster.paidStudents->contains(students.at(i).id.value_or(QString()))
                                           ? QStringLiteral("yes")
                                           : QStringLiteral("no"));
        table.rows.append(cells);
    }
    return table;
}

// Groups and parents are looked up by identifier in the two hashes, and a failed lookup never
// drops the student's row.
SheetTable ListSheets::students(const QList<StudentModel> &students, const QHash<QString, ParentModel> &parents,
                                const QHash<QString, GroupModel> &groups)
{
    SheetTable table;
    table.name = QStringLiteral("Students");
    table.headers = studentHeaders();
    table.headers << QStringLiteral("Group") << QStringLiteral("Joined");
    table.headers.append(parentHeaders());
    table.rows.reserve(students.size());
    for (const StudentModel &student : students) {
        QList<SheetCell> cells;
        // The headers are complete by now, so their count (6 + 2 + 5 = 13) is the length of every
        // row.
        cells.reserve(table.headers.size());
        appendStudent(cells, student);
        const auto group = groups.constFind(student.group.value_or(QString()));
        // A group missing from the hash is shown by the identifier stored on the student, so the
        // link stays visible in the sheet.
        cells << (group == groups.cend() ? text(student.group) : SheetCell::ofText(groupName(*group)))
              << SheetCell::ofStoredDate(student.joinDate.value_or(QString()));
        appendParent(cells, parents.value(student.parentId().value_or(QString())));
        table.rows.append(cells);
    }
    return table;
}

SheetTable ListSheets::teachers(const QList<TeacherModel> &teachers)
{
    SheetTable table;
    table.name = QStringLiteral("Teachers");
    table.headers = {QStringLiteral("First name"), QStringLiteral("Family name"), QStringLiteral("Phone"),
                     QStringLiteral("E-mail"), QStringLiteral("Address"), QStringLiteral("Joined")};
    for (const TeacherModel &teacher : teachers)
        table.rows.append({text(teacher.name), text(teacher.familyName), text(teacher.phoneNumber), text(teacher.email),
                           text(teacher.address), SheetCell::ofStoredDate(teacher.joinDate.value_or(QString()))});
    return table;
}

// The currency code stands in the three amount headers, as in "Fee (EUR)", and the amounts are
// passed as minor units. Owed is computed by the row: a fee of 5000 with 2000 paid gives 3000.
SheetTable ListSheets::outstanding(const QList<OutstandingRow> &rows, const Money &money)
{
    SheetTable table;
    table.name = QStringLiteral("Outstanding");
    table.headers = {QStringLiteral("Child"), QStringLiteral("Group"), QStringLiteral("Family"), QStringLiteral("Phone"),
                     QStringLiteral("Fee (%1)").arg(money.code()), QStringLiteral("Paid (%1)").arg(money.code()),
                     QStringLiteral("Owed (%1)").arg(money.code())};
    for (const OutstandingRow &row : rows) {
        const QString family = fullName(row.parent.name, row.parent.familyName);
        table.rows.append({SheetCell::ofText(fullName(row.student.name, row.student.familyName)),
                           SheetCell::ofText(groupName(row.group)), SheetCell::ofText(family), text(row.parent.phoneNumber),
                           amount(row.fee, money), amount(row.paid, money), amount(row.owed(), money)});
    }
    return table;
}

// Each entry carries its own parent, so no lookup is needed; rows have 6 + 5 = 11 cells.
SheetTable ListSheets::archive(const QList<ArchiveStudent> &students)
{
    SheetTable table;
    table.name = QStringLiteral("Archive");
    table.headers = studentHeaders() + parentHeaders();
    for (const ArchiveStudent &student : students) {
        QList<SheetCell> cells;
        appendStudent(cells, student.student);
        appendParent(cells, student.parent);
        table.rows.append(cells);
    }
    return table;
}

SheetTable ListSheets::events(const QList<EventModel> &events)
{
    SheetTable table;
    table.name = QStringLiteral("Events");
    table.headers = {QStringLiteral("Title"), QStringLiteral("Start"), QStringLiteral("End"),
                     QStringLiteral("Description")};
    for (const EventModel &event : events)
        table.rows.append({text(event.title), SheetCell::ofStoredDate(event.startDate.value_or(QString())),
                           SheetCell::ofStoredDate(event.endDate.value_or(QString())), text(event.description)});
    return table;
}

SheetTable ListSheets::payments(const QList<PaymentModel> &payments, const QHash<QString, StudentModel> &students,
                                const QHash<QString, QString> &receiptNumbers, const Money &money)
{
    SheetTable table;
    table.name = QStringLiteral("Payments");
    table.headers = {QStringLiteral("Student"), QStringLiteral("Date"), QStringLiteral("Amount (%1)").arg(money.code()),
                     QStringLiteral("Receipt"), QStringLiteral("Method"), QStringLiteral("Reference")};
    table.rows.reserve(payments.size());
    for (const PaymentModel &payment : payments) {
        // A payment whose student is not in the hash keeps its row, with the stored identifier in
        // place of the name.
        const auto student = students.constFind(payment.student.value_or(QString()));
        const QString name = student == students.cend() ? payment.student.value_or(QString())
                                                        : fullName(student->name, student->familyName);
        const QString typed = payment.amount.value_or(QString());
        // The stored amount is text. When it cannot be parsed, the text itself goes into the cell,
        // so an unreadable amount is neither lost nor turned into zero.
        const std::optional<qint64> minor = money.parse(typed);
        // The receipt column shows the number found for the stored receipt value, or that value
        // itself when the hash has none.
        table.rows.append({SheetCell::ofText(name), SheetCell::ofStoredDate(payment.date.value_or(QString())),
                           minor ? amount(*minor, money) : SheetCell::ofText(typed),
                           SheetCell::ofText(receiptNumbers.value(payment.receipt.value_or(QString()),
                                                                  payment.receipt.value_or(QString()))),
                           text(payment.method), text(payment.reference)});
    }
    return table;
}

} // namespace vantora
