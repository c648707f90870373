#include "platform/qt/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace platform::qt {

namespace {

// Wine's faces are not in fontconfig's folders, so the system does not list them itself.
void registerWineTahoma() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const QString& file : tahomaFontFiles()) {
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

}  // namespace

QStringList tahomaFontFiles() {
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
            QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
}

void substituteMissingFonts() {
    registerWineTahoma();
    struct Substitute {
        const char* family;
        QStringList standIns;
    };
    // Tahoma is a narrow Verdana; DejaVu Sans descends from Verdana's design.
    const Substitute substitutes[] = {
        {"Tahoma", {"DejaVu Sans Condensed", "Liberation Sans", "Arial", "DejaVu Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans", "Arial"}},
    };
    for (const Substitute& substitute : substitutes) {
        const QString family = QString::fromLatin1(substitute.family);
        if (QFontDatabase::hasFamily(family))
            continue;
        QStringList available;
        for (const QString& standIn : substitute.standIns) {
            if (QFontDatabase::hasFamily(standIn))
                available << standIn;
        }
        if (!available.isEmpty())
            QFont::insertSubstitutions(family, available);
    }
}

}  // namespace platform::qt
