/*
 * Turns a student's report card into one HTML part: the letterhead, a table of the student's
 * details, then marks, averages and observations, or one sentence when there are no marks, and
 * last the boxes for signatures. part() calls the section helpers in page order and joins the HTML
 * they return; averagesSection() also adds the chart to the part's images. row() and gridTable()
 * insert what they get as it is, so record texts must be escaped before they reach them. Titles,
 * file names and footers are plain text and are not escaped.
 */
#include "core/print/report_card_document.h"

#include "core/date_text.h"
#include "core/model/level_names.h"
#include "core/print/skill_chart.h"
#include "core/reports/skill_averages.h"

namespace vantora {

namespace {

constexpr int kLogoHeight = 64;  // CSS pixels, as QTextDocument reads <img> sizes
constexpr int kAveragesWidth = 350; // CSS pixels, of the 657 between the margins
// With the table's 350 and the gap of 16 between them this makes 656, just inside the 657 that A4
// leaves between side margins of 18 mm. Widening one of the three means narrowing another.
constexpr int kChartWidth = 290;
// Both the key in the part's images and the source the HTML names. The same name serves for each
// card because every part has images of its own and is laid out in its own document.
const QString kChart = QStringLiteral("report-card:chart");
const QString kHeading = QStringLiteral("#0B2C6A");

QString escaped(const OptionalText &text)
{
    return text.value_or(QString()).toHtmlEscaped();
}

// A stored date ("2026-01-05" or "2026-01-05 13:45:12.123") as "1/5/2026"; as stored when
// it is no such date.
QString dateText(const OptionalText &stored)
{
    // The first ten characters hold the date; a time after them would make the parsing fail.
    const QString text = stored.value_or(QString());
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? date_text::yMd(date) : text;
}

// A name that storedLevelNames() lists for Flyers prints as "Flyers"; another level prints as
// stored.
QString levelName(const OptionalText &stored)
{
    const QString level = stored.value_or(QString());
    const QString flyers = QStringLiteral("Flyers");
    return storedLevelNames(flyers).contains(level) ? flyers : level;
}

QString dash() { return QStringLiteral("–"); }

// Text of blanks alone counts as empty. Escaping does not change that, so callers may pass escaped
// text.
QString orDash(const QString &text) { return text.trimmed().isEmpty() ? dash() : text; }

// The cells must be HTML already. Tag and cell go in through one arg() call, so a "%1" inside a
// cell is not replaced.
QString row(const QStringList &cells, const QString &tag = QStringLiteral("td"))
{
    QString html = QStringLiteral("<tr>");
    for (const QString &cell : cells)
        html += QStringLiteral("<%1>%2</%1>").arg(tag, cell);
    return html + QStringLiteral("</tr>");
}

QString heading(const QString &text)
{
    return QStringLiteral("<h3 style=\"color:%1; margin-top:14px; margin-bottom:4px\">%2</h3>").arg(kHeading, text);
}

// `width` as HTML gives it: "100%", or CSS pixels for a table inside a cell, whose
// percentage QTextDocument would take of nothing.
QString gridTable(const QString &rows, const QString &width = QStringLiteral("100%"))
{
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" width=\"%1\""
                          " style=\"border-collapse:collapse; border-color:#8A94A8\">")
               .arg(width)
           + rows + QStringLiteral("</table>");
}

// Trimming after the join removes the space that a missing first or family name would leave at an
// end.
QString teacherName(const std::optional<TeacherModel> &teacher)
{
    if (!teacher)
        return QString();
    return QStringList{teacher->name.value_or(QString()), teacher->familyName.value_or(QString())}
        .join(QLatin1Char(' '))
        .trimmed();
}

// The group's level goes before the student's own: a group of level "Starters" and sublevel "2"
// gives "Starters 2". Plain text, which the caller escapes.
QString levelText(const ReportCard &card)
{
    if (!card.group)
        return levelName(card.student.level);
    return QStringList{levelName(card.group->level), card.group->sublevel.value_or(QString())}
        .join(QLatin1Char(' '))
        .trimmed();
}

QString markCell(const OptionalText &mark)
{
    return orDash(escaped(mark));
}

// Escaped first and broken into lines after, since the other order would print the break tags as
// text.
QString multiline(const OptionalText &text)
{
    QString html = escaped(text);
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// Header and cells walk the same list of skills, which keeps each mark under its own label. A date
// or mark that is missing shows as a dash, so no cell is left empty.
QString marksSection(const ReportCard &card, const OptionalText &level)
{
    const QList<ReportSkill> skills = reportSkills(level);
    QStringList header{QStringLiteral("Date")};
    for (const ReportSkill &skill : skills)
        header.append(skill.label.toHtmlEscaped());
    QString rows = row(header, QStringLiteral("th"));
    for (const GradeModel &grade : card.grades) {
        QStringList cells{orDash(dateText(grade.date).toHtmlEscaped())};
        // `field` is a pointer to a member of GradeModel, so the skill itself says which mark to
        // read from the grade.
        for (const ReportSkill &skill : skills)
            cells.append(markCell(grade.*skill.field));
        rows += row(cells);
    }
    return heading(QStringLiteral("Marks")) + gridTable(rows);
}

// Gives the total, then the count for each skill concerned: 2 left out in one skill and 1 in
// another read as "3 marks that are not numbers were", with "2" and "1" before the skills' names
// in lower case. Empty when nothing was left out.
QString leftOutNote(const QList<SkillAverage> &averages)
{
    int leftOut = 0;
    QStringList skills;
    for (const SkillAverage &skill : averages) {
        leftOut += skill.leftOut;
        if (skill.leftOut > 0)
            skills.append(QStringLiteral("%1 %2").arg(skill.leftOut).arg(skill.skill.toLower().toHtmlEscaped()));
    }
    if (leftOut == 0)
        return QString();
    const QString count = leftOut == 1 ? QStringLiteral("1 mark that is not a number was")
                                       : QStringLiteral("%1 marks that are not numbers were").arg(leftOut);
    return QStringLiteral("<p style=\"font-size:9pt\">%1 left out of the averages (%2).</p>")
        .arg(count, skills.join(QStringLiteral(", ")));
}

// Sets the table of averages and the chart side by side in the cells of a borderless outer table.
// The chart is stored in `part`, so the HTML returned here works only together with that part.
QString averagesSection(const ReportCard &card, const OptionalText &level, PagedDocument::Part &part, const QFont &font)
{
    const QList<SkillAverage> averages = skillAverages(card.grades, level);
    QString rows = row({QStringLiteral("Skill"), QStringLiteral("Average"), QStringLiteral("Marks averaged"),
                        QStringLiteral("Left out")},
                       QStringLiteral("th"));
    // A skill without an average shows a dash, which keeps it apart from an average of zero.
    for (const SkillAverage &skill : averages)
        rows += row({skill.skill.toHtmlEscaped(), skill.average ? averageText(*skill.average) : dash(),
                     QString::number(skill.counted), QString::number(skill.leftOut)});
    const QImage chart = skillChart(averages, font);
    part.images.insert(kChart, chart);
    // Scales the height with the width so that the bars are not distorted: an image of 580 by 400
    // is shown at 290 by 200. The conversion to double keeps the fraction until the rounding.
    const int chartHeight = qRound(double(kChartWidth) * chart.height() / chart.width());
    return heading(QStringLiteral("Averages"))
           + QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"%1\""
                            " valign=\"top\">")
                 .arg(kAveragesWidth)
           + gridTable(rows, QString::number(kAveragesWidth))
           + QStringLiteral("</td><td width=\"16\"></td><td valign=\"top\" align=\"center\"><img src=\"%1\""
                            " width=\"%2\" height=\"%3\"></td></tr></table>")
                 .arg(kChart)
                 .arg(kChartWidth)
                 .arg(chartHeight)
           + leftOutNote(averages);
}

QString observationsSection(const ReportCard &card)
{
    QString html = heading(QStringLiteral("Observations"));
    bool any = false;
    for (const GradeModel &grade : card.grades) {
        // Grades whose observation is missing or blank are passed over; if that leaves none, the
        // heading is followed by a sentence saying so.
        if (grade.observation.value_or(QString()).trimmed().isEmpty())
            continue;
        any = true;
        html += QStringLiteral("<p style=\"margin-top:2px; margin-bottom:6px\"><b>%1</b> – %2</p>")
                    .arg(orDash(dateText(grade.date).toHtmlEscaped()), multiline(grade.observation));
    }
    return any ? html : html + QStringLiteral("<p>No observations.</p>");
}

} // namespace

