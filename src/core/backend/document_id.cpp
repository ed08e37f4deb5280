/*
 * Draws each character independently from the system's random generator; uniqueness rests on
 * chance, with no lookup.
 */
#include "core/backend/document_id.h"

#include <QRandomGenerator>

namespace vantora {

QString newDocumentId()
{
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Leaves out the terminating NUL: 63 bytes give 62 characters.
    constexpr int alphabetSize = int(sizeof(alphabet)) - 1;
    QString id;
    id.reserve(20);
    for (int i = 0; i < 20; ++i)
        id.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(alphabetSize)]));
    return id;
}

} // namespace vantora
