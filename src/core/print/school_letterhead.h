#pragma once

#include "core/print/paged_document.h"
#include "core/services/school_identity.h"

#include <QImage>
#include <QString>

namespace vantora {

// The top of a printed page: the school's logo, its name and address on the left, the
// document's title and a line under it on the right, and a rule below. The logo file is
// read once, when the letterhead is made.
class SchoolLetterhead
{
public:
    // The logo is printed `logoHeight` CSS pixels high (as QTextDocument reads <img> sizes).
    SchoolLetterhead(const SchoolIdentity &school, int logoHeight);

    // The letterhead's HTML; the logo, if any, goes into the part's images. `title` and
    // `subtitle` are HTML.
    QString html(PagedDocument::Part &part, const QString &title, const QString &subtitle) const;

private:
    SchoolIdentity m_school;
    int m_logoHeight;
    QImage m_logo;
};

} // namespace vantora
