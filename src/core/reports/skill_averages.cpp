/*
 * Turns marks typed as text into averages and averages back into text. skillAverages goes through
 * the level's skills, reads each mark with markNumber and counts those it cannot read, so a report
 * can tell how much an average rests on.
 */
#include "core/reports/skill_averages.h"

#include <QRegularExpression>

#include <cmath>

namespace vantora {

std::optional<double> markNumber(const QString &mark)
{
    // A comma takes one or two decimals only: "1,500" may be a thousand.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d+|,\\d{1,2})?|\\.\\d+|,\\d{1,2}))\\s*$"));
    const QRegularExpressionMatch match = number.match(mark);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // A very long row of digits fits the pattern but overflows a double; it counts as no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QList<SkillAverage> skillAverages(const QList<GradeModel> &grades, const OptionalText &level)
{
    QList<SkillAverage> averages;
    for (const ReportSkill &skill : reportSkills(level)) {
        SkillAverage entry{skill.label, std::nullopt, 0, 0};
        double sum = 0;
        for (const GradeModel &grade : grades) {
            const OptionalText &mark = grade.*skill.field;
            if (!mark || mark->trimmed().isEmpty())
                continue;
            // "15,5", "16" and "A+" give a sum of 31.5, counted 2, leftOut 1 and so an average of
            // 15.75.
            if (const std::optional<double> value = markNumber(*mark)) {
                sum += *value;
                ++entry.counted;
            } else {
                ++entry.leftOut;
            }
        }
        if (entry.counted > 0)
            entry.average = sum / entry.counted;
        averages.append(entry);
    }
    return averages;
}

QString averageText(double average)
{
    // Rounds halves away from zero before formatting: 15.125 becomes "15.13".
    QString text = QString::number(std::round(average * 100) / 100, 'f', 2);
    // The two fixed decimals keep a point in the text, which stops this loop before the whole
    // part: "10.00" becomes "10." and then "10".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative average such as -0.001 rounds to minus zero, which must not show its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace vantora
