#pragma once

#include "core/print/printed_document.h"

#include <QFuture>

#include <functional>

namespace vantora {

// The document `make` gives, laid out and written as PDF on a worker thread of the
// global pool; `make` runs there too and must use no widgets. Fails with a BackendError
// when the document cannot be made.
QFuture<PrintedDocument> printLater(std::function<PagedDocument()> make);

} // namespace vantora
