// Spreadsheets in and out without a store: the CSV reader (encodings, separators,
// quoting, limits), the columns guessed from headers, the rows read from a file (dates,
// levels, required fields), safe cells, and written files read back.

#include "core/backend/backend_error.h"
#include "core/sheets/csv_reader.h"
#include "core/sheets/csv_writer.h"
#include "core/sheets/import_mapping.h"
#include "core/sheets/import_row_reader.h"
#include "core/sheets/sheet_file.h"
#include "core/sheets/stored_date.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Turns the text into the bytes of a file in the named encoding. A name that matches no branch,
// such as "cp1252", ends in the Windows-1252 loop.
QByteArray encoded(const QString &text, const QByteArray &encoding)
{
    if (encoding == "utf-8")
        return text.toUtf8();
    if (encoding == "utf-8-bom")
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (encoding == "utf-16le" || encoding == "utf-16be") {
        QStringEncoder encoder(encoding == "utf-16le" ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // QStringEncoder writes no byte order mark unless a flag asks for one, so the mark is put
        // in front by hand, in the byte order of the text.
        const QByteArray bom = encoding == "utf-16le" ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        return bom + QByteArray(encoder.encode(text));
    }
    // Windows-1252, for the characters these tests use.
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == QChar(0x20AC))
            bytes.append(char(0x80));
        else if (c == QChar(0x2019))
            bytes.append(char(0x92));
        else
            bytes.append(char(c.unicode()));
    }
    return bytes;
}

// For tests of structure rather than encoding: the bytes are UTF-8 with no byte order mark.
CsvTable tableOf(const QString &text)
{
    return CsvReader::read(text.toUtf8());
}

} // namespace

// The tests share no fields; each builds its input itself. A slot ending in _data fills the table
// for the slot of the same name, which runs once for each row and fetches the columns by name, so
// names and types must agree in both.
class SheetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodings_data();
    void encodings();
    void separators_data();
    void separators();
    void quoting_data();
    void quoting();
    void refusals_data();
    void refusals();
    void headersGuessed_data();
    void headersGuessed();
    void savedMappingIsReused();
    void rows_data();
    void rows();
    void storedDates_data();
    void storedDates();
    void formulaEscape_data();
    void formulaEscape();
    void csvWrittenReadsBack();
    void xlsxReadBack();
};

void SheetsTest::encodings_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("named");
    QTest::newRow("UTF-8") << QByteArray("utf-8") << u"UTF-8"_s;
    QTest::newRow("UTF-8 with BOM") << QByteArray("utf-8-bom") << u"UTF-8 with BOM"_s;
    QTest::newRow("UTF-16 LE") << QByteArray("utf-16le") << u"UTF-16 LE"_s;
    QTest::newRow("UTF-16 BE") << QByteArray("utf-16be") << u"UTF-16 BE"_s;
    // No mark announces this encoding. The reader has to tell it from the bytes: 0xE9 followed by
    // "n", as in the second header, is not valid UTF-8.
    QTest::newRow("Windows-1252") << QByteArray("cp1252") << u"Windows-1252"_s;
}

void SheetsTest::encodings()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, named);
    // The euro sign and the curly apostrophe are 0x80 and 0x92 in Windows-1252, which are control
    // characters in Latin-1. Reading the bytes as Latin-1 would get the accented letters right and
    // still fail on these two.
    const QString text = u"Nom;Pr\u00e9nom;Note\r\nB\u00e9na\u00efssa;L\u00e9a;5 \u20ac l\u2019an\r\n"_s;
    const CsvTable table = CsvReader::read(encoded(text, encoding));
    QCOMPARE(table.encoding, named);
    // The header counts as a record, and the line end after the last row adds none.
    QCOMPARE(table.records.size(), 2);
    QCOMPARE(table.records.at(0), (QStringList{u"Nom"_s, u"Pr\u00e9nom"_s, u"Note"_s}));
    QCOMPARE(table.records.at(1), (QStringList{u"B\u00e9na\u00efssa"_s, u"L\u00e9a"_s, u"5 \u20ac l\u2019an"_s}));
}

