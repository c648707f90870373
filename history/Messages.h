#pragma once
// The texts of the history, in the program's code page (Windows-1250).

namespace history::messages {

inline constexpr const char* kHistoryCaption = "Istorija";
inline constexpr const char* kEventsCaption =
    "Doga\xf0"
    "aji";
// Each followed by the name of the page concerned (a page without a table is reported
// with the reader's text).
inline constexpr const char* kSameFileTwice = "Datoteka je navedena dva puta: ";
inline constexpr const char* kSameContent = "Datoteka je ista kao ranije u\xe8itana istog datuma: ";
inline constexpr const char* kStructureCaption = "Struktura";
inline constexpr const char* kTooFewSnapshots = "Za istoriju su potrebna bar dva stanja.";

// Events.
inline constexpr const char* kNewHolder = "novi akcionar";
inline constexpr const char* kHolderLeft =
    "iza\x9a"
    "ao";
inline constexpr const char* kHolderReturned = "vratio se";
inline constexpr const char* kCrossedUp =
    "pre\x9a"
    "ao ";                                                 // + threshold + " %"
inline constexpr const char* kCrossedDown = "pao ispod ";  // + threshold + " %"

// The default names of the history's workbooks.
inline constexpr const char* kDefaultHistoryWorkbook = "Istorija.xls";
inline constexpr const char* kDefaultEventsWorkbook =
    "Doga\xf0"
    "aji.xls";
inline constexpr const char* kDefaultStructureWorkbook = "Struktura.xls";

}  // namespace history::messages
