// What a report card makes of marks kept as text: which read as numbers, the average of
// each skill with the others left out and counted, and how an average is written.

#include "core/reports/skill_averages.h"

#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// The order of the arguments is the order of the columns in the rows below: reading, writing,
// speaking, listening. A missing mark is std::nullopt, which is not the same input as an empty
// text; both are tried. The other fields of the grade keep their defaults.
GradeModel marks(const OptionalText &reading, const OptionalText &writing, const OptionalText &speaking,
                 const OptionalText &listening)
{
    GradeModel grade;
    grade.reading = reading;
    grade.writing = writing;
    grade.speaking = speaking;
    grade.listening = listening;
    return grade;
}

// "Reading 15.5 (2, 1 left out)", "Writing – (0, 0 left out)".
QStringList described(const QList<SkillAverage> &averages)
{
    QStringList lines;
    // A skill without an average gets a dash, so it cannot be taken for an average of zero, which
    // is written "0". The two-text arg() fills %1 and %2 in one pass, then each later arg() takes
    // the lowest marker left: counted goes to %3, leftOut to %4.
    for (const SkillAverage &skill : averages)
        lines.append(u"%1 %2 (%3, %4 left out)"_s.arg(skill.skill, skill.average ? averageText(*skill.average) : u"–"_s)
                         .arg(skill.counted)
                         .arg(skill.leftOut));
    return lines;
}

} // namespace

// Qt Test calls each slot once for each row of its _data partner. The class has no fields, so rows
// cannot affect each other.
class SkillAveragesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markNumber_data();
    void markNumber();
    void averages_data();
    void averages();
    void averageText_data();
    void averageText();
};

void SkillAveragesTest::markNumber_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("isNumber");
    // For marks that are no number the value is a filler 0.0 and is not compared.
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << u"15"_s << true << 15.0;
    QTest::newRow("point") << u"15.5"_s << true << 15.5;
    // A comma serves as the decimal point: "15,25" is 15.25.
    QTest::newRow("comma") << u"15,25"_s << true << 15.25;
    QTest::newRow("blanks around") << u"  12 "_s << true << 12.0;
    QTest::newRow("leading point") << u".5"_s << true << 0.5;
    QTest::newRow("signed") << u"-2"_s << true << -2.0;
    QTest::newRow("zero") << u"0"_s << true << 0.0;
    QTest::newRow("letter") << u"A+"_s << false << 0.0;
    QTest::newRow("fraction") << u"15/20"_s << false << 0.0;
    QTest::newRow("words around") << u"about 12"_s << false << 0.0;
    QTest::newRow("unit") << u"12pts"_s << false << 0.0;
    // "1,500" could be read as 1.5 or as 1500, so it is refused, unlike "15,25" above.
    QTest::newRow("comma with three decimals") << u"1,500"_s << false << 0.0;
    QTest::newRow("two separators") << u"1.5.2"_s << false << 0.0;
    QTest::newRow("blank inside") << u"1 5"_s << false << 0.0;
    QTest::newRow("nan") << u"nan"_s << false << 0.0;
    QTest::newRow("inf") << u"inf"_s << false << 0.0;
    QTest::newRow("exponent") << u"1e3"_s << false << 0.0;
    QTest::newRow("hexadecimal") << u"0x10"_s << false << 0.0;
    // These are digits to QChar::isDigit(), so a check built on that would let them through; only
    // 0 to 9 count.
    QTest::newRow("arabic-indic digits") << u"١٥"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void SkillAveragesTest::markNumber()
{
    QFETCH(QString, mark);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    // The namespace is written out because inside the class the plain name means the slot, which
    // hides the function.
    const std::optional<double> number = vantora::markNumber(mark);
    // QCOMPARE leaves the slot when it fails, so the optional is read below only when it holds a
    // value.
    QCOMPARE(number.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*number, value);
}