ReportCardDocument::ReportCardDocument(const SchoolIdentity &school, const QFont &font)
    : m_letterhead(school, kLogoHeight), m_font(font)
{
}

QString ReportCardDocument::studentName(const StudentModel &student)
{
    return QStringList{student.name.value_or(QString()), student.familyName.value_or(QString())}
        .join(QLatin1Char(' '))
        .trimmed();
}

QString ReportCardDocument::termText(const SessionModel &term)
{
    // The identifier stands in only when both dates are missing. With one of them stored, the
    // other side of the dash stays empty.
    if (!term.startDate && !term.endDate)
        return term.id.value_or(QString());
    return dateText(term.startDate) + QStringLiteral(" – ") + dateText(term.endDate);
}

// A single card is named after its student, even when it has a group. Several take level and group
// from the first card alone, so the title fits only cards of one group.
QString ReportCardDocument::titleOf(const QList<ReportCard> &cards)
{
    if (cards.size() == 1)
        return QStringLiteral("Report card – ") + studentName(cards.first().student);
    if (!cards.isEmpty() && cards.first().group)
        return QStringLiteral("Report cards – %1, %2")
            .arg(levelText(cards.first()), cards.first().group->name.value_or(QString()));
    return QStringLiteral("Report cards");
}

QString ReportCardDocument::fileNameOf(const QList<ReportCard> &cards)
{
    QString name = titleOf(cards);
    name.replace(QStringLiteral(" – "), QStringLiteral(" "));
    // Nothing a file name may not hold on the systems the file may go to.
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    // Replaces character by character, so the name keeps its length: "Group 1/2" becomes "Group
    // 1_2". The extension is added afterwards.
    for (QChar &c : name)
        if (unsafe.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name + QStringLiteral(".pdf");
}

PagedDocument::Part ReportCardDocument::part(const ReportCard &card) const
{
    PagedDocument::Part part;
    const QString name = studentName(card.student);
    const QString term = termText(card.term);
    // Plain text, as the footer is painted and not read as HTML; the same name and term are
    // escaped where they enter the HTML below.
    part.footer = QStringLiteral("%1 · Report card, term %2").arg(name, term);

    QString html = m_letterhead.html(part, QStringLiteral("Report card"), QStringLiteral("Term ") + term.toHtmlEscaped());

    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">")
            + row({QStringLiteral("<b>Student</b>"), orDash(name.toHtmlEscaped()), QStringLiteral("<b>Level</b>"),
                   orDash(levelText(card).toHtmlEscaped())})
            + row({QStringLiteral("<b>Group</b>"),
                   orDash(card.group ? escaped(card.group->name) : QString()),
                   QStringLiteral("<b>Responsible teacher</b>"), orDash(teacherName(card.teacher).toHtmlEscaped())})
            + QStringLiteral("</table>");

    // Chosen once for both sections, so that the columns of marks and the rows of averages cover
    // the skills of the same level. It is the stored name, not the one levelName() prints.
    const OptionalText level = card.group ? card.group->level : card.student.level;
    // Without grades there is nothing to average or draw, so the three sections and the chart are
    // left out together.
    if (card.grades.isEmpty()) {
        html += QStringLiteral("<p style=\"font-size:13pt; margin-top:36px\">No marks were recorded for %1 in this"
                               " term.</p>")
                    .arg(orDash(name.toHtmlEscaped()));
    } else {
        html += marksSection(card, level) + averagesSection(card, level, part, m_font) + observationsSection(card);
    }
    html += heading(QStringLiteral("Signatures"));
    // The five line breaks go into both cells and give the boxes their height for signing.
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\""
                           " style=\"border-collapse:collapse; border-color:#8A94A8\"><tr>"
                           "<td width=\"50%\" valign=\"top\">Teacher%1</td><td width=\"50%\" valign=\"top\">Parent%1</td>"
                           "</tr></table>")
                .arg(QStringLiteral("<br>").repeated(5));
    part.html = html;
    return part;
}

} // namespace vantora
