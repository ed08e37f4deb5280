#pragma once

#include <QList>
#include <QString>

namespace vantora {

// What a column of an imported file holds. The parent record keeps the father's name as
// its familyName, the mother's as its name, the father's phone as phoneNumber and the
// mother's as additionalPhoneNumber.
enum class ImportField {
    None,
    StudentName,
    StudentFamilyName,
    DateOfBirth,
    School,
    SchoolLevel,
    Level,
    FatherName,
    MotherName,
    FatherPhone,
    MotherPhone,
    Email,
    Profession,
    Address,
};

class ImportFields
{
public:
    // Every field a column can be mapped to, None first.
    static const QList<ImportField> &all();
    // The name kept in a saved mapping ("studentFamilyName").
    static QString key(ImportField field);
    static ImportField fromKey(const QString &key);
    // What staff read ("Student's family name").
    static QString label(ImportField field);
    // The field a header names, in English, French, Spanish, German or Italian
    // ("Nom", "Last name", "Surname" are the student's family name), or None.
    static ImportField guess(const QString &header);
    // Whether a row without it cannot be imported.
    static bool isRequired(ImportField field);
};

} // namespace vantora
