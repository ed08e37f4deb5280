/*
 * Keeps one sign-in token as base64 text in the profile folder. write() replaces the file as a
 * whole, read() accepts only text that decodes to exactly the token's length, and remove() treats
 * a missing file as done.
 */
#include "core/backend/account_session_file.h"

#include "core/backend/account_token.h"
#include "core/backend/backend_error.h"
#include "core/backend/private_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vantora {

namespace {
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

AccountSessionFile::AccountSessionFile(const QString &profileDirectory)
    : m_directory(profileDirectory),
      m_path(QDir(profileDirectory).filePath(QStringLiteral("session-token")))
{
}

std::optional<QByteArray> AccountSessionFile::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A 32-byte token takes 44 base64 characters, so the 128 bytes read here leave room for
    // surrounding blanks while bounding the read.
    const QByteArray text = file.read(4 * SignInToken::byteCount).trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != SignInToken::byteCount)
        return std::nullopt;
    return decoded.decoded;
}

void AccountSessionFile::write(const QByteArray &token) const
{
    private_files::ensureFolder(m_directory);
    QSaveFile file(m_path);
    // The order matters: permissions are narrowed before the token is written, and commit() puts
    // the new file in place only after the earlier steps succeeded. Otherwise QSaveFile drops its
    // temporary file and the old token stays.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(ownerOnly)
            && file.write(token.toBase64()) >= 0 && file.commit();
    if (!written)
        throw BackendError(QStringLiteral("Cannot remember the sign-in in %1: %2")
                                   .arg(m_path, file.errorString()));
}

void AccountSessionFile::remove() const
{
    QFile file(m_path);
    if (file.exists() && !file.remove())
        throw BackendError(QStringLiteral("Cannot forget the sign-in in %1: %2")
                                   .arg(m_path, file.errorString()));
}

} // namespace vantora
