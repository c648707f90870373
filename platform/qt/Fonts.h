#pragma once
// The program asks for Tahoma (and Verdana in the About window). Where a desktop lacks
// Tahoma, Wine's metric-compatible Tahoma is registered from its files; where that is
// missing too, metric-alike families stand in, so that the laid-out texts keep their width.

#include <QStringList>

namespace platform::qt {

// Where Wine's Tahoma files are looked for (Debian's fonts-wine).
QStringList tahomaFontFiles();

// Registers Wine's Tahoma when the system has no Tahoma, then substitutes for the families
// still missing; call once, after the application exists.
void substituteMissingFonts();

}  // namespace platform::qt
