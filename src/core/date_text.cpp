/*
 * Turns dates and moments into the fixed texts the records store, and reads one of these forms
 * back. The formats are spelled out, so the machine's regional settings don't change stored text;
 * only dateTime(), and the picture paths built on it, depend on the local time zone.
 */
#include "core/date_text.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace vantora::date_text {

namespace {
QLocale englishUnitedStates()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
} // namespace

QString yMEd(const QDate &date)
{
    return englishUnitedStates().toString(date, QStringLiteral("ddd, M/d/yyyy"));
}

QDate parseYMEd(const QString &text)
{
    // The weekday is checked for its shape only. "Fri, 1/5/2024" captures 1, 5 and 2024, which go
    // to QDate as year, month, day; a month of 13 matches but gives an invalid date.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][a-z]{2}, (\\d{1,2})/(\\d{1,2})/(\\d{4})\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
}

QString yMd(const QDate &date)
{
    return englishUnitedStates().toString(date, QStringLiteral("M/d/yyyy"));
}

QString dateTime(qint64 microsecondsSinceEpoch)
{
    const qint64 milliseconds = microsecondsSinceEpoch / 1000;
    // The part below a millisecond: a moment ending in 123456 gives .123 and then 456. A remainder
    // of 7 is padded to "007" to keep its place value.
    const int micro = int(microsecondsSinceEpoch % 1000);
    const QString text = QDateTime::fromMSecsSinceEpoch(milliseconds)
                             .toLocalTime()
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return micro == 0 ? text : text + QStringLiteral("%1").arg(micro, 3, 10, QLatin1Char('0'));
}

QString day(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateOfBirth(const QDate &date)
{
    return QStringLiteral("%1 / %2 / %3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString pictureObjectPath(qint64 microsecondsSinceEpoch, const QString &fileName)
{
    // Directories are dropped first, so the name adds no further level to the path: "My Pics/my
    // photo.png" becomes "myphoto.png".
    QString name = QFileInfo(fileName).fileName();
    name.remove(QLatin1Char(' '));
    return QStringLiteral("pictures/") + dateTime(microsecondsSinceEpoch) + name;
}

} // namespace vantora::date_text
