#pragma once

#include "core/backend/accounts.h"
#include "support/store_fixture.h"
#include "support/test_server.h"

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace vantora::test {

// What the account tests share: a fresh folder (and, for the server rows, a fresh
// database) per case, the two people they sign in as, and looks at what is stored.
// Argon2id at interactive cost takes a noticeable fraction of a second per password, so
// every test creates only the accounts it needs.
class AccountsTestBase : public QObject
{
protected:
    using OptionalUser = std::optional<AuthUser>;

    static inline const QString annEmail = QStringLiteral("ann@example.com");
    static inline const QString annPassword = QStringLiteral("Ann's correct horse");
    static inline const QString bobEmail = QStringLiteral("bob@example.org");
    static inline const QString bobPassword = QStringLiteral("Bob battery staple");

    static inline const QString wrongCredentials = QStringLiteral("The email address or the password is wrong.");
    static inline const QString inUse = QStringLiteral("The email address is already in use by another account.");
    static inline const QString badlyFormatted = QStringLiteral("The email address is badly formatted.");

    // For init(), once a server row has made sure the test server runs; false when no
    // folder could be made.
    bool setUpCase(BackendKind backend);
    void tearDownCase();

    std::unique_ptr<Accounts> open() const;
    QString tokenFile() const { return QDir(m_profile).filePath(QStringLiteral("session-token")); }
    QList<QByteArray> storedTokenHashes() const;
    // The folders where this backend keeps what it stores.
    QStringList storageFolders() const;
    static QByteArray readAll(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_server; // the server backend's, else none
    QString m_database;
    QString m_profile;
};

} // namespace vantora::test
