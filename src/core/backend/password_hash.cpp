/*
 * Hashes and checks passwords with libsodium's Argon2id. Each entry point calls ensureSodium first
 * and keeps the password's UTF-8 copy in a SecretBytes, which wipes it on return or throw. hash
 * and verify use libsodium's self-describing string; withSettings rebuilds such a string from a
 * given cost and salt.
 */
#include "core/backend/password_hash.h"

#include "core/backend/backend_error.h"

#include <QRegularExpression>

#include <sodium.h>

namespace vantora {

namespace {

// Wipes the UTF-8 copy of a password when it goes out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    // QByteArray shares its buffer between copies, so with a second owner the wipe would detach
    // and clear a fresh buffer instead of the original.
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

void ensureSodium()
{
    // Initialised once, even with several threads calling; sodium_init returns a negative value
    // only on failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw BackendError(QStringLiteral("The cryptography library could not be initialised."));
}

QByteArray PasswordHash::hash(const QString &password)
{
    ensureSodium();
    const SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw BackendError(QStringLiteral("Not enough memory to protect the password."));
    return QByteArray(out);
}

bool PasswordHash::verify(const QByteArray &storedHash, const QString &password)
{
    ensureSodium();
    const SecretBytes secret(password);
    // Salt and cost are read from storedHash, so hashes made with other costs still verify. An
    // empty or malformed hash gives false.
    return crypto_pwhash_str_verify(storedHash.constData(), secret.data(), secret.size()) == 0;
}

QByteArray PasswordHash::withSettings(const QByteArray &settings, const QString &password)
{
    ensureSodium();
    // Accepts everything before the final '$' and hash, such as "$argon2id$v=19$m=65536,t=2,p=1$"
    // plus 22 salt characters, which decode to 16 bytes. Other forms return an empty result rather
    // than throw.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("\\$argon2id\\$v=19\\$m=([0-9]{1,7}),t=([0-9]{1,2}),p=1\\$([A-Za-z0-9+/]{22})")));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(settings));
    if (!match.hasMatch())
        return {};
    const qint64 memoryKiB = match.captured(1).toLongLong();
    const qint64 passes = match.captured(2).toLongLong();
    const QByteArray salt = QByteArray::fromBase64(match.captured(3).toLatin1());
    // libsodium's own limits, and at most 1 GiB: its "sensitive" cost.
    if (salt.size() != crypto_pwhash_SALTBYTES || memoryKiB < 8 || memoryKiB > 1024 * 1024 || passes < 1)
        return {};
    const SecretBytes secret(password);
    unsigned char out[32]; // the length libsodium's string form holds
    if (crypto_pwhash(out, sizeof out, secret.data(), secret.size(),
                      reinterpret_cast<const unsigned char *>(salt.constData()), static_cast<unsigned long long>(passes),
                      size_t(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw BackendError(QStringLiteral("Not enough memory to protect the password."));
    const QByteArray encoded =
        QByteArray(reinterpret_cast<const char *>(out), sizeof out).toBase64(QByteArray::OmitTrailingEquals);
    sodium_memzero(out, sizeof out);
    // The 32 bytes become 43 characters without padding, completing the same string form that hash
    // returns.
    return settings + '$' + encoded;
}

const QByteArray &PasswordHash::decoy()
{
    ensureSodium();
    // Made on first use and then kept. It has the same cost as any result of hash, so verifying
    // against it takes the same work.
    static const QByteArray value = [] {
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        return hash(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random),
                                                   sizeof random).toHex()));
    }();
    return value;
}

} // namespace vantora
