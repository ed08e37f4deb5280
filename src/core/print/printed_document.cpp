/*
 * Makes a document's PDF while noting each part's page count and text as it is painted, then
 * answers page questions from those counts without another layout.
 */
#include "core/print/printed_document.h"

#include <numeric>

namespace vantora {

int PrintedDocument::pageCount() const
{
    return std::accumulate(partPages.cbegin(), partPages.cend(), 0);
}

// With parts of 2 and 3 pages, page 3 loses the first part's 2 and is page 1 of part 1.
std::pair<int, int> PrintedDocument::locate(int page) const
{
    if (page < 0)
        return {-1, -1};
    for (int part = 0; part < partPages.size(); ++part) {
        if (page < partPages.at(part))
            return {part, page};
        page -= partPages.at(part);
    }
    return {-1, -1};
}

std::optional<PrintedDocument> PrintedDocument::make(const PagedDocument &document,
                                                     const PagedDocument::PartPainted &painted)
{
    PrintedDocument printed{document, {}, {}, {}};
    bool stopped = false;
    printed.pdf = document.toPdf([&](int part, int pages, const QString &text) {
        printed.partPages.append(pages);
        printed.partTexts.append(text);
        stopped = painted && !painted(part, pages, text);
        return !stopped;
    });
    // When painting cannot begin, `stopped` stays false, so the empty PDF is tested as well.
    if (stopped || printed.pdf.isEmpty())
        return std::nullopt;
    return printed;
}

} // namespace vantora
