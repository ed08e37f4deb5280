/*
 * Draws icons by shaping a name such as "home" with an icon font and painting the resulting glyph
 * into a square pixmap. A request passes from materialIconPixmap(), which looks in QPixmapCache,
 * to renderIcon(), where iconGlyph() picks the font and iconText() settles on the ligature or a
 * codepoint. If no font or no text is found, the pixmap stays transparent. materialIcon() repeats
 * the request for several sizes, while materialIconHasLigature() tests the ligature without the
 * codepoint table.
 */
#include "toolkit/material_icon.h"

#include "toolkit/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QTextLayout>

#include <array>

namespace vantora {
namespace {

// Codepoints of the names this program uses, from the font package's codepoint list;
// used when a ligature does not shape to a single glyph.
const QHash<QString, char32_t> &fallbackCodepoints()
{
    static const QHash<QString, char32_t> table{
        {QStringLiteral("add"), 0xe145},
        {QStringLiteral("app_registration"), 0xef40},
        {QStringLiteral("arrow_back"), 0xe5c4},
        {QStringLiteral("arrow_forward"), 0xe5c8},
        {QStringLiteral("calendar_today"), 0xe935},
        {QStringLiteral("chat"), 0xe0b7},
        {QStringLiteral("check"), 0xe5ca},
        {QStringLiteral("chevron_left"), 0xe5cb},
        {QStringLiteral("chevron_right"), 0xe5cc},
        {QStringLiteral("close"), 0xe5cd},
        {QStringLiteral("contact_page"), 0xf22e},
        {QStringLiteral("delete"), 0xe872},
        {QStringLiteral("description"), 0xe873},
        {QStringLiteral("edit"), 0xe3c9},
        {QStringLiteral("email"), 0xe0be},
        {QStringLiteral("error_outline"), 0xe001},
        {QStringLiteral("event_note"), 0xe616},
        {QStringLiteral("expand_more"), 0xe5cf},
        {QStringLiteral("grading"), 0xea4f},
        {QStringLiteral("group"), 0xe7ef},
        {QStringLiteral("groups"), 0xf233},
        {QStringLiteral("history"), 0xe889},
        {QStringLiteral("home"), 0xe88a},
        {QStringLiteral("image"), 0xe3f4},
        {QStringLiteral("info_outline"), 0xe88f},
        {QStringLiteral("key"), 0xe73c},
        {QStringLiteral("lock_outline"), 0xe899},
        {QStringLiteral("logout"), 0xe9ba},
        {QStringLiteral("menu"), 0xe5d2},
        {QStringLiteral("message"), 0xe0c9},
        {QStringLiteral("notifications"), 0xe7f4},
        {QStringLiteral("payments"), 0xef63},
        {QStringLiteral("person"), 0xe7fd},
        {QStringLiteral("person_outline"), 0xe7ff},
        {QStringLiteral("phone"), 0xe0cd},
        {QStringLiteral("photo_camera"), 0xe412},
        {QStringLiteral("refresh"), 0xe5d5},
        {QStringLiteral("school"), 0xe80c},
        {QStringLiteral("search"), 0xe8b6},
        {QStringLiteral("settings"), 0xe8b8},
        {QStringLiteral("visibility"), 0xe8f4},
        {QStringLiteral("visibility_off"), 0xe8f5},
    };
    return table;
}

// Lays the text out on one line and adds up the glyphs of its runs, since shaping may split a line
// into several. A font with the ligature gives 1 for "home"; one that draws it letter by letter
// gives 4.
int glyphCount(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int count = 0;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs)
        count += int(run.glyphIndexes().size());
    return count;
}

// The text that draws the icon as one glyph, or an empty string if there is none.
QString iconText(const QString &ligatureName, const QFont &font)
{
    if (ligatureName.isEmpty())
        return {};
    if (glyphCount(ligatureName, font) == 1)
        return ligatureName;
    // A name that neither shapes to one glyph nor stands in the table gives an empty string, so
    // its letters are not painted.
    const auto found = fallbackCodepoints().constFind(ligatureName);
    if (found == fallbackCodepoints().constEnd())
        return {};
    const char32_t codepoint = found.value();
    return QString::fromUcs4(&codepoint, 1);
}

qreal screenPixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

const QLatin1String kOutlinedSuffix("_outlined");

// The icon font an icon name asks for, and the ligature to shape with it.
struct IconGlyph
{
    QString family;
    QString ligatureName;
};

IconGlyph iconGlyph(const QString &iconName)
{
    // "group_outlined" has 14 characters and the suffix 9, so "group" is left for the outlined
    // font. "person_outline" lacks the final d and stays whole with the ordinary font.
    if (iconName.endsWith(kOutlinedSuffix))
        return {materialIconOutlinedFamily(), iconName.chopped(kOutlinedSuffix.size())};
    return {materialIconFamily(), iconName};
}

QPixmap renderIcon(const QString &iconName, int pixelSize, const QColor &color, qreal ratio)
{
    // The pixmap is allocated in device pixels: size 24 at ratio 1.5 gives 36 by 36. Once the
    // ratio is set, the painting below works in the 24-unit coordinates.
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Filled before the early returns, since a new pixmap's contents are undefined and a missing
    // icon must come out blank.
    pixmap.fill(Qt::transparent);
    const IconGlyph glyph = iconGlyph(iconName);
    if (glyph.family.isEmpty())
        return pixmap;
    QFont font(glyph.family);
    font.setPixelSize(pixelSize);
    const QString text = iconText(glyph.ligatureName, font);
    if (text.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    // Centres the line height in the square. With pixelSize 24, ascent 26 and descent 6 the height
    // is 32, so the baseline is (24 - 32) / 2 + 26 = 22.
    const qreal baseline = (pixelSize - metrics.height()) / 2 + metrics.ascent();
    const qreal left = (pixelSize - metrics.horizontalAdvance(text)) / 2;
    painter.drawText(QPointF(left, baseline), text);
    return pixmap;
}

} // namespace

QPixmap materialIconPixmap(const QString &ligatureName, int pixelSize, const QColor &color)
{
    if (pixelSize <= 0)
        return {};
    const qreal ratio = screenPixelRatio();
    // Whatever changes the picture belongs in the key, or one colour or scale would be served for
    // another. Opaque black "home" at size 24 and ratio 2 gives "vantora-icon/home/24/ff000000/2".
    const QString key = QStringLiteral("vantora-icon/") % ligatureName % u'/'
        % QString::number(pixelSize) % u'/' % QString::number(color.rgba(), 16) % u'/'
        % QString::number(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = renderIcon(ligatureName, pixelSize, color, ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

bool materialIconHasLigature(const QString &iconName)
{
    const IconGlyph glyph = iconGlyph(iconName);
    return !glyph.family.isEmpty() && !glyph.ligatureName.isEmpty()
           && glyphCount(glyph.ligatureName, QFont(glyph.family)) == 1;
}

QIcon materialIcon(const QString &ligatureName, const QColor &color)
{
    QIcon icon;
    constexpr std::array<int, 5> sizes{16, 24, 32, 48, 64};
    // An unknown name still adds five transparent pixmaps, so isNull() on the icon does not reveal
    // it.
    for (int size : sizes)
        icon.addPixmap(materialIconPixmap(ligatureName, size, color));
    return icon;
}

} // namespace vantora