void SheetsTest::separators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("columns");
    QTest::newRow("comma") << u"a,b,c\n1,2,3\n"_s << u","_s << 3;
    // Each data line has one comma and one semicolon, but the header has only the semicolon. Split
    // at commas, the header would have one field and the rows two.
    QTest::newRow("semicolon with commas in the text")
        << u"Nom;Adresse\nLee;1, Oak Road\nBob;2, Elm Street\n"_s << u";"_s << 2;
    QTest::newRow("tab") << u"a\tb\n1\t2\n"_s << u"\t"_s << 2;
    // The semicolon inside quotes is text and must not count as a sign of the separator.
    QTest::newRow("comma, semicolons quoted") << u"a,b\n\"x;y\",z\n"_s << u","_s << 2;
    // With no separator anywhere, the comma is the fallback and each line is one field.
    QTest::newRow("one column") << u"name\nLea\n"_s << u","_s << 1;
}

void SheetsTest::separators()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, columns);
    const CsvTable table = tableOf(text);
    QCOMPARE(QString(table.separator), separator);
    QCOMPARE(table.records.first().size(), columns);
    QCOMPARE(table.records.last().size(), columns);
}

void SheetsTest::quoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");
    // For each record, the line of the file it starts on, counted from 1 with empty lines
    // included.
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("separator inside quotes")
        << u"a,b\n\"1,5\",x\n"_s << QList<QStringList>{{u"a"_s, u"b"_s}, {u"1,5"_s, u"x"_s}} << QList<int>{1, 2};
    // Two quotes inside a quoted field stand for one, while a pair with nothing between them is an
    // empty field.
    QTest::newRow("doubled quotes")
        << u"a,b\n\"say \"\"hi\"\"\",\"\"\n"_s << QList<QStringList>{{u"a"_s, u"b"_s}, {u"say \"hi\""_s, QString()}}
        << QList<int>{1, 2};
    QTest::newRow("line breaks inside quotes, CRLF and LF")
        << u"a,b\r\n\"one\r\ntwo\",x\r\n\"three\nfour\",y\n"_s
        << QList<QStringList>{{u"a"_s, u"b"_s}, {u"one\r\ntwo"_s, u"x"_s}, {u"three\nfour"_s, u"y"_s}}
        << QList<int>{1, 2, 4};
    QTest::newRow("empty lines skipped, old Mac line ends")
        << u"a,b\r\r\n1,2\r\r3,4"_s << QList<QStringList>{{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}, {u"3"_s, u"4"_s}}
        << QList<int>{1, 3, 5};
    // A line with nothing but separators is not an empty line; it gives three empty fields.
    QTest::newRow("empty fields kept")
        << u"a,b,c\n,,\n"_s << QList<QStringList>{{u"a"_s, u"b"_s, u"c"_s}, {QString(), QString(), QString()}}
        << QList<int>{1, 2};
    // A quote opens a quoted field only when it is the first character of the field.
    QTest::newRow("a quote inside an unquoted field is text")
        << u"a,b\n5\" tall,x\n"_s << QList<QStringList>{{u"a"_s, u"b"_s}, {u"5\" tall"_s, u"x"_s}} << QList<int>{1, 2};
}

void SheetsTest::quoting()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, lines);
    const CsvTable table = tableOf(text);
    QCOMPARE(table.records, records);
    QCOMPARE(table.lines, lines);
}

void SheetsTest::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed quote") << QByteArray("a,b\n1,\"open\n2,3\n") << u"begins on line 2 is never closed"_s;
    // One character over the limit. The expected text spells the limit out, so a change to
    // MaxFieldLength needs a change here as well.
    QTest::newRow("field too long") << ("a,b\n1," + QByteArray(CsvReader::MaxFieldLength + 1, 'x') + "\n")
                                    << u"longer than 10,000 characters"_s;
    // Quoted fields have the same limit, and the message must say where the field is.
    QTest::newRow("quoted field too long")
        << ("a,b\n\"" + QByteArray(CsvReader::MaxFieldLength + 1, 'x') + "\",1\n") << u"line 2, column 1"_s;
    QByteArray many = "a,b\n";
    // Counting from 0 up to and including MaxRows adds MaxRows + 1 data rows below the header.
    for (int i = 0; i <= CsvReader::MaxRows; ++i)
        many += "1,2\n";
    QTest::newRow("too many rows") << many << u"more than 100,000 rows"_s;
    // The mark promises UTF-8, so a broken sequence is an error and not a reason to try
    // Windows-1252; 0xC3 needs a second byte, and a line end follows. The literal is split because
    // "a" is a hex digit and would otherwise be read as part of the escape before it.
    QTest::newRow("broken UTF-8 after a BOM") << QByteArray("\xEF\xBB\xBF" "a,\xC3\n") << u"not UTF-8"_s;
    // UTF-16 comes in units of two bytes. An odd number of bytes follows the mark, so the last
    // unit is cut in half.
    QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFE" "a\x00,") << u"not valid UTF-16"_s;
}

