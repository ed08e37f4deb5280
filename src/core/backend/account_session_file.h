#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantora {

// The file "session-token" in the profile folder that keeps the sign-in token between
// runs of the program. Readable by its owner only.
class AccountSessionFile
{
public:
    explicit AccountSessionFile(const QString &profileDirectory);

    QString path() const { return m_path; }
    // The token, or nullopt when the file is missing or does not hold a token.
    std::optional<QByteArray> read() const;
    void write(const QByteArray &token) const;
    void remove() const;

private:
    QString m_directory;
    QString m_path;
};

} // namespace vantora
