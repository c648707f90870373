#include "cli/ConsoleText.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace cli {
namespace {

constexpr size_t kPieceSize = 1 << 20;

// Drops each CR that stands right before an LF, from `from` on.
void dropCrBeforeLf(std::string& text, size_t from) {
    size_t read = text.find("\r\n", from);
    if (read == std::string::npos)
        return;
    size_t write = read;
    while (read != std::string::npos) {
        ++read;  // past the CR
        const size_t next = text.find("\r\n", read);
        const size_t end = next == std::string::npos ? text.size() : next;
        std::copy(text.data() + read, text.data() + end, text.data() + write);
        write += end - read;
        read = next;
    }
    text.resize(write);
}

}  // namespace

ConsoleTextWriter::ConsoleTextWriter(Sink sink) : sink_(std::move(sink)) {
    // What is left of a piece and a converted slice (three bytes for some characters):
    // taken once, not grown by doubling.
    out_.reserve(4 * kPieceSize);
}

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
    convert(programText);
}

void ConsoleTextWriter::convert(std::string_view programText) {
    // In slices, so that a huge line is not converted whole at once; a slice never ends
    // on a CR, which an LF in the next slice could follow. The converter leaves both bytes
    // as they are, so each CR LF becomes an LF in what it wrote.
    while (!programText.empty()) {
        size_t slice = std::min(programText.size(), kPieceSize);
        while (slice < programText.size() && programText[slice - 1] == '\r')
            ++slice;
        const size_t from = out_.size();
        platform::appendCp1250AsUtf8(out_, programText.substr(0, slice));
        dropCrBeforeLf(out_, from);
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
