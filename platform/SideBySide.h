#pragma once
// Two independent jobs at once, where the platform has threads to spare.

#include <functional>

namespace platform {

// Runs `second` on another thread (one kept for such jobs, or one of its own while that is
// busy) while `first` runs on the caller's, and returns when both are done. The jobs must share
// nothing they change. Both always run to their end; when either throws, the exception of `first`
// passes on before one of `second`, as if they had run in turn. Where no thread can be had (the
// browser build, or a process with none left to start) they run in turn.
void runSideBySide(const std::function<void()>& first, const std::function<void()>& second);

}  // namespace platform
