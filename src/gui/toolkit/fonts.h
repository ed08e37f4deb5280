#pragma once

#include <QFont>
#include <QString>

namespace vantora {

// Makes the :/assets resources available and registers the bundled Montserrat faces,
// the bundled Material Icons Outlined font and the installed Material Icons font. Call it once the QGuiApplication exists; later calls do
// nothing. textFont() and the icon functions call it themselves.
void loadApplicationFonts();

// Montserrat at the given point size. The bundled files register each weight under
// its own family name ("Montserrat Light", "Montserrat Medium", ...), so the face
// nearest to `weight` is chosen here rather than left to font matching.
QFont textFont(qreal pointSize, int weight = QFont::Normal);

// Family name of the Material Icons font, or an empty string when it is not installed.
QString materialIconFamily();
// Family name of the bundled Material Icons Outlined font.
QString materialIconOutlinedFamily();

} // namespace vantora
