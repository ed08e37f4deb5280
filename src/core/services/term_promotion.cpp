/*
 * Treats the course as one numbered line of steps, level by level and sub-level by sub-level.
 * rank() turns a pair into its position and next() turns the following position back into a pair.
 * Level names are compared in their shown spelling and handed out by next() in their stored one.
 */
#include "core/services/term_promotion.h"

#include "core/model/level_names.h"

namespace vantora {

const QStringList &TermPromotion::levels()
{
    // The order is the course order: rank() and next() calculate with these positions.
    static const QStringList names{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                                   QStringLiteral("Flyers"), QStringLiteral("KET"), QStringLiteral("PET"),
                                   QStringLiteral("FCE"), QStringLiteral("CAE")};
    return names;
}

const QStringList &TermPromotion::sublevels()
{
    static const QStringList names{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    return names;
}

QString TermPromotion::shownLevel(const QString &storedLevel)
{
    return storedLevelNames(storedLevel).first();
}

QString TermPromotion::storedLevel(const QString &level)
{
    return storedLevelNames(level).last();
}

int TermPromotion::rank(const QString &level, const QString &sublevel)
{
    const int levelIndex = int(levels().indexOf(shownLevel(level)));
    const int sublevelIndex = int(sublevels().indexOf(sublevel));
    if (levelIndex < 0 || sublevelIndex < 0)
        return -1;
    // Movers 3 is 2 * 4 + 2 = 10.
    return levelIndex * int(sublevels().size()) + sublevelIndex;
}

QString TermPromotion::shownStep(const QString &level, const QString &sublevel)
{
    return shownLevel(level) + u' ' + sublevel;
}

TermStep TermPromotion::next(const QString &level, const QString &sublevel)
{
    const int at = rank(level, sublevel);
    if (at < 0)
        return TermStep{level, sublevel, false, false};
    const int perLevel = int(sublevels().size());
    // With 8 levels of 4 sub-levels the last position is 31.
    const int last = int(levels().size()) * perLevel - 1;
    if (at == last)
        return TermStep{storedLevel(levels().last()), sublevels().last(), true, true};
    const int step = at + 1;
    // Starters 4 has position 7, so step is 8: 8 / 4 = 2 gives Movers and 8 % 4 = 0 gives
    // sub-level 1.
    return TermStep{storedLevel(levels().at(step / perLevel)), sublevels().at(step % perLevel), false, true};
}

bool TermPromotion::sameStep(const QString &levelA, const QString &sublevelA, const QString &levelB,
                             const QString &sublevelB)
{
    return shownLevel(levelA) == shownLevel(levelB) && sublevelA == sublevelB;
}

} // namespace vantora
