/*
 * Runs `make`, the layout and the PDF writing as one pool task, and turns an absent result into an
 * exception that the future carries to its reader.
 */
#include "core/print/print_later.h"

#include "core/backend/backend_error.h"

#include <QtConcurrent>

namespace vantora {

QFuture<PrintedDocument> printLater(std::function<PagedDocument()> make)
{
    return QtConcurrent::run([make = std::move(make)] {
        const std::optional<PrintedDocument> printed = PrintedDocument::make(make());
        if (!printed)
            throw BackendError(QStringLiteral("The document could not be made."));
        return *printed;
    });
}

} // namespace vantora
