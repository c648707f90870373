#include "workflow/PageReading.h"

#include <utility>

#include "history/SnapshotSet.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"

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
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (control.cancel && control.cancel->load()) {
            read.cancelled = true;
            break;
        }
        if (control.onReading)
            control.onReading(i);
        try {
            read.pages.push_back(readOne(i));
        } catch (...) {
            read.failure = std::current_exception();
            break;
        }
    }
    return read;
}

PageRead PageReading::readOne(std::size_t index) const {
    const std::filesystem::path& file = files_[index];
    PageRead page;
    page.index = index;
    page.fileName = platform::utf8Of(file);
    if (names_ == FileNames::Checked && (file.empty() || !platform::fileExists(file))) {
        page.fate = PageFate::NameRefused;
        page.check = file.empty() ? NameCheck::NoFileChosen : NameCheck::FileMissing;
        return page;
    }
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