void SheetsTest::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        CsvReader::read(bytes);
        // Reached only when read() throws nothing. Just BackendError is caught below, so an
        // exception of another type is not taken for a refusal.
        QFAIL("the file was read");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void SheetsTest::headersGuessed_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<ImportField>("field");
    QTest::newRow("Nom") << u"Nom"_s << ImportField::StudentFamilyName;
    QTest::newRow("Family name") << u"Family name"_s << ImportField::StudentFamilyName;
    QTest::newRow("Last name") << u"Last Name"_s << ImportField::StudentFamilyName;
    // Upper and lower case make no difference to the guess.
    QTest::newRow("Surname") << u"SURNAME"_s << ImportField::StudentFamilyName;
    QTest::newRow("Prénom") << u"Pr\u00e9nom"_s << ImportField::StudentName;
    QTest::newRow("First name") << u"First name"_s << ImportField::StudentName;
    QTest::newRow("Date of birth") << u"Date of birth"_s << ImportField::DateOfBirth;
    QTest::newRow("Date de naissance") << u"Date de naissance"_s << ImportField::DateOfBirth;
    QTest::newRow("School") << u"School"_s << ImportField::School;
    // A class is the level at the child's own school, a field apart from the Level that "Niveau"
    // and "Level" give.
    QTest::newRow("Classe") << u"Classe"_s << ImportField::SchoolLevel;
    QTest::newRow("Class") << u"Class"_s << ImportField::SchoolLevel;
    QTest::newRow("Niveau") << u"Niveau"_s << ImportField::Level;
    QTest::newRow("Level") << u"Level"_s << ImportField::Level;
    QTest::newRow("Father's name") << u"Father's name"_s << ImportField::FatherName;
    // The header contains "Nom", which alone means the student's family name, so a match on part
    // of the text would pick the wrong field.
    QTest::newRow("Nom de la mère") << u"Nom de la m\u00e8re"_s << ImportField::MotherName;
    // A phone column that names no parent goes to the father's number.
    QTest::newRow("Téléphone") << u"T\u00e9l\u00e9phone"_s << ImportField::FatherPhone;
    QTest::newRow("Mother's phone") << u"Mother's phone"_s << ImportField::MotherPhone;
    QTest::newRow("E-mail") << u"E-mail"_s << ImportField::Email;
    // Spaces around the header are ignored.
    QTest::newRow("Courriel") << u" courriel "_s << ImportField::Email;
    QTest::newRow("Profession") << u"Profession"_s << ImportField::Profession;
    QTest::newRow("Adresse") << u"Adresse"_s << ImportField::Address;
    QTest::newRow("unknown") << u"Remarks"_s << ImportField::None;
}

void SheetsTest::headersGuessed()
{
    QFETCH(QString, header);
    QFETCH(ImportField, field);
    QCOMPARE(ImportFields::guess(header), field);
}

void SheetsTest::savedMappingIsReused()
{
    ImportMapping mapping = ImportMapping::guessed({u"Nom"_s, u"Prénom"_s, u"Remarks"_s, u"Nom"_s});
    // The second "Nom" stays free: a field belongs to one column.
    QCOMPARE(mapping.field(0), ImportField::StudentFamilyName);
    // The first of two equal headers gets the guessed field, and the later one is left for the
    // user to decide.
    QCOMPARE(mapping.field(3), ImportField::None);
    mapping.setField(2, ImportField::Address);
    // setField() accepts a field that another column already has. The clash is left standing and
    // duplicated() reports it, naming the field once although two columns hold it.
    mapping.setField(3, ImportField::StudentFamilyName);
    QCOMPARE(mapping.duplicated(), QList<ImportField>{ImportField::StudentFamilyName});
    mapping.setField(0, ImportField::None);
    QVERIFY(mapping.duplicated().isEmpty());
    // The same headers in another order, and one the mapping does not know.
    const ImportMapping applied =
        ImportMapping::applied({u"Remarks"_s, u"Nom"_s, u"E-mail"_s}, mapping.toJson());
    // The saved mapping goes by header text, not by position: "Remarks" was column 2 when it was
    // given Address and is column 0 here.
    QCOMPARE(applied.field(0), ImportField::Address);
    // The saved mapping held "Nom" twice, first cleared and then set to the family name. The
    // cleared one must not win.
    QCOMPARE(applied.field(1), ImportField::StudentFamilyName);
    // The saved mapping has no "E-mail", so this field comes from the guess.
    QCOMPARE(applied.field(2), ImportField::Email);
    // Neither a first name nor a date of birth is among the three headers. The list is compared in
    // order.
    QCOMPARE(applied.missingRequired(), (QList<ImportField>{ImportField::StudentName, ImportField::DateOfBirth}));
}

