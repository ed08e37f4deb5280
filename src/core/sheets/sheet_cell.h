#pragma once

#include <QDate>
#include <QString>

namespace vantora {

// One cell of an exported list: text, a whole number, a day, or an amount of money in
// minor units with its currency's number of decimals.
struct SheetCell
{
    enum class Kind { Empty, Text, Number, Date, Money };

    Kind kind = Kind::Empty;
    QString text;
    qint64 number = 0; // Number: the value; Money: the minor units
    int decimals = 0;  // Money only
    QDate date;

    static SheetCell ofText(const QString &text)
    {
        SheetCell cell;
        cell.kind = text.isEmpty() ? Kind::Empty : Kind::Text;
        cell.text = text;
        return cell;
    }
    static SheetCell ofNumber(qint64 value)
    {
        SheetCell cell;
        cell.kind = Kind::Number;
        cell.number = value;
        return cell;
    }
    // An invalid day gives an empty cell.
    static SheetCell ofDate(const QDate &day)
    {
        SheetCell cell;
        cell.kind = day.isValid() ? Kind::Date : Kind::Empty;
        cell.date = day;
        return cell;
    }
    static SheetCell ofMoney(qint64 minor, int decimals)
    {
        SheetCell cell;
        cell.kind = Kind::Money;
        cell.number = minor;
        cell.decimals = decimals;
        return cell;
    }
    // A stored date text as a day when it can be read ("5 / 9 / 2014", "Fri, 1/5/2024",
    // "1/5/2024", "2024-01-05 13:45:12"), else the text as it is.
    static SheetCell ofStoredDate(const QString &text);

    // How the cell is written in CSV: ISO days, plain decimal amounts, and text that
    // cannot be taken for a formula.
    QString csvText() const;
    // "4500.50": the amount in its currency's decimals, without grouping.
    static QString plainAmount(qint64 minor, int decimals);
    // Text a spreadsheet would run as a formula ("=", "+", "-", "@", a tab or a carriage
    // return first) gets a single quote before it.
    static QString formulaSafe(const QString &text);
};

} // namespace vantora
