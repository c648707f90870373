#pragma once
// Program text (Windows-1250) as the console gets it (UTF-8).

#include <functional>
#include <string>
#include <string_view>

namespace cli {

// Program text given in pieces as UTF-8, with each CR LF written as LF and one LF at the
// end unless there is one; passed on in pieces of at most a few megabytes, so that a huge
// text is never held whole.
class ConsoleTextWriter {
  public:
    using Sink = std::function<void(std::string_view consoleText)>;
    explicit ConsoleTextWriter(Sink sink);

    void write(std::string_view programText);
    // Passes on what is left, with the final LF.
    void finish();

  private:
    void convert(std::string_view programText);
    void flushIfFull();

    Sink sink_;
    std::string out_;
    bool pendingCr_ = false;  // a piece ended in CR: the next may start with its LF
    bool wroteAny_ = false;
    char last_ = 0;
};

}  // namespace cli
