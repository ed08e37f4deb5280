/*
 * Keeps one table that ties each import field to its saved key, its label and the column headers
 * that suggest it, and answers every lookup but isRequired() from it. Keys and labels are found by
 * scanning the table; headers go through a hash built from it on first use. Unknown input falls
 * back to None, so a column nobody recognises is simply not imported.
 */
#include "core/sheets/import_field.h"

#include "core/backend/search_text.h"

#include <QHash>

namespace vantora {

namespace {

// One row of the table. A new ImportField needs its own row, or describe() will give it the key
// and label of None.
struct Description
{
    ImportField field;
    const char *key;
    const char *label;
    // Headers as folded words (searchWordsOf joined by blanks).
    QList<const char *> headers;
};

// Built on the first call and kept until the program ends, so the references that describe()
// returns stay valid. None must stay first: describe() falls back to the first row, and all()
// lists the fields in this order.
const QList<Description> &descriptions()
{
    // Headers that name no parent are given one by rule: a bare "phone" is the father's, "second
    // phone" or "other phone" the mother's, and a bare "name" is the student's first name.
    // Spellings such as "fathers name" and "father s name" are both listed, to match an apostrophe
    // that is dropped or one that splits the word.
    static const QList<Description> all{
        {ImportField::None, "none", "Not imported", {}},
        {ImportField::StudentName, "studentName", "Student's first name",
         {"prenom", "first name", "firstname", "given name", "forename", "name", "student name", "student first name",
          "prenom de l eleve", "prenom eleve", "nombre", "vorname", "nome"}},
        {ImportField::StudentFamilyName, "studentFamilyName", "Student's family name",
         {"nom", "family name", "last name", "lastname", "surname", "student family name", "student last name",
          "student surname", "nom de famille", "nom de l eleve", "nom eleve", "apellido", "apellidos", "nachname",
          "familienname", "cognome"}},
        {ImportField::DateOfBirth, "dateOfBirth", "Date of birth",
         {"date of birth", "birth date", "birthdate", "birthday", "dob", "born", "date de naissance", "naissance",
          "ne le", "nee le", "ne e le", "fecha de nacimiento", "geburtsdatum", "data di nascita"}},
        {ImportField::School, "school", "School",
         {"school", "school name", "ecole", "etablissement", "etablissement scolaire", "escuela", "colegio", "schule",
          "scuola"}},
        {ImportField::SchoolLevel, "schoolLevel", "Class at school",
         {"class", "classe", "school class", "school level", "school year", "grade", "year", "annee", "annee scolaire",
          "classe scolaire", "curso", "klasse", "classe frequentata"}},
        {ImportField::Level, "level", "English level",
         {"level", "niveau", "english level", "niveau d anglais", "niveau anglais", "course level", "nivel",
          "nivel de ingles", "niveau de langue", "stufe", "livello"}},
        {ImportField::FatherName, "fatherName", "Father's name",
         {"father", "fathers name", "father name", "father s name", "pere", "nom du pere", "nom pere", "prenom du pere",
          "padre", "nombre del padre", "vater", "name des vaters", "nome del padre"}},
        {ImportField::MotherName, "motherName", "Mother's name",
         {"mother", "mothers name", "mother name", "mother s name", "mere", "nom de la mere", "nom mere",
          "prenom de la mere", "madre", "nombre de la madre", "mutter", "name der mutter", "nome della madre"}},
        {ImportField::FatherPhone, "fatherPhone", "Father's phone",
         {"phone", "phone number", "telephone", "tel", "mobile", "portable", "fathers phone", "father phone",
          "father s phone", "fathers phone number", "telephone du pere", "tel pere", "tel du pere", "telephone pere",
          "telefono", "telefono del padre", "telefon", "telefon vater"}},
        {ImportField::MotherPhone, "motherPhone", "Mother's phone",
         {"mothers phone", "mother phone", "mother s phone", "mothers phone number", "telephone de la mere",
          "tel mere", "tel de la mere", "telephone mere", "second phone", "other phone", "additional phone",
          "additional phone number", "telefono de la madre", "telefon mutter"}},
        {ImportField::Email, "email", "Parents' e-mail",
         {"email", "e mail", "mail", "courriel", "adresse e mail", "adresse email", "adresse mail", "parents email",
          "parent email", "email address", "e mail address", "correo", "correo electronico", "e mail adresse"}},
        {ImportField::Profession, "profession", "Profession",
         {"profession", "occupation", "job", "metier", "fathers profession", "profession du pere",
          "profession des parents", "profesion", "beruf", "professione"}},
        {ImportField::Address, "address", "Address",
         {"address", "home address", "adresse", "adresse postale", "domicile", "direccion", "anschrift", "adresse",
          "indirizzo"}},
    };
    return all;
}

const Description &describe(ImportField field)
{
    for (const Description &description : descriptions()) {
        if (description.field == field)
            return description;
    }
    return descriptions().first();
}

} // namespace

const QList<ImportField> &ImportFields::all()
{
    // Derived from the table rather than written out again, so a field added there appears here
    // too.
    static const QList<ImportField> fields = [] {
        QList<ImportField> list;
        for (const Description &description : descriptions())
            list.append(description.field);
        return list;
    }();
    return fields;
}

QString ImportFields::key(ImportField field)
{
    return QString::fromLatin1(describe(field).key);
}

// The match is exact, including case: "dateOfBirth" is found, "dateofbirth" gives None. Changing a
// key in the table therefore makes mappings saved under the old one read as not imported.
ImportField ImportFields::fromKey(const QString &key)
{
    for (const Description &description : descriptions()) {
        if (key == QLatin1String(description.key))
            return description.field;
    }
    return ImportField::None;
}

QString ImportFields::label(ImportField field)
{
    return QString::fromUtf8(describe(field).label);
}

// The whole header must match an entry once folded; nothing is matched in part. "phone" gives
// FatherPhone, while "home phone" is not listed and gives None.
ImportField ImportFields::guess(const QString &header)
{
    static const QHash<QString, ImportField> byHeader = [] {
        QHash<QString, ImportField> map;
        for (const Description &description : descriptions()) {
            // insert() replaces, so a header listed under two fields would go to the later one.
            // The text must be in the form searchWordsOf() yields, joined by single blanks, or no
            // header will ever match it.
            for (const char *text : description.headers)
                map.insert(QString::fromLatin1(text), description.field);
        }
        return map;
    }();
    return byHeader.value(searchWordsOf(header).join(u' '), ImportField::None);
}

// The student's two names, the date of birth and the e-mail are required; the school, levels,
// phones and parents' names may be missing.
bool ImportFields::isRequired(ImportField field)
{
    return field == ImportField::StudentName || field == ImportField::StudentFamilyName
        || field == ImportField::DateOfBirth || field == ImportField::Email;
}

} // namespace vantora
