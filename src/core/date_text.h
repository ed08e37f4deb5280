#pragma once

#include <QDateTime>
#include <QString>

namespace vantora::date_text {

// "Fri, 1/5/2024": the yMEd skeleton of English (United States), whatever the machine's locale.
QString yMEd(const QDate &date);
// The day of a yMEd text ("Fri, 1/5/2024"); an invalid date for any other text. Stored
// dates are read back only to order payments by them.
QDate parseYMEd(const QString &text);
// "1/5/2024": the yMd skeleton of English (United States).
QString yMd(const QDate &date);
// "2024-01-05 13:45:12.123456", local time: milliseconds, then three digits of
// microseconds unless these are zero.
QString dateTime(qint64 microsecondsSinceEpoch);
// "2024-01-05": the first ten characters of dateTime().
QString day(const QDate &date);
// "5 / 9 / 2014": day and month without leading zeros.
QString dateOfBirth(const QDate &date);
// "2024-01-05 13:45:12.123myphoto.png": an object name under "pictures/" for an upload.
QString pictureObjectPath(qint64 microsecondsSinceEpoch, const QString &fileName);

} // namespace vantora::date_text
