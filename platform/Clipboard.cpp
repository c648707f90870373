/*
 * Picks the process-wide clipboard: the backend installed by setClipboardBackend when one is set,
 * otherwise a function-local MemoryClipboard. Any backend that does not override setTextFrom joins
 * the pieces in order and calls setText once.
 */
#include "platform/Clipboard.h"

namespace platform {
namespace {

MemoryClipboard& defaultClipboard() {
    static MemoryClipboard instance;
    return instance;
}

ClipboardBackend*& installedBackend() {
    static ClipboardBackend* backend = nullptr;
    return backend;
}

}  // namespace

void ClipboardBackend::setTextFrom(const TextProducer& produce) {
    std::string text;
    produce([&](std::string_view piece) { text.append(piece); });
    setText(text);
}

ClipboardBackend& clipboard() {
    ClipboardBackend* backend = installedBackend();
    return backend ? *backend : defaultClipboard();
}

void setClipboardBackend(ClipboardBackend* backend) {
    installedBackend() = backend;
}

}  // namespace platform
