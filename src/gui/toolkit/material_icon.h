#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vantora {

// An icon of the Material Icons font, named by its ligature ("home", "arrow_back");
// a name ending in "_outlined" ("group_outlined") is drawn with the Material Icons
// Outlined font.
// `pixelSize` is in device-independent pixels; the pixmap carries the screen's
// device pixel ratio. Pixmaps are cached. When the font is missing or the name is
// unknown the pixmap is transparent: an icon never turns into letters.
QPixmap materialIconPixmap(const QString &ligatureName, int pixelSize, const QColor &color);

// True when the icon's font turns the whole name into one glyph through its ligature
// table, rather than falling back to a codepoint.
bool materialIconHasLigature(const QString &iconName);

// The same icon at the usual sizes (16 to 64 px) for buttons, actions and windows.
QIcon materialIcon(const QString &ligatureName, const QColor &color);

} // namespace vantora
