#pragma once

#include <QException>
#include <QString>

namespace vantora {

// Every backend failure travels as this exception, up through the QFuture of a data
// service operation to the screen, which shows message(). It is a QException so that
// QFuture carries it as itself rather than as an unknown exception.
class BackendError : public QException
{
public:
    explicit BackendError(QString message) : m_message(std::move(message)),
        m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    BackendError *clone() const override { return new BackendError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace vantora
