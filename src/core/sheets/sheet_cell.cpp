/*
 * Builds day cells from stored date texts and turns cells of each kind into their CSV text.
 */
#include "core/sheets/sheet_cell.h"

#include "core/sheets/stored_date.h"

namespace vantora {

SheetCell SheetCell::ofStoredDate(const QString &text)
{
    const QDate day = storedDate(text);
    return day.isValid() ? ofDate(day) : ofText(text);
}

QString SheetCell::plainAmount(qint64 minor, int decimals)
{
    // The sign is set aside so that padding and the decimal point count digits alone.
    const bool negative = minor < 0;
    // Minor units stay far from the limits (Money refuses more than 12 digits).
    QString digits = QString::number(negative ? -minor : minor);
    if (decimals > 0) {
        // Pads until one digit stands before the point: 5 with 2 decimals becomes "005", then
        // "0.05".
        if (digits.size() <= decimals)
            digits = QString(decimals - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString SheetCell::formulaSafe(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
        return u'\'' + text;
    return text;
}

QString SheetCell::csvText() const
{
    switch (kind) {
    case Kind::Empty: return {};
    // Text alone goes through formulaSafe(); a negative number or amount keeps its leading minus
    // without a quote.
    case Kind::Text: return formulaSafe(text);
    case Kind::Number: return QString::number(number);
    case Kind::Date: return date.toString(Qt::ISODate);
    case Kind::Money: return plainAmount(number, decimals);
    }
    return {};
}

} // namespace vantora