void SkillAveragesTest::averages_data()
{
    QTest::addColumn<QList<GradeModel>>("grades");
    QTest::addColumn<OptionalText>("level");
    QTest::addColumn<QStringList>("expected");

    // The averages for these two grades: reading (14 + 15.5) / 2 = 14.75, writing (12 + 13) / 2 =
    // 12.5, speaking (16 + 17) / 2 = 16.5, listening (18 + 11) / 2 = 14.5.
    const QList<GradeModel> two{marks(u"14"_s, u"12"_s, u"16"_s, u"18"_s), marks(u"15,5"_s, u"13"_s, u"17"_s, u"11"_s)};
    QTest::newRow("numbers, four skills") << two << OptionalText(u"KET"_s)
                                          << QStringList{u"Reading 14.75 (2, 0 left out)"_s,
                                                         u"Writing 12.5 (2, 0 left out)"_s,
                                                         u"Speaking 16.5 (2, 0 left out)"_s,
                                                         u"Listening 14.5 (2, 0 left out)"_s};
    // The joint skill takes its marks from the reading field alone: 14.75 over 2 marks. The
    // writing marks 12 and 13 are neither averaged in nor reported as left out.
    QTest::newRow("young learners: reading and writing as one")
        << two << OptionalText(u"Starters"_s)
        << QStringList{u"Reading & Writing 14.75 (2, 0 left out)"_s, u"Speaking 16.5 (2, 0 left out)"_s,
                       u"Listening 14.5 (2, 0 left out)"_s};
    // Keep the spelling "Flayers": it is the stored value this row is about, and it must join
    // reading and writing just as "Starters" does.
    QTest::newRow("Flyers as its groups store it") << two << OptionalText(u"Flayers"_s)
                                                   << QStringList{u"Reading & Writing 14.75 (2, 0 left out)"_s,
                                                                  u"Speaking 16.5 (2, 0 left out)"_s,
                                                                  u"Listening 14.5 (2, 0 left out)"_s};
    QTest::newRow("no level: four skills") << QList<GradeModel>{two.first()} << OptionalText()
                                           << QStringList{u"Reading 14 (1, 0 left out)"_s, u"Writing 12 (1, 0 left out)"_s,
                                                          u"Speaking 16 (1, 0 left out)"_s,
                                                          u"Listening 18 (1, 0 left out)"_s};
    // Reading drops "A+" and averages 16 and 17 to 16.5. Speaking has three marks and no number
    // among them, so it has no average but reports 3 left out.
    QTest::newRow("marks that are not numbers are left out and counted")
        << QList<GradeModel>{marks(u"A+"_s, u"12"_s, u"absent"_s, u"15/20"_s), marks(u"16"_s, u"x"_s, u"B"_s, u"14"_s),
                             marks(u"17"_s, u"13"_s, u"?"_s, u"about 10"_s)}
        << OptionalText(u"PET"_s)
        << QStringList{u"Reading 16.5 (2, 1 left out)"_s, u"Writing 12.5 (2, 1 left out)"_s,
                       u"Speaking – (0, 3 left out)"_s, u"Listening 14 (1, 2 left out)"_s};
    // An empty text, a text of blanks and a missing mark all mean that no mark was given, so they
    // do not raise the left-out count. Speaking has only such marks and ends at 0 and 0.
    QTest::newRow("empty and missing marks are neither")
        << QList<GradeModel>{marks(u""_s, std::nullopt, u"  "_s, u"10"_s), marks(u"12"_s, u"8"_s, std::nullopt, u"20"_s)}
        << OptionalText(u"FCE"_s)
        << QStringList{u"Reading 12 (1, 0 left out)"_s, u"Writing 8 (1, 0 left out)"_s, u"Speaking – (0, 0 left out)"_s,
                       u"Listening 15 (2, 0 left out)"_s};
    // Without grades there is still a line for each skill.
    QTest::newRow("no marks") << QList<GradeModel>() << OptionalText(u"CAE"_s)
                              << QStringList{u"Reading – (0, 0 left out)"_s, u"Writing – (0, 0 left out)"_s,
                                             u"Speaking – (0, 0 left out)"_s, u"Listening – (0, 0 left out)"_s};
    // Reading is 31 / 3 = 10.333…, written 10.33; writing is 4 / 3, written 1.33.
    QTest::newRow("thirds are rounded") << QList<GradeModel>{marks(u"10"_s, u"1"_s, u"1"_s, u"1"_s),
                                                             marks(u"10"_s, u"1"_s, u"1"_s, u"1"_s),
                                                             marks(u"11"_s, u"2"_s, u"1"_s, u"1"_s)}
                                        << OptionalText(u"KET"_s)
                                        << QStringList{u"Reading 10.33 (3, 0 left out)"_s,
                                                       u"Writing 1.33 (3, 0 left out)"_s,
                                                       u"Speaking 1 (3, 0 left out)"_s,
                                                       u"Listening 1 (3, 0 left out)"_s};
}

void SkillAveragesTest::averages()
{
    QFETCH(QList<GradeModel>, grades);
    QFETCH(OptionalText, level);
    QFETCH(QStringList, expected);
    // Comparing whole lists also fixes the order of the skills.
    QCOMPARE(described(skillAverages(grades, level)), expected);
}

void SkillAveragesTest::averageText_data()
{
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 16.0 << u"16"_s;
    QTest::newRow("one decimal") << 15.5 << u"15.5"_s;
    QTest::newRow("two decimals") << 15.75 << u"15.75"_s;
    QTest::newRow("rounded down") << 10.3333 << u"10.33"_s;
    QTest::newRow("rounded up") << 16.666 << u"16.67"_s;
    // Rounding comes before the zeros are dropped: 13.999 becomes 14.00 and then "14".
    QTest::newRow("rounded to whole") << 13.999 << u"14"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // Rounded to two decimals this is a negative zero, which must not be written "-0".
    QTest::newRow("tiny negative") << -0.001 << u"0"_s;
    QTest::newRow("negative") << -2.5 << u"-2.5"_s;
}

void SkillAveragesTest::averageText()
{
    QFETCH(double, average);
    QFETCH(QString, text);
    QCOMPARE(vantora::averageText(average), text);
}

QTEST_GUILESS_MAIN(SkillAveragesTest)
#include "tst_skill_averages.moc"
