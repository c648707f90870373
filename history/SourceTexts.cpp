/*
 * Maps a snapshot's date source and percent source to fixed Windows-1250 notes.
 */
#include "history/SourceTexts.h"

namespace history {

const char* dateSourceText(DateSource source) {
    switch (source) {
        case DateSource::Page:
            return "datum sa stranice";
        case DateSource::FileName:
            return "datum iz imena datoteke";
        case DateSource::ModificationTime:
            // ModificationTime, and any value outside the enum, falls through to the
            // modification-time text below.
            break;
    }
    return "datum izmene datoteke";
}

const char* percentSourceText(PercentSource source) {
    switch (source) {
        case PercentSource::Computed:
            return ", % izra\xe8unat";
        case PercentSource::Mixed:
            return ", % delom izra\xe8unat";
        case PercentSource::Page:
            break;
    }
    return "";
}

}  // namespace history
