// Drives the Excel workbook provider with random operation sequences: every operation,
// arguments near and beyond the limits, then Finish, all under the sanitizers. Errors the
// provider raises by design (EcxExportData, EListError) are expected; anything else is a
// defect.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "export/cxExport.h"
#include "export/cxXLSExport.h"

namespace {

// Reads the fuzz bytes front to back. Past the end, byte() returns 0, so every helper still
// returns a value while empty() ends the operation loop.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The result lies in 0 to limit - 1, and limit must not be 0. Past the end of the input it is
    // 0.
    int small(int limit) { return byte() % limit; }
    // Mostly small coordinates, sometimes ones at or past the sheet's limits.
    int coordinate() {
        // One byte picks the range: 0 gives -1..-3, 1 gives 255..257, 2 gives 65534..65536, and
        // the other five values give 0..23. For example, a byte of 9 gives 9 % 8 = 1, so the
        // result is 255 plus 0..2.
        switch (byte() % 8) {
            case 0:
                return -1 - small(3);
            case 1:
                return 255 + small(3);
            case 2:
                return 65534 + small(3);
            default:
                return small(24);
        }
    }
    // One byte in eight asks for a span of 300..499; the others ask for 1..6.
    int count() { return byte() % 8 == 0 ? 300 + small(200) : 1 + small(6); }
    std::string text() {
        // A quarter of the texts are 120..369 characters long, the rest 0..19. For each character,
        // one byte decides: when it is not a multiple of 3 a lowercase letter follows, otherwise a
        // raw byte, which may be 0 or above 127.
        const int length = byte() % 4 == 0 ? 120 + small(250) : small(20);
        std::string out;
        for (int i = 0; i < length; ++i)
            out += static_cast<char>(byte() % 3 ? 'a' + small(26) : byte());
        return out;
    }
    std::u16string wideText() {
        const int length = byte() % 4 == 0 ? 100 + small(250) : small(20);
        std::u16string out;
        for (int i = 0; i < length; ++i)
            out += static_cast<char16_t>(byte() | (byte() << 8));
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A folder of its own for the files written, removed when the process ends.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the X's in place, so the pattern string itself becomes the folder's
        // path.
        std::string pattern = (std::filesystem::temp_directory_path() / "xlsfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            abort();
        path_ = pattern;
    }
    // The error_code overload keeps the destructor from throwing when removal fails.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

const std::filesystem::path& tempPath() {
    // The folder is made on the first call and removed when the process exits, so all runs share
    // it.
    static const TempFolder folder;
    return folder.path();
}

cx::TcxExportCellStyle styleFrom(Input& in) {
    cx::TcxExportCellStyle s = cx::DefaultExportStyle();
    s.Checksum = 0;
    s.Alignment = static_cast<std::uint8_t>(in.small(4));
    s.FontFlags = static_cast<std::uint8_t>(in.byte());
    // Colors are a byte times a constant, so for example a byte of 2 gives 0x020406.
    s.TextColor = in.small(4) == 0 ? 0 : in.byte() * 0x010203;
    s.PointSize = in.small(80);
    s.CharacterSet = in.small(2) ? 238 : in.byte();
    for (auto& e : s.Edges) {
        e.Omitted = in.small(2) == 0;
        // Line widths range from -1 to 3, one below and up to three above the smallest zero.
        e.LineWidth = in.small(5) - 1;
        e.LineColor = in.byte() * 0x030201;
    }
    s.FillPattern = static_cast<std::uint8_t>(in.small(3));
    s.FillColor = in.small(4) == 0 ? 0xFFFFFF : in.byte() * 0x050403;
    return s;
}

// Nine of the ten choices give a value kind; the tenth gives Null.
cx::TcxExportValue valueFrom(Input& in) {
    switch (in.small(10)) {
        case 0:
            // Shifting a byte by 20 gives at most 0x0FF00000, which still fits an int32.
            return cx::TcxExportValue::Integer(static_cast<std::int32_t>(in.byte() << 20));
        case 1:
            return cx::TcxExportValue::Double(in.byte() * 1.5 - 100);
        case 2:
            return cx::TcxExportValue::Date(in.byte() - 60.25);
        case 3:
            return cx::TcxExportValue::Currency(std::int64_t{in.byte()} * 12345);
        case 4:
            return cx::TcxExportValue::Boolean(in.byte() & 1);
        case 5:
            return cx::TcxExportValue::String(in.text());
        case 6:
            return cx::TcxExportValue::OleStr(in.wideText());
        case 7:
            return cx::TcxExportValue::Bcd(in.text());
        case 8:
            return cx::TcxExportValue::TimeStamp(
                {1900 + in.byte(), 1 + in.small(12), 1 + in.small(28), in.small(24), 0, 0, 0});
        default:
            return cx::TcxExportValue::Null();
    }
}

// The operations are numbered 0-15 by the input; each group below takes its own numbers.
enum Operation : int {
    kAddBaseStyle = 0,
    kPrepareSheet = 1,
    kAddStyle = 2,
    kApplyStyle = 3,
    kMergeWithStyle = 4,
    kAddMerge = 5,
    kPutText = 6,
    kPutWideText = 7,
    kPutValue = 8,
    kPutNumber = 9,
    kDefineColumnWidth = 10,
    kDefineRowHeight = 11,
    kStyleOfCell = 12,
    kCopyCellStyle = 13,
    kApplyStyleRecord = 14,
    kPutInteger = 15,
    // Must stay one past the last operation, because small(kOperationCount) draws the number. A
    // number left out of the groups in applyOperation falls to PutInteger.
    kOperationCount = 16,
};

void applyStyleOperation(cx::IcxExportProvider& p, Input& in, int operation) {
    switch (operation) {
        case kAddBaseStyle: {
            cx::TcxExportCellStyle s = styleFrom(in);
            p.AddBaseStyle(s);
            break;
        }
        case kAddStyle: {
            cx::TcxExportCellStyle s = styleFrom(in);
            p.AddStyle(s);
            break;
        }
        case kApplyStyle:
            p.ApplyStyle(in.coordinate(), in.coordinate(), in.small(6));
            break;
        case kStyleOfCell:
            p.StyleOfCell(in.coordinate(), in.coordinate());
            break;
        case kCopyCellStyle:
            p.CopyCellStyle(in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate());
            break;
        // Only kApplyStyleRecord reaches this case.
        default: {
            cx::TcxExportCellStyle s = styleFrom(in);
            p.ApplyStyleRecord(in.coordinate(), in.coordinate(), s);
            break;
        }
    }
}

void applyShapeOperation(cx::IcxExportProvider& p, Input& in, int operation) {
    switch (operation) {
        case kPrepareSheet:
            // Sheets of 1..40 by 1..300, with the last argument taken from one bit.
            p.PrepareSheet(1 + in.small(40), 1 + in.small(300), in.byte() & 1);
            break;
        case kMergeWithStyle: {
            // Separate declarators are read in order, so the column byte always comes before the
            // row byte.
            const int c = in.coordinate(), r = in.coordinate();
            p.MergeWithStyle(c, r, in.count(), in.count(), in.small(4));
            break;
        }
        case kAddMerge:
            p.AddMerge(in.coordinate(), in.coordinate(), in.count(), in.count());
            break;
        case kDefineColumnWidth:
            // Widths range from 0 to 65025.
            p.DefineColumnWidth(in.coordinate(), in.byte() * in.byte());
            break;
        default:
            p.DefineRowHeight(in.coordinate(), in.byte() * 40);
            break;
    }
}

void applyCellOperation(cx::IcxExportProvider& p, Input& in, int operation) {
    switch (operation) {
        case kPutText:
            p.PutText(in.coordinate(), in.coordinate(), in.text());
            break;
        case kPutWideText:
            p.PutWideText(in.coordinate(), in.coordinate(), in.wideText());
            break;
        case kPutValue:
            p.PutValue(in.coordinate(), in.coordinate(), valueFrom(in));
            break;
        case kPutNumber:
            p.PutNumber(in.coordinate(), in.coordinate(), in.byte() / 7.0);
            break;
        default:
            p.PutInteger(in.coordinate(), in.coordinate(), in.byte());
            break;
    }
}

void applyOperation(cx::IcxExportProvider& p, Input& in) {
    switch (const int operation = in.small(kOperationCount)) {
        case kAddBaseStyle:
        case kAddStyle:
        case kApplyStyle:
        case kStyleOfCell:
        case kCopyCellStyle:
        case kApplyStyleRecord:
            applyStyleOperation(p, in, operation);
            break;
        case kPrepareSheet:
        case kMergeWithStyle:
        case kAddMerge:
        case kDefineColumnWidth:
        case kDefineRowHeight:
            applyShapeOperation(p, in, operation);
            break;
        default:
            applyCellOperation(p, in, operation);
            break;
    }
}

void drive(cx::IcxExportProvider& p, Input& in) {
    // Each operation reads at least one byte, so the loop always ends. Each operation has its own
    // try, so an error raised by design does not stop the operations after it. Any other exception
    // escapes to the fuzzer as a defect.
    while (!in.empty()) {
        try {
            applyOperation(p, in);
        } catch (const cx::EcxExportData&) {
        } catch (const cx::EListError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The export modules are set up once per process, on the first input.
    static const bool initialized = [] {
        cx::InitXLSExportModule();
        cx::InitExportSupport();
        return true;
    }();
    (void)initialized;
    Input in(data, size);
    const std::filesystem::path file = tempPath() / "fuzz.xls";
    {
        cx::TcxExportProviderRef provider =
            cx::TcxExport::CreateProvider(cx::kExportTypeXLS, file.string());
        drive(*provider, in);
        try {
            // Finish runs even when the input asked for nothing, and its errors raised by design
            // are swallowed too.
            provider->Finish();
        } catch (const cx::EcxExportData&) {
        } catch (const cx::EListError&) {
        }
    }
    // The error_code keeps a missing file, one that Finish never wrote, from raising an error.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}
