// bench_history PAGE...: times reading the pages (two at a time, as the program reads
// them), building the history with its events, filling the two history tables and the
// ownership structure of every page, and prints the times and the process's peak memory,
// beside what `cat PAGE... > /dev/null` takes (best of three) as a measure of the machine.
// Each phase is given in time on the clock and in processor time: on a shared machine the
// latter says more.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "history/HistoryGrids.h"
#include "history/SnapshotSet.h"
#include "history/StructureGrid.h"
#include "platform/SideBySide.h"

namespace {

struct Stamp {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double processor = 0;
    double peakMegabytes = 0;

    Stamp() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        processor = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
};

void printPhase(const char* name, const Stamp& from, const Stamp& to) {
    std::printf("  %-14s %7.3f s (processor %7.3f s)  peak memory so far %7.1f MB\n", name,
                std::chrono::duration<double>(to.wall - from.wall).count(),
                to.processor - from.processor, to.peakMegabytes);
}

// The best of three runs of `cat` over the pages, in seconds on the clock; 0 when cat fails.
double catSeconds(int argc, char** argv) {
    std::string command = "cat";
    for (int i = 1; i < argc; ++i) {
        command += " '";
        for (const char* c = argv[i]; *c; ++c)
            command += *c == '\'' ? std::string("'\\''") : std::string(1, *c);
        command += "'";
    }
    command += " > /dev/null";
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)  // NOLINT(cert-env33-c, concurrency-mt-unsafe)
            return 0;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_history PAGE PAGE...\n");
        return 2;
    }
    const double cat = catSeconds(argc, argv);
    const Stamp start;
    history::SnapshotSet set;
    std::uintmax_t bytes = 0;
    for (int i = 1; i < argc; i += 2) {
        history::Snapshot pair[2];
        const bool two = i + 1 < argc;
        platform::runSideBySide([&] { pair[0] = history::readSnapshot(argv[i]); },
                                [&] {
                                    if (two)
                                        pair[1] = history::readSnapshot(argv[i + 1]);
                                });
        for (int k = 0; k < (two ? 2 : 1); ++k) {
            bytes += pair[k].byteCount;
            set.add(std::move(pair[k]));
        }
    }
    const std::vector<history::Snapshot>& snapshots = set.snapshots();
    const Stamp read;
    const history::History built = history::buildHistory(snapshots);
    const Stamp tracks;
    const history::HistoryGrids grids(built);
    const Stamp tables;
    const std::vector<history::PageStructure> structure =
        history::structureOf(snapshots, history::HolderKinds());
    const Stamp structured;

    size_t entries = 0;
    for (const auto& snapshot : snapshots)
        entries += snapshot.entries.size();
    std::printf("%zu pages, %zu entries, %.1f MB: %zu tracks, %zu events\n", snapshots.size(),
                entries, static_cast<double>(bytes) / 1e6, built.tracks.size(),
                built.events.size());
    printPhase("read", start, read);
    printPhase("tracks+events", read, tracks);
    printPhase("grid tables", tracks, tables);
    printPhase("all", start, tables);
    const double all = std::chrono::duration<double>(tables.wall - start.wall).count();
    std::printf("  %-14s %7.3f s (best of three; all = %.1f times cat)\n", "cat > /dev/null", cat,
                cat > 0 ? all / cat : 0.0);
    // Not part of "all": the structure is its own command.
    printPhase("structure", tables, structured);
    std::printf(
        "  structure of %zu pages: %.1f %% of the reading's processor time\n", structure.size(),
        100.0 * (structured.processor - tables.processor) / (read.processor - start.processor));
    return 0;
}
