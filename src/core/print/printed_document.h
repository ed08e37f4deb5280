#pragma once

#include "core/print/paged_document.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <utility>

namespace vantora {

// A paged document with its PDF, made once: the preview shows its pages, the printer
// prints them and "Save as PDF" writes these very bytes.
struct PrintedDocument
{
    PagedDocument document;
    QByteArray pdf;
    // The pages of each part, and each part's text (for screen readers).
    QList<int> partPages;
    QStringList partTexts;

    int pageCount() const;
    // The part page `page` of the whole document (from 0) belongs to, and its page there;
    // {-1, -1} outside the document.
    std::pair<int, int> locate(int page) const;

    // Lays the document out and writes its PDF; nullopt when `painted` stopped it.
    static std::optional<PrintedDocument> make(const PagedDocument &document,
                                               const PagedDocument::PartPainted &painted = {});
};

} // namespace vantora

Q_DECLARE_METATYPE(vantora::PrintedDocument)
