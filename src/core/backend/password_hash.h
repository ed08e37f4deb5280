#pragma once

#include <QByteArray>
#include <QString>

namespace vantora {

// Argon2id password hashes in libsodium's self-describing string form, so that the
// cost parameters travel with each hash.
class PasswordHash
{
public:
    // Throws BackendError when libsodium cannot be initialised or runs out of memory.
    static QByteArray hash(const QString &password);
    static bool verify(const QByteArray &storedHash, const QString &password);
    // A valid hash of no one's password: verifying against it costs as much as a real
    // check, so an unknown address takes as long to refuse as a wrong password.
    static const QByteArray &decoy();
    // The hash of password with the salt and costs of settings, a stored hash without its
    // last part ("$argon2id$v=19$m=...,t=...,p=1$SALT"), in the same string form; empty
    // when settings are not such (or ask for more than a staff computer should spend).
    // This lets a server compare hashes without handing its stored one out.
    static QByteArray withSettings(const QByteArray &settings, const QString &password);
};

// Initialises libsodium once per process; safe to call from any thread.
void ensureSodium();

} // namespace vantora
