/*
 * Builds the printable list of who still owes for a term, as one HTML part of a PagedDocument. A
 * heading, the term's totals and a table with one row per child are appended to a single string,
 * which goes into the part once complete. The totals at the top come from the term as passed in,
 * while the last row adds up just the rows given, so a filtered list can show a smaller sum there.
 */
#include "core/print/outstanding_document.h"

namespace vantora {

namespace {

// Takes plain text and escapes it, so a name holding "&" or "<" prints as written; markup passed
// in would show as text. Both markers are filled in one call, so a "%1" within the text is left
// alone.
QString cell(const QString &text, bool right = false)
{
    return QStringLiteral("<td%1>%2</td>").arg(right ? QStringLiteral(" align=\"right\"") : QString(),
                                               text.toHtmlEscaped());
}

// An absent part counts as empty, and trimming removes the blank it would leave at either end when
// the parts are joined by a space.
QString names(const OptionalText &first, const OptionalText &second, const QString &between)
{
    return QStringList{first.value_or(QString()), second.value_or(QString())}.join(between).trimmed();
}

} // namespace

PagedDocument OutstandingDocument::document(const Outstanding &term, const QList<OutstandingRow> &rows,
                                            const QString &shown) const
{
    PagedDocument document(QStringLiteral("Outstanding"));
    document.setFont(m_font);
    PagedDocument::Part part;
    const QString termText = names(term.term.startDate, term.term.endDate, QStringLiteral(" – "));
    part.footer = QStringLiteral("%1 · Outstanding, term %2").arg(m_school.name, termText);
    QString html = QStringLiteral("<p><span style=\"font-size:15pt; font-weight:bold; color:#0B2C6A\">%1</span><br>"
                                  "<span style=\"font-size:16pt; font-weight:bold\">Who still owes, term %2</span></p>")
                       .arg(m_school.name.toHtmlEscaped(), termText.toHtmlEscaped());
    // The texts go in together and the count in a call of its own, which fills the lowest marker
    // left, %5.
    html += QStringLiteral("<p>Expected %1 · collected %2 · outstanding %3<br>%4: %5 children</p>")
                .arg(m_money.display(term.expected).toHtmlEscaped(), m_money.display(term.collected).toHtmlEscaped(),
                     m_money.display(term.outstanding).toHtmlEscaped(), shown.toHtmlEscaped())
                .arg(rows.size());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\""
                           " style=\"border-collapse:collapse; border-color:#8A94A8; font-size:9pt\">"
                           "<tr><th align=\"left\">Child</th><th align=\"left\">Group</th><th align=\"left\">Family</th>"
                           "<th align=\"left\">Phone</th><th align=\"right\">Fee</th><th align=\"right\">Paid</th>"
                           "<th align=\"right\">Owed</th></tr>");
    // Summed in minor units, so the last row is exact. With no rows it stays 0 and the table has
    // only its header and that row.
    qint64 owed = 0;
    for (const OutstandingRow &row : rows) {
        owed += row.owed();
        // The seven cells follow the order of the header above. A new column needs a header, a
        // cell here and a wider colspan in the last row, which now spans the six columns before
        // "Owed".
        html += QStringLiteral("<tr>") + cell(names(row.student.name, row.student.familyName, QStringLiteral(" ")))
                + cell(QStringLiteral("%1 %2 – %3")
                           .arg(row.group.level.value_or(QString()), row.group.sublevel.value_or(QString()),
                                row.group.name.value_or(QString())))
                + cell(names(row.parent.familyName, row.parent.name, QStringLiteral(" & ")))
                + cell(row.parent.phoneNumber.value_or(QString())) + cell(m_money.display(row.fee), true)
                + cell(m_money.display(row.paid), true) + cell(m_money.display(row.owed()), true)
                + QStringLiteral("</tr>");
    }
    html += QStringLiteral("<tr><td colspan=\"6\"><b>Owed by the children listed</b></td><td align=\"right\"><b>%1</b>"
                           "</td></tr></table>")
                .arg(m_money.display(owed).toHtmlEscaped());
    part.html = html;
    document.addPart(part);
    return document;
}

} // namespace vantora
