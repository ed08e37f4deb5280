#pragma once

#include <QByteArray>
#include <QString>

namespace vantora {

// The secret that remembers a sign-in. Only its digest is stored in the database, so a
// copy of the database alone cannot be used to sign in.
class SignInToken
{
public:
    static constexpr int byteCount = 32;

    static QByteArray generate();
    static QByteArray digest(const QByteArray &token);
};

// A new account id: 28 random letters and digits.
QString newAccountUid();

} // namespace vantora
