#pragma once
// The tool's clipboard: the text "Clipboard" would copy goes to standard output as console
// text, piece by piece, instead of being held.

#include <string>

#include "cli/ConsoleText.h"
#include "cli/StandardOutput.h"
#include "platform/Clipboard.h"

namespace cli {

class ConsoleClipboard : public platform::ClipboardBackend {
  public:
    explicit ConsoleClipboard(StandardOutput& output) : output_(output) {}

    void setText(const std::string& text) override {
        setTextFrom([&](const platform::TextSink& sink) { sink(text); });
    }
    std::string text() const override { return {}; }
    void setTextFrom(const platform::TextProducer& produce) override {
        ConsoleTextWriter writer([this](std::string_view piece) { output_.write(piece); });
        produce([&](std::string_view piece) { writer.write(piece); });
        writer.finish();
    }

  private:
    StandardOutput& output_;
};

}  // namespace cli
