/*
 * Builds a receipt as one HTML part: the letterhead, a notice if it is cancelled, the table of
 * lines with its total, how it was paid and what the balance after it means. document() wraps that
 * single part with a title and the font. Texts from the receipt are escaped on their way into the
 * HTML, while the title and the footer stay plain text. Absent texts become empty and absent sums
 * zero.
 */
#include "core/print/receipt_document.h"

namespace vantora {

namespace {

constexpr int kLogoHeight = 56;

QString escaped(const OptionalText &text)
{
    return text.value_or(QString()).toHtmlEscaped();
}

// In the machine's local time zone; empty when no moment is stored.
QString when(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// The method "cash" with the reference "A12" gives "Cash, reference A12". The result is already
// escaped and goes into the HTML as it is.
QString methodText(const ReceiptModel &receipt)
{
    const QString method = receipt.method.value_or(QString());
    QString text = method.left(1).toUpper() + method.mid(1);
    if (receipt.reference)
        text += QStringLiteral(", reference ") + *receipt.reference;
    return text.toHtmlEscaped();
}

} // namespace

ReceiptDocument::ReceiptDocument(const SchoolIdentity &school, const Money &money, const QFont &font)
    : m_letterhead(school, kLogoHeight), m_money(money), m_font(font)
{
}

QString ReceiptDocument::fileNameOf(const ReceiptModel &receipt)
{
    return QStringLiteral("Receipt %1.pdf").arg(receipt.number.value_or(QStringLiteral("without number")));
}

PagedDocument ReceiptDocument::document(const ReceiptModel &receipt) const
{
    PagedDocument document(QStringLiteral("Receipt ") + receipt.number.value_or(QString()));
    document.setFont(m_font);
    document.addPart(part(receipt));
    return document;
}

PagedDocument::Part ReceiptDocument::part(const ReceiptModel &receipt) const
{
    PagedDocument::Part part;
    const QString number = receipt.number.value_or(QString());
    // Not escaped, because the footer is painted as plain text and an escaped "&" would show as
    // its entity.
    part.footer = QStringLiteral("Receipt %1 · %2").arg(number, receipt.family.value_or(QString()));
    QString html = m_letterhead.html(part, QStringLiteral("Receipt ") + number.toHtmlEscaped(),
                                     when(receipt.recordedAt));
    // A cancellation shows twice: as a notice in the text with its reason, and as the watermark
    // that is painted over each page of the part.
    if (receipt.isCancelled()) {
        html += QStringLiteral("<p style=\"font-size:14pt; font-weight:bold; color:#C81E1E\">CANCELLED on %1 by %2:"
                               " %3</p>")
                    .arg(when(receipt.cancelledAt), escaped(receipt.cancelledBy), escaped(receipt.cancelReason));
        part.watermark = QStringLiteral("CANCELLED");
    }
    html += QStringLiteral("<p>Received from the family <b>%1</b>:</p>").arg(escaped(receipt.family));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\""
                           " style=\"border-collapse:collapse; border-color:#8A94A8\">"
                           "<tr><th align=\"left\">Child</th><th align=\"left\">Term</th><th align=\"right\">Amount</th></tr>");
    // One arg() call fills the three places in a single pass, so a "%2" inside a student's name
    // stays as typed.
    for (const ReceiptLine &line : receipt.lines)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td></tr>")
                    .arg(line.studentName.toHtmlEscaped(), line.term.toHtmlEscaped(),
                         m_money.display(line.amount).toHtmlEscaped());
    // The stored total is printed, not a sum of the lines above.
    html += QStringLiteral("<tr><td colspan=\"2\"><b>Total</b></td><td align=\"right\"><b>%1</b></td></tr></table>")
                .arg(m_money.display(receipt.total.value_or(0)).toHtmlEscaped());
    // The sign chooses the sentence: 500 is still owed, -500 prints as a credit of 500 with the
    // sign turned, and 0 says that the term is fully paid.
    const qint64 balance = receipt.balanceAfter.value_or(0);
    // methodText() has escaped its text already, so only the receiver is escaped here. A known
    // name is followed by `receivedBy` in brackets; without one, `receivedBy` stands alone.
    html += QStringLiteral("<p>Paid by: %1<br>Received by: %2<br>%3</p>")
                .arg(methodText(receipt),
                     (receipt.receivedByName ? *receipt.receivedByName + QStringLiteral(" (") + receipt.receivedBy.value_or(QString()) + QLatin1Char(')')
                                             : receipt.receivedBy.value_or(QString()))
                         .toHtmlEscaped(),
                     balance > 0 ? QStringLiteral("Still owed for the term after this payment: <b>%1</b>")
                                       .arg(m_money.display(balance).toHtmlEscaped())
                                 : balance < 0 ? QStringLiteral("Credit for the term after this payment: <b>%1</b>")
                                                     .arg(m_money.display(-balance).toHtmlEscaped())
                                               : QStringLiteral("The term is fully paid after this payment."));
    html += QStringLiteral("<p style=\"margin-top:40px\">Signature and stamp:</p>");
    part.html = html;
    return part;
}

} // namespace vantora
