/*
 * Builds the card of one mark in the constructor: the date and level across the top, then the
 * skill scores and the observation side by side with a thin line between them. The level is handed
 * to the builders and not kept, and it decides through skillLines() which score rows appear; the
 * other texts come from m_grade. The labels are filled once and not updated afterwards, so a
 * changed mark or level needs a new card.
 */
#include "const/custom_grade_container.h"

#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "core/reports/report_skills.h"
#include "toolkit/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr qreal kRadius = 20;

// `size` is in points. `parent` owns the label, but the caller still has to put it into a layout.
CustomText *darkBlueText(const QString &text, qreal size, QWidget *parent)
{
    auto *label = new CustomText(text, parent);
    label->setFontSize(size);
    label->setColor(palette::darkBlue());
    return label;
}
} // namespace

// m_grade is set before the body runs because the builders read it. They return widgets parented
// to the card but not yet placed; placing them is done here. The skills and the observation share
// the width through equal stretch factors.
GradesContainer::GradesContainer(const GradeModel &grade, const OptionalText &level, QWidget *parent)
    : FormCard(parent), m_grade(grade)
{
    setObjectName(QStringLiteral("gradeCard"));
    setRadius(kRadius);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 16);
    column->setSpacing(8);
    column->addWidget(buildTopBand(level));

    auto *bands = new QHBoxLayout;
    bands->setSpacing(16);
    bands->addWidget(buildSkills(level), 1);
    auto *divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("gradeDivider"));
    divider->setFixedWidth(1);
    // A plain QWidget does not paint its background by itself; with this flag it fills itself with
    // the palette's Window colour, which is what draws the line.
    divider->setAutoFillBackground(true);
    QPalette lineColour = divider->palette();
    lineColour.setColor(QPalette::Window, palette::darkBlue());
    divider->setPalette(lineColour);
    bands->addWidget(divider);
    bands->addWidget(buildObservation(), 1);
    column->addLayout(bands, 1);
}

const QStringList &GradesContainer::youngLearnersLevels()
{
    // The namespace qualifier is needed: without it the name would find this member and call
    // itself without end.
    return vantora::youngLearnersLevels();
}

bool GradesContainer::isYoungLearnersLevel(const OptionalText &level)
{
    return vantora::isYoungLearnersLevel(level);
}

QString GradesContainer::levelLine(const OptionalText &level)
{
    // The fallback applies to an absent level; one that is present but empty leaves just "Level:
    // ".
    return QStringLiteral("Level: ") + level.value_or(QStringLiteral("No level yet"));
}

QList<QPair<QString, QString>> GradesContainer::skillLines(const GradeModel &grade, const OptionalText &level)
{
    const auto value = [](const OptionalText &text) { return text.value_or(QString()); };
    // The joint line takes its value from grade.reading, and grade.writing is not used here:
    // reading "12" and writing "9" give "Reading & Writing:" with "12". An absent score leaves an
    // empty value, and its label still shows.
    if (isYoungLearnersLevel(level))
        return {{QStringLiteral("Reading & Writing:"), value(grade.reading)},
                {QStringLiteral("Speaking:"), value(grade.speaking)},
                {QStringLiteral("Listening:"), value(grade.listening)}};
    return {{QStringLiteral("Reading:"), value(grade.reading)},
            {QStringLiteral("Writing:"), value(grade.writing)},
            {QStringLiteral("Speaking:"), value(grade.speaking)},
            {QStringLiteral("Listening:"), value(grade.listening)}};
}

QWidget *GradesContainer::buildTopBand(const OptionalText &level)
{
    auto *band = new QWidget(this);
    auto *column = new QVBoxLayout(band);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *date = darkBlueText(m_grade.date.value_or(QString()), 12, band);
    date->setObjectName(QStringLiteral("gradeDate"));
    date->setTextAlign(Qt::AlignRight | Qt::AlignTop);
    column->addWidget(date);
    auto *levelText = darkBlueText(levelLine(level), 18, band);
    levelText->setObjectName(QStringLiteral("gradeLevel"));
    levelText->setFontWeight(QFont::DemiBold);
    levelText->setTextAlign(Qt::AlignCenter);
    column->addWidget(levelText);
    return band;
}

QWidget *GradesContainer::buildSkills(const OptionalText &level)
{
    auto *skills = new QWidget(this);
    skills->setObjectName(QStringLiteral("gradeSkills"));
    auto *column = new QVBoxLayout(skills);
    column->setContentsMargins(0, 0, 0, 0);
    // One stretch before the first line and one after each line spread them evenly: four lines get
    // five equal gaps.
    column->addStretch(1);
    for (const auto &[label, value] : skillLines(m_grade, level)) {
        auto *line = new CustomInformationDisplay(label, value, skills);
        line->setObjectName(QStringLiteral("gradeSkill"));
        // 18 logical pixels: half a card holds "Reading & Writing:" and its score.
        line->setFontSize(13.5);
        column->addWidget(line);
        column->addStretch(1);
    }
    return skills;
}

QWidget *GradesContainer::buildObservation()
{
    auto *observation = new QWidget(this);
    auto *column = new QVBoxLayout(observation);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *heading = darkBlueText(QStringLiteral("Observation"), 18, observation);
    heading->setFontWeight(QFont::Bold);
    column->addWidget(heading);
    auto *text = darkBlueText(m_grade.observation.value_or(QString()), 14, observation);
    text->setObjectName(QStringLiteral("gradeObservation"));
    // Visible wraps a long observation. The label takes the height left under the heading, and the
    // top alignment keeps a short text next to it.
    text->setOverflow(CustomText::Overflow::Visible);
    text->setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(text, 1);
    return observation;
}

} // namespace vantora
