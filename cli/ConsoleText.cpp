#include "cli/ConsoleText.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace cli {
namespace {

constexpr size_t kPieceSize = 1 << 20;

}  // namespace

void ConsoleTextWriter::write(std::string_view programText) {
    if (programText.empty())
        return;
    if (pendingCr_) {
        pendingCr_ = false;
        if (programText.front() == '\n') {
            out_.push_back('\n');
            programText.remove_prefix(1);
        } else {
            out_.push_back('\r');
        }
    }
    if (!programText.empty() && programText.back() == '\r') {
        pendingCr_ = true;
        programText.remove_suffix(1);
    }
    // Line by line: each "\r\n" becomes "\n" (the converter leaves both bytes as they are).
    while (!programText.empty()) {
        const size_t lineEnd = programText.find("\r\n");
        if (lineEnd == std::string_view::npos) {
            convert(programText);
            break;
        }
        convert(programText.substr(0, lineEnd));
        out_.push_back('\n');
        flushIfFull();
        programText.remove_prefix(lineEnd + 2);
    }
}

void ConsoleTextWriter::convert(std::string_view programText) {
    // In slices, so that a huge line is not converted whole at once.
    while (!programText.empty()) {
        const size_t slice = std::min(programText.size(), kPieceSize);
        platform::appendCp1250AsUtf8(out_, programText.substr(0, slice));
        programText.remove_prefix(slice);
        flushIfFull();
    }
}

void ConsoleTextWriter::flushIfFull() {
    if (out_.size() < kPieceSize)
        return;
    wroteAny_ = true;
    last_ = out_.back();
    sink_(out_);
    out_.clear();
}

void ConsoleTextWriter::finish() {
    if (pendingCr_) {
        pendingCr_ = false;
        out_.push_back('\r');
    }
    const bool empty = out_.empty() && !wroteAny_;
    const char last = out_.empty() ? last_ : out_.back();
    if (empty || last != '\n')
        out_.push_back('\n');
    sink_(out_);
    out_.clear();
}

}  // namespace cli
