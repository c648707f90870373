/*
 * Builds the BIFF8 shared string table. AddString writes each string's character count, flags byte
 * and UTF-16 characters into blocks of at most kSstBlockLimit bytes: the first block is the SST
 * record, which opens with two counts, and the rest are CONTINUE records. It also keeps a locator
 * (block, offset) for every string. TableSize gives the bytes that WriteTable will emit, so the
 * stream size is known in advance. WriteTable writes the blocks and then EXTSST, which needs the
 * SST's stream position from the caller.
 */
#include <algorithm>

#include "export/detail/cxXLSSharedStrings.h"

namespace cx::detail {
namespace {

constexpr std::uint8_t kUtf16Flags = 0x01;  // UTF-16, no formatting runs, no phonetic data
constexpr std::size_t kSstCountsSize = 8;
constexpr std::size_t kMaxExtSstBuckets = 127;
constexpr std::size_t kExtSstBucketSize = 8;

void putChars(std::vector<std::uint8_t>& data, std::u16string_view text, std::size_t firstByte,
              std::size_t byteCount) {
    // byteCount is always even: a UTF-16 character is never split between records.
    const std::size_t first = firstByte / 2;
    // Byte positions become character positions: firstByte 6 with byteCount 4 appends characters 3
    // and 4.
    AppendUtf16(data, text.substr(first, (firstByte + byteCount) / 2 - first));
}

}  // namespace

TcxExtSstShape ExtSstShape(std::size_t strings) {
    std::size_t perBucket = 8;
    std::size_t buckets = 1;
    // Adds 8 strings per bucket, and one bucket each time while under 127, until the buckets cover
    // all strings; for 20 strings this ends at 16 per bucket and 2 buckets.
    while (strings > perBucket * buckets) {
        perBucket += 8;
        if (buckets < kMaxExtSstBuckets && strings > perBucket * buckets)
            ++buckets;
    }
    // Trims buckets while the last one would start past `strings`.
    while (strings < (buckets - 1) * perBucket)
        --buckets;
    return {static_cast<std::uint16_t>(perBucket), static_cast<std::uint16_t>(buckets)};
}

// Returns a reference that later NewBlock calls can invalidate, because push_back may move the
// blocks.
TcxXLSSharedStringTable::Block& TcxXLSSharedStringTable::NewBlock(std::uint16_t type) {
    blocks_.push_back({type, {}});
    blocks_.back().data.reserve(kSstBlockLimit);
    return blocks_.back();
}

// Both counts at the start of the SST record: references and distinct strings.
void TcxXLSSharedStringTable::PutCounts() {
    const auto count = static_cast<std::uint32_t>(locators_.size());
    std::uint8_t* p = blocks_.front().data.data();
    PutU32(p, count);
    PutU32(p + 4, count);
}

std::uint32_t TcxXLSSharedStringTable::AddString(std::u16string_view text) {
    // Cut to kSstMaxChars so the length fits the 16-bit count written below.
    text = text.substr(0, std::min(text.size(), kSstMaxChars));
    if (blocks_.empty())
        NewBlock(kRecordSst).data.resize(kSstCountsSize, 0);
    // With fewer than 4 bytes left the 3-byte count and flags header could not fit, so a new block
    // starts and the room below cannot underflow.
    if (blocks_.back().data.size() + 4 > kSstBlockLimit)
        NewBlock(kRecordContinue);

    const std::size_t total = 2 * text.size();
    Block* block = &blocks_.back();
    const std::size_t room = kSstBlockLimit - (block->data.size() + 3);
    // A split keeps only whole characters: room 7 gives chunk 6, which is three characters.
    const std::size_t chunk = total < room ? total : room - (room % 2);

    const auto index = static_cast<std::uint32_t>(locators_.size());
    locators_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1),
                         static_cast<std::uint16_t>(block->data.size())});
    AppendU16(block->data, static_cast<std::uint16_t>(text.size()));
    block->data.push_back(kUtf16Flags);
    putChars(block->data, text, 0, chunk);

    // The rest continues in CONTINUE records, each starting with the flags byte again.
    for (std::size_t done = chunk; done < total;) {
        // One byte of each block goes to the flags byte.
        const std::size_t piece = std::min(total - done, kSstBlockLimit - 2);
        block = &NewBlock(kRecordContinue);
        block->data.push_back(kUtf16Flags);
        putChars(block->data, text, done, piece);
        done += piece;
    }
    // Rewritten after every string so block 0 is always current; both counts are equal because
    // every call adds a new entry.
    PutCounts();
    return index;
}

std::uint32_t ExtSstStreamPosition(std::uint32_t sstPosition,
                                   const std::vector<std::uint32_t>& blockStarts,
                                   TcxSstLocator at) {
    // SST start, plus the record start of the string's block, plus that record's header, plus the
    // string's offset within the data.
    return sstPosition + blockStarts[at.Block] + static_cast<std::uint32_t>(kRecordHeaderSize) +
           at.Offset;
}

std::size_t TcxXLSSharedStringTable::TableSize() const {
    if (locators_.empty())
        return 0;
    std::size_t size = 0;
    for (const Block& block : blocks_)
        size += kRecordHeaderSize + block.data.size();
    const TcxExtSstShape shape = ExtSstShape(locators_.size());
    // The EXTSST record is its header, 2 bytes for strings per bucket and 8 per bucket, which must
    // match what WriteTable emits.
    return size + kRecordHeaderSize + 2 + kExtSstBucketSize * shape.Buckets;
}

void TcxXLSSharedStringTable::WriteTable(TcxByteStream& out, std::uint32_t sstPosition) const {
    if (locators_.empty())
        return;
    // Offset of each block's record header from the SST record's start.
    std::vector<std::uint32_t> blockStart(blocks_.size());
    std::uint32_t offset = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        blockStart[b] = offset;
        WriteRecordHeader(out, blocks_[b].type, static_cast<std::uint16_t>(blocks_[b].data.size()));
        out.Bytes(blocks_[b].data.data(), blocks_[b].data.size());
        offset += static_cast<std::uint32_t>(kRecordHeaderSize + blocks_[b].data.size());
    }
    // EXTSST: for every bucket's first string, its stream position and its offset in
    // the record holding it (the record header counted).
    const TcxExtSstShape shape = ExtSstShape(locators_.size());
    WriteRecordHeader(out, kRecordExtSst,
                      static_cast<std::uint16_t>(2 + kExtSstBucketSize * shape.Buckets));
    out.U16(shape.StringsPerBucket);
    for (std::size_t j = 0; j < shape.Buckets; ++j) {
        const TcxSstLocator& at = locators_[j * shape.StringsPerBucket];
        out.U32(ExtSstStreamPosition(sstPosition, blockStart, at));
        // This offset is measured within the holding record, its header included.
        out.U16(static_cast<std::uint16_t>(kRecordHeaderSize + at.Offset));
        out.U16(0);
    }
}

// After this, the next AddString recreates the SST block with zeroed counts.
void TcxXLSSharedStringTable::Clear() {
    blocks_.clear();
    locators_.clear();
}

}  // namespace cx::detail
