#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vantora {

// The parameters of one statement, all in PostgreSQL's binary format, so that values
// travel as they are: no quoting, no escaping, never part of the statement's text.
class PostgresParams
{
public:
    PostgresParams &text(const QString &value);
    PostgresParams &bytes(const QByteArray &value);
    PostgresParams &int64(qint64 value);
    PostgresParams &boolean(bool value);
    PostgresParams &textArray(const QStringList &values);
    PostgresParams &bytesArray(const QList<QByteArray> &values);
    PostgresParams &booleanArray(const QList<bool> &values);
    PostgresParams &int16Array(const QList<qint16> &values);

    int count() const { return int(m_values.size()); }
    const QList<unsigned int> &types() const { return m_types; }
    const QList<QByteArray> &values() const { return m_values; }

private:
    PostgresParams &add(unsigned int type, QByteArray value);

    QList<unsigned int> m_types;
    QList<QByteArray> m_values;
};

} // namespace vantora
