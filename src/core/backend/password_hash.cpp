/*
 * Hashes and checks passwords through libsodium. hash() and verify() call ensureSodium() first and
 * hold the password's UTF-8 bytes in a SecretBytes, so these are wiped on return and on a throw
 * alike. decoy() builds on hash().
 */
#include "core/backend/password_hash.h"

#include "core/backend/backend_error.h"

#include <sodium.h>

namespace vantora {

namespace {

// Wipes the UTF-8 copy of a password when it goes out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    // Copying is deleted, so nothing else shares m_bytes: data() does not detach, and the wipe
    // hits the buffer that held the password.
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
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
    // sodium_init() returns 1 when it has already run, which counts as ready. A failure is
    // remembered, and each later call throws.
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
    // out is zero-terminated, so the array ends where the hash does.
    return QByteArray(out);
}

bool PasswordHash::verify(const QByteArray &storedHash, const QString &password)
{
    ensureSodium();
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(storedHash.constData(), secret.data(), secret.size()) == 0;
}

const QByteArray &PasswordHash::decoy()
{
    ensureSodium();
    // 32 random bytes become a password of 64 hex digits, dropped once hashed. The costly hash
    // runs only until it has succeeded once.
    static const QByteArray value = [] {
        unsigned char random[32];
        randombytes_buf(random, sizeof random);
        return hash(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random),
                                                   sizeof random).toHex()));
    }();
    return value;
}

} // namespace vantora
