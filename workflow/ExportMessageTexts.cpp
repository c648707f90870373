/*
 * Gives each export message listed its own fixed text, carrying the same %1 and %2 placeholders,
 * and returns the library's built-in text for any other id.
 */
#include "workflow/ExportMessageTexts.h"

namespace workflow {

std::string exportMessageText(cx::TcxExportMessage id) {
    using cx::TcxExportMessage;
    switch (id) {
        case TcxExportMessage::UnsupportedExportType:
            // Each literal is split right after its hex escape: a C++ hex escape takes in every
            // hex digit that follows it, so a following letter such as 'a' or 'e' would otherwise
            // join the escape.
            return "Nepodr\x9e"
                   "an tip izvoza: %1";
        case TcxExportMessage::StyleManagerInUse:
            return "Registar stilova se koristi na drugom mestu i sada ne mo\x9e"
                   "e da se oslobodi";
        case TcxExportMessage::InvalidCellDimension:
            return "Neispravna dimenzija \xe6"
                   "elije";
        case TcxExportMessage::ErrorWriteXLSFile:
            return "Gre\x9a"
                   "ka pri pisanju Excel datoteke";
        case TcxExportMessage::TooManySheetRows:
            return "Tabela bi imala %1 redova, a Excel radni list prima najvi\x9a"
                   "e %2";
        case TcxExportMessage::TooManySheetColumns:
            return "Tabela bi imala %1 kolona, a Excel radni list prima najvi\x9a"
                   "e %2";
        case TcxExportMessage::InvalidSheetSize:
            return "Neispravna veli\xe8ina lista: %1 kolona i %2 redova";
        case TcxExportMessage::SheetAlreadyPrepared:
            return "List je ve\xe6 pripremljen";
        case TcxExportMessage::CannotReplaceOutputFile:
            return "Datoteka \"%1\" ne mo\x9e"
                   "e da se zameni: %2";
        case TcxExportMessage::ListIndexOutOfBounds:
            return "Indeks liste je van granica (%1)";
        case TcxExportMessage::WriteFailed:
            return "Gre\x9a"
                   "ka pri pisanju datoteke \"%1\": %2";
        case TcxExportMessage::CannotCreateOutputFile:
            return "Excel datoteka \"%1\" ne mo\x9e"
                   "e da se napravi: %2";
        case TcxExportMessage::NoRightsInFolder:
            return "nema prava upisa u folder \"%1\"";
    }
    // Reached only for ids the switch does not name, so a message added to the library still has a
    // text.
    return cx::BuiltInMessage(id);
}

}  // namespace workflow
