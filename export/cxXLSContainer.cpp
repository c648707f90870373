/*
 * Builds the head of a compound document holding one "Workbook" stream: the 512-byte header, the
 * FAT, a DIFAT when the FAT outgrows the header's 109 slots, and a directory sector, with the
 * stream itself to start at FirstStreamSector. ComputeContainerLayout fixes the sector counts and
 * places, and BuildHead fills a zeroed buffer from that layout. A stream under kMiniStreamCutoff
 * is kept in 64-byte mini sectors inside the root entry's container from sector 3, chained by a
 * mini FAT in sector 2; a larger one is chained in the FAT itself. WriteContainer writes only this
 * head.
 */
#include <cstring>

#include "export/cxExport.h"
#include "export/detail/cxXLSContainer.h"
#include "export/detail/cxXLSLittleEndian.h"

namespace cx::detail {
namespace {

// Rounds the quotient up: 1,000 bytes over 512-byte sectors gives 2.
constexpr std::uint32_t ceilDiv(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint32_t>((a + b - 1) / b);
}

// Each DIFAT sector lists 127 FAT locations plus a link to the next, so 110 FAT sectors need one.
std::uint32_t difatSectorsFor(std::uint32_t fatSectors) {
    return fatSectors > kHeaderDifatEntries
               ? ceilDiv(fatSectors - kHeaderDifatEntries, kEntriesPerFatSector - 1)
               : 0;
}

// A sector-sized (or header-sized) table of 32-bit entries inside the head buffer.
class HeadBuffer {
  public:
    explicit HeadBuffer(std::size_t size) : bytes_(size, 0) {}
    void put16(std::size_t at, std::uint16_t v) { PutU16(&bytes_[at], v); }
    // Takes a 64-bit value so that unsigned sector numbers and negative marks both fit; only the
    // low 32 bits are stored.
    void put32(std::size_t at, std::int64_t v) {
        PutU32(&bytes_[at], static_cast<std::uint32_t>(v));
    }
    // Fills the 32-bit entries of a sector with `v`.
    void fillSector(std::uint32_t sector, std::int32_t v) {
        for (std::size_t e = 0; e < kEntriesPerFatSector; ++e)
            put32(entry(sector, e), v);
    }
    // Sector s begins at kSectorSize times (s + 1) because the header fills the first 512 bytes,
    // so sector 0 starts at byte 512.
    static std::size_t entry(std::uint32_t sector, std::size_t index) {
        return kSectorSize * (sector + 1) + 4 * index;
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// The file header: format identity, table counts and the first 109 FAT locations.
void putHeader(HeadBuffer& h, const TcxContainerLayout& l) {
    static constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(h.bytes().data(), kSignature, sizeof kSignature);
    h.put16(24, 0x003E);  // minor version
    h.put16(26, 3);       // major version: 512-byte sectors
    h.put16(28, 0xFFFE);  // byte order: little-endian
    h.put16(30, 9);       // sector size 2^9
    h.put16(32, 6);       // mini sector size 2^6
    h.put32(40, 0);       // directory sectors (0 in version 3)
    h.put32(44, l.FatSectors);
    h.put32(48, 1);  // first directory sector
    h.put32(52, 0);  // transaction number
    h.put32(56, kMiniStreamCutoff);
    if (l.SmallStream) {
        h.put32(60, 2);  // first mini FAT sector
        h.put32(64, 1);  // mini FAT sectors
    } else {
        h.put32(60, kEndOfChain);
        h.put32(64, 0);
    }
    // Without a DIFAT the chain field holds kEndOfChain; with one it starts at sector 111.
    h.put32(68, l.DifatSectors > 0 ? DifatSectorLocation(0) : kEndOfChain);
    h.put32(72, l.DifatSectors);
    for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i) {
        h.put32(76 + 4 * i, i < l.FatSectors ? FatSectorLocation(i) : kFreeSector);
    }
}

// One 128-byte directory entry.
void putDirectoryEntry(HeadBuffer& h, std::size_t at, std::u16string_view name, std::uint8_t type,
                       std::uint8_t color, std::int32_t child, std::int64_t start,
                       std::uint32_t size) {
    // The UTF-16 name is written without its terminator, which the zeroed buffer supplies; the
    // length field counts the terminator, so "Workbook" gives 18.
    for (std::size_t i = 0; i < name.size(); ++i)
        h.put16(at + 2 * i, name[i]);
    h.put16(at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
    h.bytes()[at + 66] = type;
    h.bytes()[at + 67] = color;
    h.put32(at + 68, kFreeSector);  // left sibling: none
    h.put32(at + 72, kFreeSector);  // right sibling: none
    h.put32(at + 76, child);
    h.put32(at + 116, start);
    h.put32(at + 120, size);
}

// The directory: root entry, "Workbook", and two unused entries.
void putDirectory(HeadBuffer& h, const TcxContainerLayout& l) {
    const std::size_t base = HeadBuffer::entry(1, 0);
    // The root points to its only child at entry 1 and, in the small layout, owns the mini
    // stream's container at sector 3, sized in whole sectors.
    putDirectoryEntry(
        h, base, u"Root Entry", 5, 0, 1, l.SmallStream ? 3 : kEndOfChain,
        l.SmallStream ? l.StreamSectors * static_cast<std::uint32_t>(kSectorSize) : 0);
    // The Workbook starts at mini sector 0 in the small layout, otherwise at FirstStreamSector,
    // and carries its exact byte size either way.
    putDirectoryEntry(h, base + 128, u"Workbook", 2, 1, kFreeSector,
                      l.SmallStream ? 0 : l.FirstStreamSector, l.StreamSize);
    for (std::size_t unused = 2; unused < 4; ++unused) {
        const std::size_t at = base + 128 * unused;
        // Unused entries keep their zeroed name and type; only their three links are set to
        // kFreeSector.
        h.put32(at + 68, kFreeSector);
        h.put32(at + 72, kFreeSector);
        h.put32(at + 76, kFreeSector);
    }
}

// A chain of `count` entries from `first` in a table, each pointing to the next.
// With `spanTables` the entries run on through the FAT sectors in their order.
void putChain(HeadBuffer& h, std::uint32_t tableSector, std::uint32_t first, std::uint32_t count,
              bool spanTables = false) {
    // For 2 entries from 3, entry 3 holds 4 and entry 4 holds kEndOfChain; when spanning tables,
    // entry 130 lands in the table of FAT sector 1 (sector 2) at index 2.
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t entry = first + k;
        std::uint32_t sector = tableSector;
        std::size_t index = entry;
        if (spanTables) {
            sector = FatSectorLocation(static_cast<std::uint32_t>(entry / kEntriesPerFatSector));
            index = entry % kEntriesPerFatSector;
        }
        h.put32(HeadBuffer::entry(sector, index), k + 1 < count ? entry + 1 : kEndOfChain);
    }
}

void putSmallLayout(HeadBuffer& h, const TcxContainerLayout& l) {
    // Sector 0 is the only FAT: itself, the directory, the mini FAT, then the container chain; a
    // 1,000-byte stream in this layout takes sectors 3 and 4, plus 16 mini FAT entries (1,000 / 64
    // rounded up).
    h.fillSector(0, kFreeSector);
    h.put32(HeadBuffer::entry(0, 0), kFatSectorMark);
    h.put32(HeadBuffer::entry(0, 1), kEndOfChain);  // directory
    h.put32(HeadBuffer::entry(0, 2), kEndOfChain);  // mini FAT
    putChain(h, 0, 3, l.StreamSectors);             // the mini stream's container
    h.fillSector(2, kFreeSector);
    putChain(h, 2, 0, ceilDiv(l.StreamSize, kMiniSectorSize));
}

void putLargeLayout(HeadBuffer& h, const TcxContainerLayout& l) {
    for (std::uint32_t k = 0; k < l.FatSectors; ++k)
        h.fillSector(FatSectorLocation(k), kFreeSector);
    // Sector s is described in FAT sector s / 128 at index s % 128.
    auto setFat = [&h](std::uint32_t sector, std::int64_t value) {
        h.put32(HeadBuffer::entry(
                    FatSectorLocation(static_cast<std::uint32_t>(sector / kEntriesPerFatSector)),
                    sector % kEntriesPerFatSector),
                value);
    };
    for (std::uint32_t k = 0; k < l.FatSectors; ++k)
        setFat(FatSectorLocation(k), kFatSectorMark);
    setFat(1, kEndOfChain);  // directory
    for (std::uint32_t j = 0; j < l.DifatSectors; ++j) {
        const std::uint32_t sector = DifatSectorLocation(j);
        setFat(sector, kDifatSectorMark);
        h.fillSector(sector, kFreeSector);
        // DIFAT sector j lists the locations of FAT sectors 109 + 127j onward in its first 127
        // entries, leaves past the last FAT free, and links the next DIFAT sector in its final
        // entry.
        for (std::uint32_t e = 0; e + 1 < kEntriesPerFatSector; ++e) {
            const std::uint32_t fat = static_cast<std::uint32_t>(kHeaderDifatEntries) +
                                      j * static_cast<std::uint32_t>(kEntriesPerFatSector - 1) + e;
            if (fat < l.FatSectors)
                h.put32(HeadBuffer::entry(sector, e), FatSectorLocation(fat));
        }
        h.put32(HeadBuffer::entry(sector, kEntriesPerFatSector - 1),
                j + 1 < l.DifatSectors ? DifatSectorLocation(j + 1) : kEndOfChain);
    }
    putChain(h, 0, l.FirstStreamSector, l.StreamSectors, true);
}

}  // namespace

std::uint32_t FatSectorLocation(std::uint32_t k) {
    if (k == 0)
        return 0;
    if (k <= kHeaderDifatEntries)
        return k + 1;
    // After FAT sector 109: sectors 112, 113, ..., skipping a DIFAT sector every 128.
    const std::uint32_t beyond = k - static_cast<std::uint32_t>(kHeaderDifatEntries) - 1;
    const std::uint32_t perRun = static_cast<std::uint32_t>(kEntriesPerFatSector - 1);
    return DifatSectorLocation(beyond / perRun) + 1 + beyond % perRun;
}

std::uint32_t DifatSectorLocation(std::uint32_t j) {
    return 111 + static_cast<std::uint32_t>(kEntriesPerFatSector) * j;
}

TcxContainerLayout ComputeContainerLayout(std::uint32_t streamSize) {
    TcxContainerLayout l{};
    l.StreamSize = streamSize;
    l.StreamSectors = ceilDiv(streamSize, kSectorSize);
    l.SmallStream = streamSize < kMiniStreamCutoff;
    if (l.SmallStream) {
        l.FatSectors = 1;
        l.DifatSectors = 0;
        l.FirstStreamSector = 3;
        // The header plus the FAT, directory and mini FAT sectors.
        l.HeadSize = 4 * kSectorSize;
    } else {
        // Taking this branch, a 100,000-byte stream needs 196 sectors and 2 FAT sectors (256
        // entries cover 199), so it starts at sector 3 after a 2,048-byte head and ends with 352
        // padding bytes.
        l.FatSectors = ceilDiv(l.StreamSectors + 3, kEntriesPerFatSector - 1);
        l.DifatSectors = difatSectorsFor(l.FatSectors);
        // The FAT must cover its own sectors, the DIFAT, the directory and the stream.
        while (kEntriesPerFatSector * l.FatSectors <
               std::uint64_t{l.FatSectors} + l.DifatSectors + 1 + l.StreamSectors) {
            ++l.FatSectors;
            l.DifatSectors = difatSectorsFor(l.FatSectors);
        }
        l.FirstStreamSector = l.FatSectors + l.DifatSectors + 1;
        l.HeadSize = (l.FatSectors + l.DifatSectors + 2) * kSectorSize;
    }
    l.PaddingSize = l.StreamSectors * kSectorSize - streamSize;
    return l;
}

std::vector<std::uint8_t> TcxXLSWorkBookWriter::BuildHead(std::uint32_t streamSize) {
    const TcxContainerLayout l = ComputeContainerLayout(streamSize);
    HeadBuffer h(l.HeadSize);
    putHeader(h, l);
    if (l.SmallStream) {
        putSmallLayout(h, l);
    } else {
        putLargeLayout(h, l);
    }
    putDirectory(h, l);
    return std::move(h.bytes());
}

void TcxXLSWorkBookWriter::WriteContainer(std::uint32_t streamSize, TcxByteStream* stream) {
    // An empty stream or a missing output raises the write error before anything is written.
    if (streamSize == 0 || stream == nullptr) {
        throw EcxExportData(MessageLookup(TcxExportMessage::ErrorWriteXLSFile));
    }
    const std::vector<std::uint8_t> head = BuildHead(streamSize);
    stream->Bytes(head.data(), head.size());
}

}  // namespace cx::detail
