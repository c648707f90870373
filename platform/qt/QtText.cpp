/*
 * Converts between the program's Windows-1250 strings and QString through UTF-16, and between
 * 0x00BBGGRR colours and QColor.
 */
#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/SystemColors.h"

namespace platform::qt {

QString toQString(std::string_view cp1250) {
    return QString::fromStdU16String(multiByteToWide(kAnsiCodePage, cp1250));
}

std::string fromQString(const QString& text) {
    return wideToMultiByte(kAnsiCodePage, text.toStdU16String());
}

QColor toQColor(TColor color) {
    const TColor resolved = colorToRGB(color);
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(resolved & 0xFF, (resolved >> 8) & 0xFF, (resolved >> 16) & 0xFF);
}

TColor fromQColor(const QColor& color) {
    return rgb(color.red(), color.green(), color.blue());
}

}  // namespace platform::qt
