#pragma once

#include <QString>

#include <optional>

namespace vantora {

// Amounts of money as whole minor units (cents, centimes), never floating point, in the
// currency the deployment settings name.
class Money
{
public:
    Money(QString code, int decimals) : m_code(std::move(code)), m_decimals(decimals) {}

    const QString &code() const { return m_code; }
    int decimals() const { return m_decimals; }

    // The minor units of a typed or stored amount: digits, optionally grouped by blanks,
    // with at most `decimals` digits after one "." or ","; a sign is refused. nullopt for
    // anything else, which is never guessed at ("4,500" with two decimals, "about 300").
    std::optional<qint64> parse(const QString &text) const;
    // As a payment's free-text `amount` is written: "4500", "4500.50".
    QString plain(qint64 minor) const;
    // As staff read it: "4,500.00 DZD", "-150.00 DZD".
    QString display(qint64 minor) const;

private:
    QString m_code;
    int m_decimals;
};

} // namespace vantora
