#pragma once
// The step between a saved file and the reader: the bytes of the page as HTML, whichever
// way the browser saved it. A single-file save (a MIME message) gives its first HTML
// part, decoded; a page saved as UTF-16 with a byte-order mark gives its UTF-8; any
// other file passes as it is, piece by piece. Recognised by the file's first bytes.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "compare/detail/Utf16Page.h"

namespace compare {

class SavedPageDecoder {
  public:
    using Sink = std::function<void(std::string_view)>;
    explicit SavedPageDecoder(Sink sink) : sink_(std::move(sink)) {}

    void feed(std::string_view bytes);
    // Hands over what the end of the file completes (all of a single-file save).
    void finish();

  private:
    enum class Kind { Undecided, AsItIs, Utf16, Mime };
    // Decides the kind from held_ when it can; `atEnd`: held_ is the whole file.
    void decide(bool atEnd);
    // Whether a file whose first piece is `start` is passed as it is, decided without
    // holding the piece.
    static bool isPlainStart(std::string_view start);

    Sink sink_;
    Kind kind_ = Kind::Undecided;
    std::string held_;  // the file's start while undecided; all of a single-file save
    detail::Utf16ToUtf8 utf16_{false};
    std::string converted_;
};

}  // namespace compare
