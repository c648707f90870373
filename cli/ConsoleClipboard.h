#pragma once
// The tool's clipboard: the text "Clipboard" would copy goes to standard output as console
// text, piece by piece, instead of being held.

#include <cerrno>
#include <new>
#include <string>

#include "cli/ConsoleText.h"
#include "cli/StandardOutput.h"
#include "platform/Clipboard.h"
#include "platform/InOutError.h"

namespace cli {

class ConsoleClipboard : public platform::ClipboardBackend {
  public:
    explicit ConsoleClipboard(StandardOutput& output) : output_(output) {}

    void setText(const std::string& text) override {
        setTextFrom([&](const platform::TextSink& sink) { sink(text); });
    }
    std::string text() const override { return {}; }
    // Running out of memory while the text is made is reported as a failure to write
    // standard output, in the tool's words.
    void setTextFrom(const platform::TextProducer& produce) override {
        try {
            ConsoleTextWriter writer([this](std::string_view piece) { output_.write(piece); });
            produce([&](std::string_view piece) { writer.write(piece); });
            writer.finish();
        } catch (const std::bad_alloc&) {
            throw platform::EInOutError(standardOutputFailure(ENOMEM));
        }
    }

  private:
    StandardOutput& output_;
};

}  // namespace cli
