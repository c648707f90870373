#pragma once
// The reason a system call failed, in Serbian (Latin), for messages that name a file.

#include <string>

namespace platform {

// The reason for the C library error number `errorNumber`, in the program's code page
// (Windows-1250): Serbian for the errors a user meets with files (no such file, no
// rights, disk full, ...), the system's own text for the rest.
std::string systemErrorReason(int errorNumber);

// The reason a device, pipe or socket is not read as a page (Windows-1250).
std::string notRegularFileReason();

}  // namespace platform
