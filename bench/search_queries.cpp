/*
 * Derives five search texts from the fixture's graded student and that student's parent, in a
 * fixed order. A missing name or phone becomes an empty string, so even an empty fixture gives
 * five entries and a query can be picked by its index.
 */
#include "search_queries.h"

namespace vantora::bench {

QList<SearchQuery> searchQueries(const SchoolFixture &fixture)
{
    const QString name = fixture.gradedStudent.name.value_or(QString());
    const QString familyName = fixture.gradedStudent.familyName.value_or(QString());
    QString misspelt = familyName;
    // The third letter becomes x, or y where it already is x, so the text does change: Benali
    // turns into Bexali. Names of up to three letters stay as they are.
    if (misspelt.size() > 3)
        misspelt[2] = misspelt[2] == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
    return {
        {QStringLiteral("one letter"), familyName.left(1)},
        {QStringLiteral("three letters"), familyName.left(3).toLower()},
        {QStringLiteral("full name"), name + QLatin1Char(' ') + familyName},
        {QStringLiteral("misspelt name"), misspelt.toLower()},
        {QStringLiteral("phone"), fixture.gradedStudentParent.phoneNumber.value_or(QString())},
    };
}

} // namespace vantora::bench
