#pragma once
// The tool's standard output, checked: a result cut short by a full disk or a closed
// device must not look like a success.

#include <string>
#include <string_view>

namespace cli {

// "Greška pri pisanju na standardni izlaz" (Windows-1250), followed by ": <reason>".
inline constexpr const char* kStandardOutputFailed =
    "Gre\x9a"
    "ka pri pisanju na standardni izlaz";

class StandardOutput {
  public:
    // Writes `text` (console text, UTF-8) unless an earlier write failed.
    void write(std::string_view text);
    // Flushes and closes standard output: 0, or the error number of the first failure.
    int finish();

  private:
    int error_ = 0;
};

// The line the tool prints for a failed standard output (Windows-1250).
std::string standardOutputFailure(int errorNumber);

}  // namespace cli
