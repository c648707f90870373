#pragma once
// The texts the main window shows, in the program's code page (Windows-1250).

namespace workflow::messages {

inline constexpr const char* kNoFileChosen = "Nije izabrana datoteka.";
inline constexpr const char* kFileMissing = "Datoteka ne postoji.";
inline constexpr const char* kNoDifferences = "Nema razlika izmedju starog i novog stanja.";
// Followed by the two pages' names and the reason: the comparison could not be completed.
inline constexpr const char* kCompareFailed =
    "Gre\x9a"
    "ka pri pore\xf0"
    "enju datoteka";
// Followed by the old page's issuer, " i " and the new page's.
inline constexpr const char* kDifferentIssuers =
    "Stranice su razli\xe8"
    "itih emitenata: ";
// Followed by the old page's date, " i " and the new page's.
inline constexpr const char* kOldPageNewer = "Staro stanje je novije od novog: ";
inline constexpr const char* kCopiedToClipboard = "Informacije su iskopirane na clipboard.";
// The workbook names proposed by "Excel", in the program's folder.
inline constexpr const char* kDefaultPromeneWorkbook = "Promena broja akcija.xls";
inline constexpr const char* kDefaultRedosledWorkbook = "Promena redosleda.xls";
// Followed by the path of a saved workbook the desktop has no program to open.
inline constexpr const char* kNoProgramForWorkbook =
    "Datoteka je snimljena, ali na ovom ra\xe8unaru nema programa koji otvara .xls "
    "datoteke: ";

}  // namespace workflow::messages
