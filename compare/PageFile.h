#pragma once
// Reading a saved page from disk in pieces, for every reader of pages.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace compare {

// Tells `expectSize` the file's size when it is known, then hands the file's bytes to
// `feed` in pieces. Only regular files are read: a FIFO would block the open and a device
// never end (a folder fails at reading). Failures throw platform::EInOutError naming the
// file and the reason, running out of memory included.
void readPageFile(const std::filesystem::path& file,
                  const std::function<void(std::uintmax_t)>& expectSize,
                  const std::function<void(std::string_view)>& feed);

}  // namespace compare
