/*
 * Gives the shared colours as opaque values, with the alpha byte FF first, and the font family
 * name, each built on call so that no global object needs initialising.
 */
#pragma once

#include <QColor>
#include <QString>

namespace vantora::palette {

inline QColor darkBlue() { return QColor::fromRgba(0xFF0B2C6A); }
inline QColor mediumBlue() { return QColor::fromRgba(0xFF2A5095); }
// The toolkit's standard blue, used by dialog buttons.
inline QColor standardBlue() { return QColor::fromRgba(0xFF2196F3); }
inline QColor errorRed() { return QColor::fromRgba(0xFFF44336); }
inline QColor successGreen() { return QColor::fromRgba(0xFF4CAF50); }
inline QString textFontFamily() { return QStringLiteral("Montserrat"); }

} // namespace vantora::palette
