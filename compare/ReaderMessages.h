#pragma once
// The texts of reading a saved page, in the program's code page (Windows-1250). The
// comparison, the history and the window's workflow all report with them.

namespace compare::messages {

// Followed by the file's name and the reason.
inline constexpr const char* kCannotOpen =
    "Datoteka se ne mo\x9e"
    "e otvoriti";
inline constexpr const char* kReadFailed =
    "Gre\x9a"
    "ka pri \xe8itanju datoteke";
// Followed by the path of a page in which no shareholder table was found.
inline constexpr const char* kNoShareholderTable =
    "Datoteka ne sadr\x9e"
    "i tabelu akcionara: ";
// Followed by the path of a page whose shareholder table was read only in part: cut off,
// or of another layout than the reader's.
inline constexpr const char* kTableNotReadWhole = "Tabela akcionara nije pro\xe8itana cela: ";

}  // namespace compare::messages
