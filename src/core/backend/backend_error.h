#pragma once

#include <QString>

#include <exception>

namespace vantora {

// Every backend failure travels as this exception, up through the QFuture of a data
// service operation to the screen, which shows message().
class BackendError : public std::exception
{
public:
    explicit BackendError(QString message) : m_message(std::move(message)),
        m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace vantora
