#pragma once

#include <QDate>
#include <QString>

namespace vantora {

// The day a stored date text names, in any of the forms the program writes: a date of
// birth "5 / 9 / 2014" (day first), a join or payment day "Fri, 1/5/2024" or an event's
// "1/5/2024" (month first), a time "2024-01-05 13:45:12.123". Invalid for anything else.
QDate storedDate(const QString &text);

// A date of birth typed in a file: "14/02/2016" (day first, with or without blanks
// around the slashes, or dots or dashes between) or "2016-02-14". Invalid for anything
// else, for days that do not exist and for years before 1900.
QDate typedDateOfBirth(const QString &text);

} // namespace vantora
