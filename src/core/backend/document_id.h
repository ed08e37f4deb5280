#pragma once

#include <QString>

namespace vantora {

// A fresh 20-character document identifier from a cryptographic source; writes nothing.
QString newDocumentId();

} // namespace vantora
