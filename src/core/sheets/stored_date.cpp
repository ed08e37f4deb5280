/*
 * Reads dates by trying anchored patterns in turn and taking the first that gives a real day.
 * Stored texts and typed ones have separate functions because the same slashes are read in a
 * different order.
 */
#include "core/sheets/stored_date.h"

#include <QRegularExpression>

namespace vantora {

namespace {

// The three numbers are capture groups, not date parts. A day such as 31/02 matches a pattern but
// gives an invalid QDate.
QDate dayOf(const QRegularExpressionMatch &match, int year, int month, int day)
{
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(year).toInt(), match.captured(month).toInt(), match.captured(day).toInt());
}

} // namespace

QDate storedDate(const QString &text)
{
    // The blanks decide the order: "5 / 9 / 2014" is 5 September, "5/9/2014" is 9 May.
    static const QRegularExpression dayFirst(QStringLiteral("\\A(\\d{1,2}) / (\\d{1,2}) / (\\d{4})\\z"));
    static const QRegularExpression monthFirst(QStringLiteral("\\A(?:[A-Za-z]{3}, )?(\\d{1,2})/(\\d{1,2})/(\\d{4})\\z"));
    static const QRegularExpression iso(QStringLiteral("\\A(\\d{4})-(\\d{2})-(\\d{2})(?:[ T].*)?\\z"));
    const QString trimmed = text.trimmed();
    if (QDate day = dayOf(dayFirst.match(trimmed), 3, 2, 1); day.isValid())
        return day;
    if (QDate day = dayOf(monthFirst.match(trimmed), 3, 1, 2); day.isValid())
        return day;
    return dayOf(iso.match(trimmed), 1, 2, 3);
}

QDate typedDateOfBirth(const QString &text)
{
    static const QRegularExpression dayFirst(QStringLiteral("\\A(\\d{1,2}) ?[/.-] ?(\\d{1,2}) ?[/.-] ?(\\d{4})\\z"));
    static const QRegularExpression iso(QStringLiteral("\\A(\\d{4})-(\\d{1,2})-(\\d{1,2})\\z"));
    const QString trimmed = text.trimmed();
    // Here "5/9/2014" is 5 September, unlike in storedDate().
    QDate day = dayOf(dayFirst.match(trimmed), 3, 2, 1);
    if (!day.isValid())
        day = dayOf(iso.match(trimmed), 1, 2, 3);
    if (!day.isValid() || day.year() < 1900)
        return {};
    return day;
}

} // namespace vantora
