/*
 * Supplies Serbian texts for the labels, buttons and messages of Qt's own dialogs. A translator's
 * translate method looks up the asking class and the source text in a fixed table and returns the
 * matching text converted from the program's code page. When nothing matches, it returns an empty
 * QString, so Qt keeps its own text. installQtSerbianCatalogue creates and installs one instance
 * per process, with the application object as its parent.
 */
#include "app/QtSerbianCatalogue.h"

#include <QCoreApplication>
#include <cstring>

#include "platform/qt/QtText.h"

namespace app {

namespace {

// One table row: the Qt class that asks, Qt's exact source text, and the text to show.
struct Entry {
    const char* context;
    const char* source;
    const char* text;  // Windows-1250
};

// Qt's source texts, by the class that asks for them. "OK" of QPlatformTheme is left out
// on purpose: the message boxes keep their single "OK".
constexpr Entry kEntries[] = {
    {"QFileDialog", "Look in:", "Pogledaj u:"},
    {"QFileDialog", "File &name:", "&Ime datoteke:"},
    {"QFileDialog", "Files of type:", "Tip datoteka:"},
    {"QFileDialog", "&Open", "&Otvori"},
    {"QFileDialog", "Open", "Otvori"},
    {"QFileDialog", "&Save", "&Snimi"},
    {"QFileDialog", "Save As", "Snimi kao"},
    {"QFileDialog", "&Choose", "&Izaberi"},
    {"QFileDialog", "Find Directory", "Izbor foldera"},
    {"QFileDialog", "Directory:", "Folder:"},
    {"QFileDialog", "Files", "Datoteke"},
    {"QFileDialog", "All Files (*)", "Sve datoteke (*)"},
    {"QFileDialog", "&Rename", "&Preimenuj"},
    {"QFileDialog", "&Delete", "O&bri\x9ai"},
    {"QFileDialog", "Show &hidden files", "Prika\x9ei &skrivene datoteke"},
    {"QFileDialog", "&New Folder", "&Novi folder"},
    {"QFileDialog", "New Folder", "Novi folder"},
    {"QFileDialog", "Back", "Nazad"},
    {"QFileDialog", "Forward", "Napred"},
    {"QFileDialog", "Parent Directory",
     "Nadre\xf0"
     "eni folder"},
    {"QFileDialog", "Create New Folder", "Novi folder"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Detail View", "Detalji"},
    {"QFileDialog", "Go back", "Nazad"},
    {"QFileDialog", "Go forward", "Napred"},
    {"QFileDialog", "Go to the parent directory",
     "U nadre\xf0"
     "eni folder"},
    {"QFileDialog", "Create a New Folder", "Napravi novi folder"},
    {"QFileDialog", "Change to list view mode", "Prikaz liste"},
    {"QFileDialog", "Change to detail view mode", "Prikaz sa detaljima"},
    {"QFileDialog", "Sidebar", "Mesta"},
    {"QFileDialog", "List of places and bookmarks",
     "Mesta i obele\x9e"
     "iva\xe8i"},
    {"QFileDialog", "Delete", "Brisanje"},
    {"QFileDialog", "Are you sure you want to delete '%1'?",
     "Da li zaista \x9e"
     "elite da obri\x9a"
     "ete '%1'?"},
    {"QFileDialog", "Could not delete directory.",
     "Folder ne mo\x9e"
     "e da se obri\x9a"
     "e."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nDatoteka nije prona\xf0"
     "ena.\nProverite da li je ime ispravno."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder nije prona\xf0"
     "en.\nProverite da li je ime ispravno."},
    {"QFileSystemModel", "Name", "Ime"},
    {"QFileSystemModel", "Size", "Veli\xe8ina"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Kind", "Tip"},
    {"QFileSystemModel", "Date Modified", "Izmenjeno"},
    {"QFileSystemModel", "Computer", "Ra\xe8unar"},
    {"QFileSystemModel", "My Computer", "Moj ra\xe8unar"},
    {"QAbstractFileIconProvider", "Folder", "Folder"},
    {"QAbstractFileIconProvider", "File Folder", "Folder"},
    {"QAbstractFileIconProvider", "Drive", "Disk"},
    {"QAbstractFileIconProvider", "File", "Datoteka"},
    {"QAbstractFileIconProvider", "%1 File", "%1 datoteka"},
    {"QPlatformTheme", "Cancel", "Otka\x9ei"},
    {"QPlatformTheme", "Open", "Otvori"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "&No", "&Ne"},
};

}  // namespace

// Disambiguation and plural count are ignored, so one text serves every use of a source text
// within a class.
QString QtSerbianCatalogue::translate(const char* context, const char* sourceText, const char*,
                                      int) const {
    // A null context or source has no entry, and the empty result leaves Qt's own text.
    if (!context || !sourceText)
        return {};
    // Linear search on exact matches, including '&' markers and %1 placeholders, which Qt fills in
    // after translation. The same source text under another class, such as "Open", is a separate
    // row.
    for (const Entry& entry : kEntries) {
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, sourceText) == 0)
            return platform::qt::toQString(entry.text);
    }
    return {};
}

void installQtSerbianCatalogue() {
    // A function-local static: the lambda runs only on the first call, so repeated calls install
    // no second translator. Call it after the application object exists, because it becomes the
    // translator's parent.
    static QtSerbianCatalogue* catalogue = [] {
        auto* installed = new QtSerbianCatalogue(QCoreApplication::instance());
        QCoreApplication::installTranslator(installed);
        return installed;
    }();
    (void)catalogue;
}

}  // namespace app
