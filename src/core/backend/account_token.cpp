/*
 * Makes random sign-in tokens, their digests and account ids with libsodium, which each function
 * initialises first through ensureSodium().
 */
#include "core/backend/account_token.h"

#include "core/backend/password_hash.h"

#include <sodium.h>

namespace vantora {

QByteArray SignInToken::generate()
{
    ensureSodium();
    QByteArray token(byteCount, Qt::Uninitialized);
    randombytes_buf(token.data(), size_t(token.size()));
    return token;
}

QByteArray SignInToken::digest(const QByteArray &token)
{
    ensureSodium();
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    // No key or salt goes in, so the same token gives the same digest each time and can be matched
    // against a stored one.
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(token.constData()),
                       static_cast<unsigned long long>(token.size()), nullptr, 0);
    return out;
}

QString newAccountUid()
{
    ensureSodium();
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the closing zero byte too: 63 - 1 leaves the 62 usable characters.
    constexpr uint32_t alphabetSize = sizeof alphabet - 1;
    QString uid;
    uid.reserve(28);
    // randombytes_uniform picks each index evenly, where a plain remainder would favour some
    // characters.
    for (int i = 0; i < 28; ++i)
        uid.append(QLatin1Char(alphabet[randombytes_uniform(alphabetSize)]));
    return uid;
}

} // namespace vantora
