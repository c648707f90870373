// generate_history_pages N WEEKS FOLDER: WEEKS register pages of N holders named by their
// dates a week apart (2026-01-05.htm, ...). Weeks 2k and 2k+1 are the old and new page of
// one generated pair; from one pair to the next nearly every holding moves.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/RegisterPageGenerator.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_history_pages N WEEKS FOLDER\n");
        return 2;
    }
    const auto holders = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
    const int weeks = std::atoi(argv[2]);
    const std::filesystem::path folder = argv[3];
    std::filesystem::create_directories(folder);
    auto pageName = [&](int week) {
        // Mondays from 5 January 2026; day numbers past the month's end roll over by hand.
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        int day = 5 + 7 * week;
        int year = 2026;
        while (day > kDays[month]) {
            day -= kDays[month];
            if (++month == 12) {
                month = 0;
                ++year;
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "%04d-%02d-%02d.htm", year, month + 1, day);
        return folder / name;
    };
    std::uintmax_t bytes = 0;
    for (int week = 0; week < weeks; week += 2) {
        const auto oldPage = pageName(week);
        const auto newPage = week + 1 < weeks ? pageName(week + 1) : folder / "unused.htm";
        const auto sizes = bench::writeRegisterPagePair(
            holders, 2026 + static_cast<std::uint64_t>(week), oldPage, newPage);
        bytes += sizes.oldBytes + (week + 1 < weeks ? sizes.newBytes : 0);
    }
    std::filesystem::remove(folder / "unused.htm");
    std::printf("%d pages of %zu holders, %.1f MB\n", weeks, holders,
                static_cast<double>(bytes) / 1e6);
    return 0;
}
