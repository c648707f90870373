#pragma once
// The shell's "open" verb: a file, a web address or a "mailto:" address opened with the
// desktop's default program. Tests install their own opener.

#include <QUrl>
#include <functional>

namespace platform::qt {

// Returns false when the desktop reports that it cannot open the address.
using ShellOpener = std::function<bool(const QUrl& url)>;

// Opens `url`; false when the desktop has no program for it (for a local file, the
// opener's exit status tells; an opener still running after a short wait counts as done).
bool shellOpen(const QUrl& url);

// Replaces the desktop's opener; an empty function restores it.
void setShellOpener(ShellOpener opener);

}  // namespace platform::qt
