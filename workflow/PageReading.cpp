/*
 * Reads a list of page files two at a time and keeps the results in the order given. run decides
 * on each step whether to read a pair side by side or a single file, keep appends each result, and
 * readOne turns one path into a PageRead. The cancel flag and onReading of ReadingControl are
 * consulted before each file is kept. An exception other than a read error ends the loop and is
 * returned in PagesRead::failure.
 */
#include "workflow/PageReading.h"

#include <optional>
#include <utility>

#include "history/SnapshotSet.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"
#include "platform/SideBySide.h"

namespace workflow {

PageReading::PageReading(std::vector<std::filesystem::path> files,
                         std::unordered_set<std::string> listed, SnapshotReader reader,
                         FileNames names)
    : files_(std::move(files)),
      listed_(std::move(listed)),
      reader_(std::move(reader)),
      names_(names) {}

PagesRead PageReading::run(const ReadingControl& control) const {
    PagesRead read;
    const auto cancelled = [&control] { return control.cancel && control.cancel->load(); };
    for (std::size_t i = 0; i < files_.size();) {
        if (cancelled()) {
            read.cancelled = true;
            break;
        }
        if (control.onReading)
            control.onReading(i);
        // Two files at a time, one on each core, unless the reading stops after this one.
        const bool pair = i + 1 < files_.size() && !cancelled();
        std::optional<PageRead> pages[2];
        std::exception_ptr failures[2];
        const auto readInto = [this, &pages, &failures](std::size_t slot, std::size_t index) {
            try {
                pages[slot] = readOne(index);
            } catch (...) {
                failures[slot] = std::current_exception();
            }
        };
        if (pair)
            platform::runSideBySide([&] { readInto(0, i); }, [&] { readInto(1, i + 1); });
        else
            readInto(0, i);
        // A failure of the first file stops the run even when the second file was read; the second
        // result is then dropped.
        if (!keep(read, pages[0], failures[0]))
            break;
        if (pair) {
            // Whoever watches saw only the first file: a stop asked meanwhile comes
            // before the second, read in vain.
            if (cancelled()) {
                read.cancelled = true;
                break;
            }
            if (control.onReading)
                control.onReading(i + 1);
            if (!keep(read, pages[1], failures[1]))
                break;
        }
        // For example, five files are read as (0,1), then (2,3), then 4 alone.
        i += pair ? 2 : 1;
    }
    return read;
}

bool PageReading::keep(PagesRead& read, std::optional<PageRead>& page,
                       const std::exception_ptr& failure) {
    if (failure) {
        read.failure = failure;
        return false;
    }
    if (page)
        read.pages.push_back(std::move(*page));
    return true;
}

PageRead PageReading::readOne(std::size_t index) const {
    const std::filesystem::path& file = files_[index];
    PageRead page;
    page.index = index;
    page.fileName = platform::utf8Of(file);
    // Only typed names are checked. An empty path gives NoFileChosen and a path naming no file
    // gives FileMissing; in both cases the reader is never called.
    if (names_ == FileNames::Checked && (file.empty() || !platform::fileExists(file))) {
        page.fate = PageFate::NameRefused;
        page.check = file.empty() ? NameCheck::NoFileChosen : NameCheck::FileMissing;
        return page;
    }
    // A file whose identity the list already holds is marked and not read a second time.
    if (listed_.contains(history::fileIdentity(file))) {
        page.fate = PageFate::AlreadyListed;
        return page;
    }
    try {
        page.snapshot = reader_(file);
    } catch (const platform::EInOutError& error) {
        page.fate = PageFate::ReadFailed;
        page.error = error.what();
    }
    return page;
}

}  // namespace workflow
