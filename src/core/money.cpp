/*
 * Parses and formats amounts held as whole minor units, in integer arithmetic throughout, so no
 * floating-point rounding enters. The number of decimals gives a power of ten that the conversions
 * share: parse multiplies by it, while plain and display divide by it and take the remainder as
 * the fraction.
 */
#include "core/money.h"

#include <limits>

namespace vantora {

namespace {

qint64 powerOfTen(int exponent)
{
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Groups of three digits from the right: "4500" gives "4,500".
QString grouped(const QString &digits)
{
    QString out;
    const qsizetype size = digits.size();
    for (qsizetype i = 0; i < size; ++i) {
        // A comma goes in where the digits left are a multiple of three: in "4500" that is before
        // the 5, with three left. The test on i keeps "450" from becoming ",450".
        if (i > 0 && (size - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return out;
}

} // namespace

std::optional<qint64> Money::parse(const QString &text) const
{
    QString compact;
    for (const QChar c : text.trimmed()) {
        // Blanks, no-break and thin spaces group thousands.
        if (c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009))
            continue;
        compact.append(c);
    }
    if (compact.isEmpty())
        return std::nullopt;
    qsizetype separator = -1;
    for (qsizetype i = 0; i < compact.size(); ++i) {
        const QChar c = compact.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (separator >= 0)
                return std::nullopt;
            separator = i;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    const QString whole = separator < 0 ? compact : compact.left(separator);
    const QString fraction = separator < 0 ? QString() : compact.mid(separator + 1);
    // The length check keeps a grouping comma from passing as a decimal one: with two decimals
    // "4,500" has a fraction of three digits and is refused. With no decimals, a separator is
    // refused altogether.
    if (whole.isEmpty() || (separator >= 0 && (fraction.isEmpty() || fraction.size() > m_decimals)))
        return std::nullopt;
    // Beyond this, an amount is surely a typing mistake; it also keeps the sums in range.
    if (whole.size() > 12)
        return std::nullopt;
    const qint64 scale = powerOfTen(m_decimals);
    qint64 minor = whole.toLongLong() * scale;
    // A short fraction is scaled up to minor units: with two decimals "4500.5" gives 450000 + 5 *
    // 10 = 450050.
    if (!fraction.isEmpty())
        minor += fraction.toLongLong() * powerOfTen(m_decimals - int(fraction.size()));
    return minor;
}

QString Money::plain(qint64 minor) const
{
    const bool negative = minor < 0;
    // Adding one before negating avoids overflow for the lowest qint64, which has no positive
    // counterpart; -150 gives 149 + 1 = 150.
    const quint64 magnitude = negative ? quint64(-(minor + 1)) + 1 : quint64(minor);
    const quint64 scale = quint64(powerOfTen(m_decimals));
    QString text = QString::number(magnitude / scale);
    const quint64 rest = magnitude % scale;
    if (rest != 0) {
        // Padding comes before trimming, or 450005 with two decimals would lose its zero and read
        // "4500.5" instead of "4500.05". The loop stops because rest is not zero, so some other
        // digit remains.
        QString fraction = QString::number(rest).rightJustified(m_decimals, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString Money::display(qint64 minor) const
{
    const bool negative = minor < 0;
    const quint64 magnitude = negative ? quint64(-(minor + 1)) + 1 : quint64(minor);
    const quint64 scale = quint64(powerOfTen(m_decimals));
    QString text = grouped(QString::number(magnitude / scale));
    // Zeros are kept here, so amounts line up in a column: with two decimals 5 gives "0.05" and
    // 450000 gives "4,500.00".
    if (m_decimals > 0)
        text += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(m_decimals, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + text + QLatin1Char(' ') + m_code;
}

} // namespace vantora
