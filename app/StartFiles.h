#pragma once
// The files the window is started with (its command line, or "Open with Stanjomer" from a
// file manager through the desktop entry): the first names the old state, the second the
// new state.

#include <QStringList>

namespace app {

class TformMain;

// One or two files fill editFile1 and editFile2 (relative names are made absolute, "file:"
// addresses local) and, when both name existing files, the comparison runs as
// "Prikaži promene" would. More than two are the pages of a history: they go to the page
// "Istorija", which is shown.
void openStartFiles(TformMain& form, const QStringList& files);

}  // namespace app
