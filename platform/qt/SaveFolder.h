#pragma once
// The folder "Excel" proposes for its workbook: the program's folder when the user may
// write there (a portable copy), else the user's documents folder, else the home folder.
// Names inside the program are Windows-1250 text, so a folder that code page cannot
// spell is passed over too.

#include <filesystem>
#include <functional>
#include <vector>

namespace platform::qt {

// True for an existing folder the user may create files in.
bool isWritableFolder(const std::filesystem::path& folder);
// True when the program's code page spells every character of the name.
bool spelledInProgramCodePage(const std::filesystem::path& name);

// The first candidate that is writable and spelled in the program's code page; the first
// candidate when none is.
std::filesystem::path chooseSaveFolder(const std::vector<std::filesystem::path>& candidates);

// The program's folder, the documents folder, the home folder, chosen as above.
std::filesystem::path proposedSaveFolder();

}  // namespace platform::qt
