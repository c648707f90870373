/*
 * Gives Qt's widgets Latin Serbian under a Serbian system locale and makes the open-file dialog's
 * size and type columns match. FileColumnsInLocale formats sizes with QLocale(), the default that
 * installWidgetLocale sets, and turns type texts into Latin through latinSerbian.
 */
#include "app/SerbianLocale.h"

#include <QFileSystemModel>

namespace app {

QLocale widgetLocale(const QLocale& system) {
    // Any other language passes through unchanged, script and all.
    if (system.language() != QLocale::Serbian)
        return system;
    // A locale with no country becomes Serbia; a given country stays, so sr_ME gives Latin Serbian
    // of Montenegro.
    const QLocale::Territory territory =
        system.territory() == QLocale::AnyTerritory ? QLocale::Serbia : system.territory();
    return QLocale(QLocale::Serbian, QLocale::LatinScript, territory);
}

void installWidgetLocale() {
    QLocale::setDefault(widgetLocale(QLocale::system()));
}

QString latinSerbian(const QString& text) {
    // The Latin of the capitals U+0400 … U+042F; small letters are U+0430 … U+045F.
    static const char* const kCapitals[] = {
        "",  "",  "Đ", "",  "",  "",  "",  "",  "J", "Lj", "Nj", "Ć", "",  "",  "",  "Dž",
        "A", "B", "V", "G", "D", "E", "Ž", "Z", "I", "",   "K",  "L", "M", "N", "O", "P",
        "R", "S", "T", "U", "F", "H", "C", "Č", "Š", "",   "",   "",  "",  "",  "",  "",
    };
    QString latin;
    latin.reserve(text.size());
    for (int at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        const bool capital = c >= 0x0400 && c <= 0x042F;
        const bool small = (c >= 0x0430 && c <= 0x044F) || (c >= 0x0450 && c <= 0x045F);
        // Both small-letter ranges fold onto the capitals' indices: U+0431 gives 0x431 − 0x420 =
        // 0x11, the index of U+0411, and U+0452 gives 2, as U+0402 does.
        const int index = capital ? c - 0x0400 : c >= 0x0450 ? c - 0x0450 : c - 0x0420;
        const QString letters =
            (capital || small) ? QString::fromUtf8(kCapitals[index]) : QString();
        // An empty table entry, or any character outside U+0400 … U+045F, is copied unchanged.
        if (letters.isEmpty()) {
            latin += text[at];
            continue;
        }
        // A capital of two letters stays whole in a word of capitals: "ЉУБА" as "LJUBA".
        const bool wordOfCapitals = capital && at + 1 < text.size() && text[at + 1].isUpper();
        // Otherwise a capital keeps the table's form, so a two-letter capital before a small
        // letter or at a word's end stays mixed, as "Lj".
        latin += small ? letters.toLower() : wordOfCapitals ? letters.toUpper() : letters;
    }
    return latin;
}

QVariant FileColumnsInLocale::data(const QModelIndex& index, int role) const {
    constexpr int kSizeColumn = 1;
    constexpr int kTypeColumn = 2;
    // Only the display role of a QFileSystemModel source is rewritten; that model puts size in
    // column 1 and type in column 2.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    if (index.column() == kTypeColumn)
        return latinSerbian(QIdentityProxyModel::data(index, role).toString());
    if (index.column() != kSizeColumn)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    // Folders keep the source's size text; only files get sizes in the application's locale.
    if (files->isDir(file))
        return QIdentityProxyModel::data(index, role);
    return QLocale().formattedDataSize(files->size(file));
}

}  // namespace app
