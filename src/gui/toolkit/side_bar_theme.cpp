/*
 * Mixes two looks field by field, so the bar can be drawn at any point between collapsed and
 * extended. blendedWith() clamps the progress once and uses the same fraction for colours, integer
 * sizes and the radius.
 */
#include "toolkit/side_bar_theme.h"

namespace vantora {

namespace {
QColor blend(const QColor &from, const QColor &to, qreal t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    // Alpha is mixed like the other channels, so translucent colours fade evenly too.
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

int blend(int from, int to, qreal t)
{
    // Rounds to whole pixels: 70 to 200 at 0.25 gives 102.5, which becomes 103.
    return qRound(from + (to - from) * t);
}
} // namespace

SideBarTheme SideBarTheme::collapsedDefault()
{
    return SideBarTheme{};
}

SideBarTheme SideBarTheme::extendedDefault()
{
    // Only the width differs from the collapsed look, so the other fields keep their values
    // throughout a blend of the two defaults.
    SideBarTheme theme = collapsedDefault();
    theme.width = 200;
    return theme;
}

SideBarTheme SideBarTheme::blendedWith(const SideBarTheme &other, qreal progress) const
{
    const qreal t = qBound(0.0, progress, 1.0);
    // Starts from the defaults, so a field not assigned below would ignore both themes.
    SideBarTheme result;
    result.width = blend(width, other.width, t);
    result.backgroundColor = blend(backgroundColor, other.backgroundColor, t);
    result.iconColor = blend(iconColor, other.iconColor, t);
    result.selectedIconColor = blend(selectedIconColor, other.selectedIconColor, t);
    result.textColor = blend(textColor, other.textColor, t);
    result.selectedTextColor = blend(selectedTextColor, other.selectedTextColor, t);
    result.hoverTextColor = blend(hoverTextColor, other.hoverTextColor, t);
    result.selectedItemBackground = blend(selectedItemBackground, other.selectedItemBackground, t);
    result.selectedItemRadius = selectedItemRadius + (other.selectedItemRadius - selectedItemRadius) * t;
    result.labelLeftInset = blend(labelLeftInset, other.labelLeftInset, t);
    result.iconSize = blend(iconSize, other.iconSize, t);
    return result;
}

} // namespace vantora