void SheetsTest::rows_data()
{
    // One data line, in the order of the header that rows() puts above it: first name, family
    // name, date of birth, level, e-mail.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("dateOfBirth");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("error");
    // Dates come out in the stored form, day first, with spaces around the slashes and no leading
    // zeros: 14/02/2016 becomes "14 / 2 / 2016".
    QTest::newRow("day first") << u"Lea;Benali;14/02/2016;Starters;a@b.test"_s << u"14 / 2 / 2016"_s << u"Starters"_s
                               << QString();
    QTest::newRow("ISO") << u"Lea;Benali;2016-02-14;flyers;a@b.test"_s << u"14 / 2 / 2016"_s << u"Flyers"_s << QString();
    // The stored form is itself accepted as input. The level is matched without regard to case or
    // to space against hyphen, and takes the school's spelling.
    QTest::newRow("stored form") << u"Lea;Benali;5 / 9 / 2014;Pre starters;a@b.test"_s << u"5 / 9 / 2014"_s
                                 << u"Pre-Starters"_s << QString();
    // This misspelling is accepted and stored as "Flyers".
    QTest::newRow("Flayers") << u"Lea;Benali;05.09.2014;FLAYERS;a@b.test"_s << u"5 / 9 / 2014"_s << u"Flyers"_s
                             << QString();
    // A missing level is not an error; it just stays unset.
    QTest::newRow("no level") << u"Lea;Benali;1/1/2015;;a@b.test"_s << u"1 / 1 / 2015"_s << QString() << QString();
    // The 30th of February matches the pattern but is no real day. The date stays unset while the
    // level is still read, so one bad field does not stop the others.
    QTest::newRow("day that does not exist") << u"Lea;Benali;30/02/2016;KET;a@b.test"_s << QString() << u"KET"_s
                                             << u"date of birth \u201c30/02/2016\u201d cannot be read"_s;
    // Read day first, this would be month 14. It is reported and not turned round into 14
    // February, since swapping the order only when it fails would make dates such as 02/03
    // doubtful.
    QTest::newRow("month first") << u"Lea;Benali;02/14/2016;KET;a@b.test"_s << QString() << u"KET"_s
                                 << u"cannot be read"_s;
    QTest::newRow("words") << u"Lea;Benali;last spring;KET;a@b.test"_s << QString() << u"KET"_s << u"cannot be read"_s;
    // The message quotes the level as typed, and the row keeps its date but gets no level.
    QTest::newRow("unknown level") << u"Lea;Benali;1/1/2015;Advanced;a@b.test"_s << u"1 / 1 / 2015"_s << QString()
                                   << u"the level \u201cAdvanced\u201d is not one of the school's"_s;
    QTest::newRow("no e-mail") << u"Lea;Benali;1/1/2015;KET;"_s << u"1 / 1 / 2015"_s << u"KET"_s
                               << u"Parents' e-mail is empty: the parents' sign-in account needs one"_s;
    QTest::newRow("bad e-mail") << u"Lea;Benali;1/1/2015;KET;benali at home"_s << u"1 / 1 / 2015"_s << u"KET"_s
                                << u"is not one"_s;
    // A name made of a single space counts as empty.
    QTest::newRow("no first name") << u" ;Benali;1/1/2015;KET;a@b.test"_s << u"1 / 1 / 2015"_s << u"KET"_s
                                   << u"Student's first name is empty"_s;
}

