#pragma once
// The files the window is started with (its command line, or "Open with Stanjomer" from a
// file manager through the desktop entry): the first names the old state, the second the
// new state.

#include <QStringList>

namespace app {

class TformMain;

// Fills editFile1 and editFile2 from the first two files (relative names are made absolute,
// "file:" addresses local) and, when both name existing files, runs the comparison as
// "Prikaži promene" would. Names beyond the second are not used.
void openStartFiles(TformMain& form, const QStringList& files);

}  // namespace app
