#pragma once
// Reading the files of a history's pages apart from the list they go to, so that it can
// run on a thread of its own while the list stays with its owner. The files are read two at
// a time, one on each core, and kept in the order given; a file the list already holds is not read
// again, one that cannot be read is named, and an error of any other kind stops the reading and is
// kept for the caller, which hands it to its command guard.

#include <atomic>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "history/Snapshot.h"
#include "workflow/RunOutcome.h"

namespace workflow {

// Reads one page from its file: history::readSnapshot, unless a test gives another.
using SnapshotReader = std::function<history::Snapshot(const std::filesystem::path&)>;

// Where the names of the files come from.
enum class FileNames {
    Trusted,  // chosen in the open dialog or dropped: they name files
    Checked,  // typed (the tool's arguments): an empty name or one naming no file is
              // reported as "Prikaži promene" reports it, before any reading
};

enum class PageFate { Read, AlreadyListed, NameRefused, ReadFailed };

// One file as the reading left it.
struct PageRead {
    std::size_t index = 0;  // in the files given
    std::string fileName;   // UTF-8
    PageFate fate = PageFate::Read;
    NameCheck check = NameCheck::Passed;        // NameRefused: the check that failed
    std::optional<history::Snapshot> snapshot;  // Read
    std::string error;  // ReadFailed: the reader's text (Windows-1250), naming the file
};

struct PagesRead {
    std::vector<PageRead> pages;  // in the order given, up to where the reading stopped
    bool cancelled = false;
    std::exception_ptr failure;  // the error of another kind that stopped the reading
};

// What a reading asks of whoever runs it, before each file.
struct ReadingControl {
    const std::atomic<bool>* cancel = nullptr;  // true: stop before the next file
    // Told on the reading's thread that the file given at `index` is read next (one read
    // beside the file before is told when that one is done, before it is kept).
    std::function<void(std::size_t index)> onReading;
};

class PageReading {
  public:
    // `listed`: the identities (history::fileIdentity) of the files the list holds.
    PageReading(std::vector<std::filesystem::path> files, std::unordered_set<std::string> listed,
                SnapshotReader reader, FileNames names);

    const std::vector<std::filesystem::path>& files() const { return files_; }

    // Reads the files, two at a time side by side, asking `control` before each one;
    // touches nothing but its own. The reader must allow two calls at once.
    PagesRead run(const ReadingControl& control = {}) const;

  private:
    PageRead readOne(std::size_t index) const;
    // Adds a page read to `read`, or its failure; false when the reading stops there.
    static bool keep(PagesRead& read, std::optional<PageRead>& page,
                     const std::exception_ptr& failure);

    std::vector<std::filesystem::path> files_;
    std::unordered_set<std::string> listed_;
    SnapshotReader reader_;
    FileNames names_;
};

}  // namespace workflow
