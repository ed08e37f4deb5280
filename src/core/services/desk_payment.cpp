/*
 * Holds the rules for payment methods, which are compared as exact text.
 */
#include "core/services/desk_payment.h"

namespace vantora {

const QStringList &DeskPayment::methods()
{
    static const QStringList all{QStringLiteral("cash"), QStringLiteral("cheque"), QStringLiteral("transfer"),
                                 QStringLiteral("card")};
    return all;
}

bool DeskPayment::needsReference(const QString &method)
{
    // Anything but "cash" needs a reference, an empty or unknown method included.
    return method != QLatin1String("cash");
}

} // namespace vantora
