/*
 * Gathers a history's pages into a SnapshotSet. Files go through reading(), which hands the
 * PageReading the identities of the pages already listed so it can mark repeats; the PagesRead it
 * gives back is folded in by take(). addPage takes a page's bytes directly and guards against
 * repeats by name in pageNames_. Every adding clears the set's notices before and after, so each
 * AddedPages carries only that adding's notices.
 */
#include "workflow/HistoryPageList.h"

#include <utility>

#include "platform/PathText.h"
#include "workflow/Messages.h"

namespace workflow {

// The problems come first and then the notices; the last newline is dropped, so one entry has no
// newline at all.
std::string AddedPages::text() const {
    std::string text;
    for (const PageProblem& problem : problems)
        text += problem.text + '\n';
    for (const std::string& notice : notices)
        text += notice + '\n';
    if (!text.empty())
        text.pop_back();
    return text;
}

namespace {

// Marks what a page left out by its table tells the tool's exit status.
void noteLeftOut(history::AddOutcome outcome, AddedPages& added) {
    if (outcome == history::AddOutcome::NoShareholderTable)
        added.pageWithoutTable = true;
    if (outcome == history::AddOutcome::TableNotReadWhole)
        added.pageNotReadWhole = true;
}

}  // namespace

HistoryPageList::HistoryPageList(SnapshotReader reader) : reader_(std::move(reader)) {}

PageReading HistoryPageList::reading(std::vector<std::filesystem::path> files,
                                     FileNames names) const {
    std::unordered_set<std::string> listed;
    // Each listed page's identity comes from its stored UTF-8 file name, in the same form the
    // reading checks new files against.
    for (const history::Snapshot& snapshot : set_.snapshots())
        listed.insert(history::fileIdentity(platform::pathOfUtf8(snapshot.fileName)));
    // The reading gets its own copies of the identities and of the reader, so it can run elsewhere
    // while the list changes.
    return PageReading(std::move(files), std::move(listed), reader_, names);
}

AddedPages HistoryPageList::take(PagesRead read) {
    AddedPages added;
    added.cancelled = read.cancelled;
    added.failure = read.failure;
    // Notices left from earlier work would otherwise be reported with this adding.
    set_.clearNotices();
    try {
        for (PageRead& page : read.pages) {
            switch (page.fate) {
                case PageFate::NameRefused:
                    // A refused name reports NoFileChosen as its own text; every other check
                    // reports the file as missing.
                    added.problems.push_back({page.index, page.check,
                                              page.check == NameCheck::NoFileChosen
                                                  ? messages::kNoFileChosen
                                                  : messages::kFileMissing});
                    break;
                case PageFate::ReadFailed:
                    added.problems.push_back(
                        {page.index, NameCheck::Passed, std::move(page.error)});
                    break;
                case PageFate::AlreadyListed:
                    // Not read again; the set records the repeat as a notice.
                    set_.noteSameFileTwice(page.fileName);
                    break;
                case PageFate::Read:
                    // A file given twice among these is read twice and left out here.
                    noteLeftOut(set_.add(std::move(*page.snapshot)), added);
                    break;
            }
        }
    } catch (...) {
        // The memory running out while taking stops the adding as a reading's failure does.
        added.failure = std::current_exception();
    }
    added.notices = set_.notices();
    set_.clearNotices();
    return added;
}

AddedPages HistoryPageList::addFiles(std::vector<std::filesystem::path> files, FileNames names) {
    return take(reading(std::move(files), names).run());
}

AddedPages HistoryPageList::addPage(const std::string& fileName, std::string_view bytes,
                                    history::CalendarDate fallbackDate) {
    set_.clearNotices();
    AddedPages added;
    // A name already taken is not read again; the set only notes the repeat.
    if (pageNames_.contains(fileName)) {
        set_.noteSameFileTwice(fileName);
    } else {
        const history::AddOutcome outcome =
            set_.add(history::snapshotFromBytes(fileName, bytes, fallbackDate));
        // A name is kept only when its page was added, so a page that was left out can be given
        // again under the same name.
        if (outcome == history::AddOutcome::Added)
            pageNames_.insert(fileName);
        noteLeftOut(outcome, added);
    }
    added.notices = set_.notices();
    set_.clearNotices();
    return added;
}

void HistoryPageList::remove(std::size_t index) {
    // at() throws on a bad index before anything changes. The erase does nothing for a page that
    // came from a file.
    pageNames_.erase(set_.snapshots().at(index).fileName);
    set_.remove(index);
}

}  // namespace workflow
