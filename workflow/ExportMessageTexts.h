#pragma once
// The Serbian (Latin) texts of the export library's messages, which the window and the
// tool install in place of the library's English defaults.

#include <string>

#include "export/cxExport.h"

namespace workflow {

// The text of `id` in the program's code page (Windows-1250), with the same %1 and %2
// placeholders as the library's own text.
std::string exportMessageText(cx::TcxExportMessage id);

}  // namespace workflow
