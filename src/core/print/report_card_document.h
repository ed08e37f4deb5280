#pragma once

#include "core/print/paged_document.h"
#include "core/print/school_letterhead.h"
#include "core/services/report_card.h"

namespace vantora {

// Report cards as parts of a paged document, one per student: the school's name, address
// and logo; the student, the level and group of the term and the responsible teacher;
// each mark with its date; the average of each skill, with the marks that are not
// numbers left out and counted, as a table and a bar chart; the observations; room for
// the signatures. A student without marks gets a page saying so.
class ReportCardDocument
{
public:
    // Reads the logo file, if the school names one.
    ReportCardDocument(const SchoolIdentity &school, const QFont &font);

    PagedDocument::Part part(const ReportCard &card) const;

    // "Report card – Lea Haddad", or "Report cards – Starters 2, Group 1" for several.
    static QString titleOf(const QList<ReportCard> &cards);
    // The file name offered for saving: "Report card Lea Haddad.pdf".
    static QString fileNameOf(const QList<ReportCard> &cards);
    // "9/14/2026 – 1/29/2027", or the term's identifier when its dates are not stored.
    static QString termText(const SessionModel &term);
    static QString studentName(const StudentModel &student);

private:
    SchoolLetterhead m_letterhead;
    QFont m_font;
};

} // namespace vantora
