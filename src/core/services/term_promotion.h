#pragma once

#include <QString>
#include <QStringList>

namespace vantora {

// Where a group of this term goes in the next one: the next sub-level of its level, and
// from a level's fourth sub-level the first of the next level. The last sub-level of
// the last level stays where it is and finishes the course.
struct TermStep
{
    // The level as the program stores its groups ("Flayers" for Flyers, see
    // storedLevelNames()), and the sub-level "1" to "4".
    QString level;
    QString sublevel;
    // The group was at the last level's last sub-level: its students finish.
    bool finishing = false;
    // The level or sub-level is not one of the school's: the group stays where it is.
    bool known = true;
};

class TermPromotion
{
public:
    // The levels in course order, by the names staff see.
    static const QStringList &levels();
    static const QStringList &sublevels();
    // The name staff see for a stored level: "Flyers" for "Flayers", others as they are.
    static QString shownLevel(const QString &storedLevel);
    // The name a new group of that level is stored under, so that the program's own
    // views find it: "Flayers" for "Flyers", others as they are.
    static QString storedLevel(const QString &level);
    // The position of the level and sub-level in the course (0 for Pre-Starters 1), or -1
    // for one that is not the school's; for sorting.
    static int rank(const QString &level, const QString &sublevel);
    // "Starters 2".
    static QString shownStep(const QString &level, const QString &sublevel);

    static TermStep next(const QString &level, const QString &sublevel);
    // Whether two stored levels and sub-levels are the same step of the course.
    static bool sameStep(const QString &levelA, const QString &sublevelA, const QString &levelB,
                         const QString &sublevelB);
};

} // namespace vantora