void SheetsTest::rows()
{
    QFETCH(QString, line);
    QFETCH(QString, dateOfBirth);
    QFETCH(QString, level);
    QFETCH(QString, error);
    const CsvTable table = tableOf(u"Prénom;Nom;Né le;Niveau;Email\n;;;;\n"_s + line + u'\n');
    const QList<ImportRow> rows = ImportRowReader::read(table, ImportMapping::guessed(table.records.first()));
    // The blank row is left out; the row keeps its number in the file.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().row, 3);
    // An unset value is compared as an empty string, which is how the table writes "no date" and
    // "no level".
    QCOMPARE(rows.first().student.dateOfBirth.value_or(QString()), dateOfBirth);
    QCOMPARE(rows.first().student.level.value_or(QString()), level);
    // A row may collect several errors, so they are joined and searched for the expected fragment.
    // A row that expects none must have none at all.
    if (error.isEmpty())
        QVERIFY2(rows.first().errors.isEmpty(), qPrintable(rows.first().errors.join(u"; "_s)));
    else
        QVERIFY2(rows.first().errors.join(u"; "_s).contains(error), qPrintable(rows.first().errors.join(u"; "_s)));
}

void SheetsTest::storedDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    // The order of day and month depends on the stored form. With spaces around the slashes the
    // day comes first, so this is 5 September.
    QTest::newRow("date of birth") << u"5 / 9 / 2014"_s << QDate(2014, 9, 5);
    // Without the spaces the month comes first, so 1/5 is 5 January and not 1 May.
    QTest::newRow("join day") << u"Fri, 1/5/2024"_s << QDate(2024, 1, 5);
    QTest::newRow("event day") << u"12/31/2026"_s << QDate(2026, 12, 31);
    // The time of day is dropped.
    QTest::newRow("time") << u"2024-01-05 13:45:12.123"_s << QDate(2024, 1, 5);
    // Text that is no date gives a null QDate, not an error, and two null dates compare equal.
    QTest::newRow("text") << u"soon"_s << QDate();
    QTest::newRow("no such day") << u"31 / 2 / 2014"_s << QDate();
}

void SheetsTest::storedDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QCOMPARE(storedDate(text), day);
}

void SheetsTest::formulaEscape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("csv");
    // Spreadsheet programs take a cell that starts with one of these characters for a formula. The
    // apostrophe in front makes it text.
    QTest::newRow("equals") << u"=HYPERLINK(\"http://x\")"_s << u"'=HYPERLINK(\"http://x\")"_s;
    // A phone number in international form begins with a plus, so it gets the apostrophe as well.
    QTest::newRow("plus") << u"+213 555 12"_s << u"'+213 555 12"_s;
    QTest::newRow("minus") << u"-2+3"_s << u"'-2+3"_s;
    QTest::newRow("at") << u"@SUM(A1)"_s << u"'@SUM(A1)"_s;
    QTest::newRow("tab") << u"\t=1"_s << u"'\t=1"_s;
    QTest::newRow("carriage return") << u"\r=1"_s << u"'\r=1"_s;
    // Only the first character matters; an equals sign further in changes nothing.
    QTest::newRow("plain") << u"Lea = Lea"_s << u"Lea = Lea"_s;
}

void SheetsTest::formulaEscape()
{
    QFETCH(QString, text);
    QFETCH(QString, csv);
    QCOMPARE(SheetCell::ofText(text).csvText(), csv);
}

