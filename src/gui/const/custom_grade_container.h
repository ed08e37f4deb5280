#pragma once

#include "const/form_card.h"
#include "core/model/grade_model.h"

#include <QPair>

namespace vantora {

// The card of one mark: its date, the student's level, the skill scores and the
// observation. Young learners' levels show reading and writing as one line.
class GradesContainer : public FormCard
{
    Q_OBJECT

public:
    // `level` is the student's current level, not one stored with the mark.
    GradesContainer(const GradeModel &grade, const OptionalText &level, QWidget *parent = nullptr);

    const GradeModel &grade() const { return m_grade; }

    // Compared letter for letter.
    static const QStringList &youngLearnersLevels();
    static bool isYoungLearnersLevel(const OptionalText &level);
    // "Level: " and the level, or "No level yet" for a student without one.
    static QString levelLine(const OptionalText &level);
    // Label and value of each skill line, in the order shown.
    static QList<QPair<QString, QString>> skillLines(const GradeModel &grade, const OptionalText &level);

private:
    QWidget *buildTopBand(const OptionalText &level);
    QWidget *buildSkills(const OptionalText &level);
    QWidget *buildObservation();

    GradeModel m_grade;
};

} // namespace vantora
