#pragma once
// A little-endian byte sink: records are appended field by field (never as struct
// memory) into a buffer that is either kept in memory (tests, the container head) or
// flushed in large pieces to an open file.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "export/detail/cxXLSLittleEndian.h"

namespace platform {
class WritableFile;
}

namespace cx::detail {

class TcxByteStream {
  public:
    TcxByteStream() = default;
    // Writes through to the open `file`; `fileName` names it in errors.
    TcxByteStream(platform::WritableFile& file, std::string fileName);
    TcxByteStream(const TcxByteStream&) = delete;
    TcxByteStream& operator=(const TcxByteStream&) = delete;

    void U8(std::uint8_t v) { *Grow(1) = v; }
    void U16(std::uint16_t v) { PutU16(Grow(2), v); }
    void U32(std::uint32_t v) { PutU32(Grow(4), v); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        PutU64(Grow(8), bits);
    }
    void Bytes(const void* data, std::size_t count) {
        if (count == 0)
            return;
        std::memcpy(Grow(count), data, count);
    }
    // UTF-16 code units, little-endian.
    void Utf16(std::u16string_view text) { PutUtf16(Grow(2 * text.size()), text); }
    void Zeros(std::size_t count) {
        if (count == 0)
            return;
        std::memset(Grow(count), 0, count);
    }

    // Bytes appended so far (written to the file or still buffered).
    std::uint64_t Position() const { return flushed_ + buffer_.size(); }
    // The buffered bytes (all of them when the stream is not tied to a file).
    const std::vector<std::uint8_t>& Buffer() const { return buffer_; }
    // Writes the buffer to the file; EWriteError on failure.
    void Flush();

  private:
    static constexpr std::size_t kFlushSize = 1 << 18;

    std::uint8_t* Grow(std::size_t count) {
        if (file_ != nullptr && buffer_.size() + count > kFlushSize && !buffer_.empty())
            Flush();
        const std::size_t old = buffer_.size();
        buffer_.resize(old + count);
        return buffer_.data() + old;
    }

    platform::WritableFile* file_ = nullptr;
    std::string fileName_;
    std::uint64_t flushed_ = 0;
    std::vector<std::uint8_t> buffer_;
};

// Record framing: the 4-byte header of every BIFF record (type, data length).
inline void WriteRecordHeader(TcxByteStream& out, std::uint16_t type, std::uint16_t length) {
    out.U16(type);
    out.U16(length);
}

constexpr std::size_t kRecordHeaderSize = 4;

}  // namespace cx::detail
