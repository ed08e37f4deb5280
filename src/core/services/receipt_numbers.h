#pragma once

#include <QDate>
#include <QString>

namespace vantora {

// Receipts are numbered per school year, which begins on 1 September: a payment of
// January 2027 is of the school year 2026 and its receipt reads "2026-0042". The
// numbers run without gaps: each is taken from the year's counter document
// (ReceiptCounter/<year>, field `last`) in the same write as the receipt.
struct ReceiptNumbers
{
    static QString counterCollection() { return QStringLiteral("ReceiptCounter"); }
    static int schoolYearOf(const QDate &day) { return day.month() >= 9 ? day.year() : day.year() - 1; }
    // At least four digits: "2026-0001", "2026-12345".
    static QString number(int schoolYear, qint64 sequence)
    {
        return QStringLiteral("%1-%2").arg(schoolYear).arg(sequence, 4, 10, QLatin1Char('0'));
    }
};

} // namespace vantora
