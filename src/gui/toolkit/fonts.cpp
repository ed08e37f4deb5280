/*
 * Registers the text and icon fonts with Qt once and tells callers which family to use. Each
 * public function goes through loadedFonts(), which does the registering on its first call, so
 * they can be called in any order. Text weights are first snapped to a bundled face and then
 * looked up in the table of registered families.
 */
#include "toolkit/fonts.h"

#include "toolkit/asset_files.h"
#include "toolkit/palette.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QList>

#include <array>
#include <cstdlib>

// The resources live in a static library, whose generated object the linker drops
// unless something refers to it; Q_INIT_RESOURCE must stand outside any namespace.
static void initAssetResources()
{
    Q_INIT_RESOURCE(assets);
}

namespace vantora {
namespace {

struct Face {
    int weight;
    const char *file; // under assets/
};

// nearestFaceWeight() starts its search from QFont::Normal, so a face of that weight has to stay
// in this table.
constexpr std::array<Face, 5> montserratFaces{{
    {QFont::Light, "fonts/montserrat-latin-300-normal.woff"},
    {QFont::Normal, "fonts/montserrat-latin-400-normal.woff"},
    {QFont::Medium, "fonts/montserrat-latin-500-normal.woff"},
    {QFont::DemiBold, "fonts/montserrat-latin-600-normal.woff"},
    {QFont::Bold, "fonts/montserrat-latin-700-normal.woff"},
}};

// The outlined icons, from npm @fontsource/material-icons-outlined (its .woff keeps the
// ligature table).
constexpr const char *outlinedIconFont = "fonts/material-icons-outlined-latin-400-normal.woff";

// Debian's fonts-material-design-icons-iconfont puts the font here.
constexpr std::array<const char *, 2> iconFontPaths{{
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
    "/usr/local/share/fonts/MaterialIcons-Regular.ttf",
}};

struct LoadedFonts {
    // Holds no entry for a face that failed to register; textFont() then uses the palette's family
    // instead.
    QHash<int, QString> familyByWeight;
    QString iconFamily;
    QString outlinedIconFamily;
};

// addApplicationFont() returns -1 on failure. value(0) gives an empty string for an empty list,
// where at(0) would be out of range, so callers need to test only for an empty name.
QString firstFamily(int fontId)
{
    return fontId < 0 ? QString() : QFontDatabase::applicationFontFamilies(fontId).value(0);
}

LoadedFonts registerFonts()
{
    // Must come before the faces are loaded, as they are read from these assets.
    initAssetResources();
    LoadedFonts fonts;
    for (const Face &face : montserratFaces) {
        const QString family =
            firstFamily(QFontDatabase::addApplicationFont(assetFile(QLatin1String(face.file))));
        if (!family.isEmpty())
            fonts.familyByWeight.insert(face.weight, family);
    }
    fonts.outlinedIconFamily = firstFamily(QFontDatabase::addApplicationFont(assetFile(QLatin1String(outlinedIconFont))));
    // The first path that yields a family wins. A file that exists but does not load leaves the
    // family empty, and the loop goes on to the next path.
    for (const char *path : iconFontPaths) {
        const QString file = QLatin1String(path);
        if (!QFile::exists(file))
            continue;
        fonts.iconFamily = firstFamily(QFontDatabase::addApplicationFont(file));
        if (!fonts.iconFamily.isEmpty())
            break;
    }
    return fonts;
}

const LoadedFonts &loadedFonts()
{
    static const LoadedFonts fonts = registerFonts();
    return fonts;
}

// Only a strictly smaller distance replaces the best so far, so a tie keeps the earlier choice:
// 650 is 50 away from both 600 and 700 and gives 600, while 350 stays at the starting 400 rather
// than moving to 300.
int nearestFaceWeight(int weight)
{
    int best = QFont::Normal;
    for (const Face &face : montserratFaces) {
        if (std::abs(face.weight - weight) < std::abs(best - weight))
            best = face.weight;
    }
    return best;
}

} // namespace

void loadApplicationFonts()
{
    loadedFonts();
}

QFont textFont(qreal pointSize, int weight)
{
    const LoadedFonts &fonts = loadedFonts();
    const int faceWeight = nearestFaceWeight(weight);
    const QString family = fonts.familyByWeight.value(faceWeight, palette::textFontFamily());
    QFont font;
    // The palette's family comes second, as the fallback Qt turns to when the first one cannot be
    // used.
    font.setFamilies({family, palette::textFontFamily()});
    font.setPointSizeF(pointSize);
    // Sets the snapped weight, not the one asked for, so that the request agrees with the face
    // behind the family name.
    font.setWeight(QFont::Weight(faceWeight));
    return font;
}

QString materialIconFamily()
{
    return loadedFonts().iconFamily;
}

QString materialIconOutlinedFamily()
{
    return loadedFonts().outlinedIconFamily;
}

} // namespace vantora
