/*
 * Builds the HTML table that heads a printed page. The constructor reads the logo and limits its
 * size once; html() can then be called for many parts, adding the same image to each under the
 * name its markup refers to. Without a readable logo the heading is only text.
 */
#include "core/print/school_letterhead.h"

#include <QImageReader>

namespace vantora {

namespace {

constexpr int kLogoMaxPixels = 600;
// Serves as both the key in the part's images and the img source; the two must stay the same for
// the logo to be found.
const QString kLogo = QStringLiteral("letterhead:logo");
const QString kHeading = QStringLiteral("#0B2C6A");

} // namespace

SchoolLetterhead::SchoolLetterhead(const SchoolIdentity &school, int logoHeight)
    : m_school(school), m_logoHeight(logoHeight)
{
    if (m_school.logoPath.isEmpty())
        return;
    QImageReader reader(m_school.logoPath);
    // Turns photos upright by the orientation stored in the file.
    reader.setAutoTransform(true);
    // A drawing is read at the size it is printed at, not its own small one.
    const QByteArray format = reader.format();
    // The size is fitted into 2400 by 600 with its proportions kept: 100 by 50 becomes 1200 by
    // 600, while a wide 100 by 10 becomes 2400 by 240.
    if ((format == "svg" || format == "svgz") && reader.size().isValid())
        reader.setScaledSize(reader.size().scaled(QSize(4 * kLogoMaxPixels, kLogoMaxPixels), Qt::KeepAspectRatio));
    m_logo = reader.read();
    // An image that failed to load is null with height 0, so it passes by here and html() leaves
    // the logo out.
    if (m_logo.height() > kLogoMaxPixels)
        m_logo = m_logo.scaledToHeight(kLogoMaxPixels, Qt::SmoothTransformation);
}

QString SchoolLetterhead::html(PagedDocument::Part &part, const QString &title, const QString &subtitle) const
{
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>");
    if (!m_logo.isNull()) {
        part.images.insert(kLogo, m_logo);
        // Keeps the logo's proportions: a 300 by 200 image printed 60 high is 90 wide. The null
        // check above also rules out a division by zero.
        const int width = qRound(double(m_logoHeight) * m_logo.width() / m_logo.height());
        html += QStringLiteral("<td width=\"%1\" valign=\"middle\"><img src=\"%2\" width=\"%1\" height=\"%3\"></td>"
                               "<td width=\"12\"></td>")
                    .arg(width)
                    .arg(kLogo)
                    .arg(m_logoHeight);
    }
    QString address = m_school.address.toHtmlEscaped();
    // Must follow the escaping, which would otherwise turn these line breaks into visible text.
    address.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The three texts go in with one arg() call, so a "%1" within a school's name or address is
    // not taken for a placeholder.
    html += QStringLiteral("<td valign=\"middle\"><span style=\"font-size:15pt; font-weight:bold; color:%1\">%2</span>"
                           "<br><span style=\"font-size:9pt; color:#444444\">%3</span></td>")
                .arg(kHeading, m_school.name.toHtmlEscaped(), address);
    html += QStringLiteral("<td align=\"right\" valign=\"middle\"><span style=\"font-size:18pt; font-weight:bold;"
                           " color:%1\">%2</span><br>%3</td></tr></table><hr>")
                .arg(kHeading, title, subtitle);
    return html;
}

} // namespace vantora