void SheetsTest::csvWrittenReadsBack()
{
    SheetTable table;
    table.headers = {u"Name"_s, u"Born"_s, u"Paid"_s, u"Count"_s};
    // Money is given as a whole number of the smallest unit and the count of decimals, so 450050
    // with 2 is 4500.50. The name has a comma, quotes and a line break, which must be quoted to
    // come back as one field.
    table.rows = {{SheetCell::ofText(u"Lee, \"Zoe\"\nsecond line"_s), SheetCell::ofDate(QDate(2017, 9, 5)),
                   SheetCell::ofMoney(450050, 2), SheetCell::ofNumber(3)},
                  {SheetCell::ofText(u"=1+1"_s), SheetCell::ofStoredDate(u"not a day"_s), SheetCell::ofMoney(-5, 2),
                   SheetCell::ofText(QString())},
                  {SheetCell::ofText(u"Ann"_s), SheetCell::ofDate(QDate()), SheetCell::ofMoney(4500, 0),
                   SheetCell::ofNumber(0)}};
    const QByteArray bytes = CsvWriter::write(table);
    // The mark tells spreadsheet programs that the file is UTF-8. The reader has to drop it again,
    // or the first header would not equal "Name".
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const CsvTable read = CsvReader::read(bytes);
    QCOMPARE(read.records.size(), 4);
    QCOMPARE(read.records.at(0), table.headers);
    QCOMPARE(read.records.at(1),
             (QStringList{u"Lee, \"Zoe\"\nsecond line"_s, u"2017-09-05"_s, u"4500.50"_s, u"3"_s}));
    // The apostrophe is part of the written text and is not removed on reading. The amount -5 with
    // two decimals is -0.05 and gets no apostrophe, although text beginning with a minus does. A
    // stored date that cannot be read is written as it stands.
    QCOMPARE(read.records.at(2), (QStringList{u"'=1+1"_s, u"not a day"_s, u"-0.05"_s, QString()}));
    // A null date leaves the field empty, while a count of zero is written as 0. With no decimals
    // the amount has no point.
    QCOMPARE(read.records.at(3), (QStringList{u"Ann"_s, QString(), u"4500"_s, u"0"_s}));
}

void SheetsTest::xlsxReadBack()
{
    // Debian's own Python, which python3-openpyxl installs into.
    QString python = QStandardPaths::findExecutable(u"python3"_s, {u"/usr/bin"_s});
    // Another Python on the search path may lack openpyxl; the check after the run then skips the
    // test.
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        QSKIP("python3 is not installed (scripts/install-deps.sh installs it with python3-openpyxl)");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.xlsx"_s);
    SheetTable table;
    // Excel does not allow colons or square brackets in a sheet name, so the title read back below
    // has lost them.
    table.name = u"Students: [all]"_s;
    table.headers = {u"Name"_s, u"Born"_s, u"Paid (DZD)"_s, u"Count"_s};
    table.rows = {{SheetCell::ofText(u"=HYPERLINK(\"http://x\",\"y\")"_s), SheetCell::ofDate(QDate(2017, 9, 5)),
                   SheetCell::ofMoney(450050, 2), SheetCell::ofNumber(3)},
                  {SheetCell::ofText(u"B\u00e9na\u00efssa\u0001"_s), SheetCell::ofText(QString()),
                   SheetCell::ofMoney(-5, 2), SheetCell::ofNumber(-7)}};
    SheetFile::write(table, path, SheetFormat::Xlsx);
    // The written list must not be readable by the group or by others.
    QCOMPARE(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // openpyxl reads each cell's type, value and number format back.
    const QString script = uR"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print(sheet.title)
for row in sheet.iter_rows():
    print("|".join("%s:%s:%s" % (c.data_type, c.value, c.number_format) for c in row))
)"_s;
    QProcess process;
    process.start(python, {u"-c"_s, script, path});
    // Also false when Python could not be started, not just after the sixty seconds.
    QVERIFY(process.waitForFinished(60000));
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // A missing module ends the script with an error code too, so this has to come before the exit
    // code is checked, or the test would fail instead of being skipped.
    if (error.contains(u"No module named 'openpyxl'"_s))
        QSKIP("python3-openpyxl is not installed (scripts/install-deps.sh installs it)");
    QVERIFY2(process.exitCode() == 0, qPrintable(error));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The script prints the sheet's title first and then one line for each row. QList::value()
    // gives an empty string for a missing line, so short output fails the comparison instead of
    // stopping the program.
    QCOMPARE(lines.value(0), u"Students all"_s);
    QCOMPARE(lines.value(1), u"s:Name:General|s:Born:General|s:Paid (DZD):General|s:Count:General"_s);
    // The formula is a string cell, the day a date, the amount a number with two decimals.
    QCOMPARE(lines.value(2), u"s:=HYPERLINK(\"http://x\",\"y\"):General|d:2017-09-05 00:00:00:yyyy-mm-dd|"
                              "n:4500.5:#,##0.00|n:3:General"_s);
    // XML 1.0 cannot hold the control character U+0001, and a space takes its place. Empty text is
    // left as a blank cell, which openpyxl reports as type n with the value None.
    QCOMPARE(lines.value(3), u"s:B\u00e9na\u00efssa :General|n:None:General|n:-0.05:#,##0.00|n:-7:General"_s);
}

QTEST_GUILESS_MAIN(SheetsTest)
#include "tst_sheets.moc"
