#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/SideBySide.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace platform {
namespace {

// Runs two jobs side by side, each waiting for the other to have started (run in turn,
// the first would wait in vain); `inFirst` and `inSecond` run at the end of either job.
struct MeetingJobs {
    bool firstSawSecond = false;
    bool secondSawFirst = false;
    void run(const std::function<void()>& inFirst = {},
             const std::function<void()>& inSecond = {}) {
        std::promise<void> firstStarted;
        std::promise<void> secondStarted;
        constexpr auto kPatience = std::chrono::seconds(60);
        runSideBySide(
            [&] {
                firstStarted.set_value();
                firstSawSecond =
                    secondStarted.get_future().wait_for(kPatience) == std::future_status::ready;
                if (inFirst)
                    inFirst();
            },
            [&] {
                secondStarted.set_value();
                secondSawFirst =
                    firstStarted.get_future().wait_for(kPatience) == std::future_status::ready;
                if (inSecond)
                    inSecond();
            });
    }
    bool met() const { return firstSawSecond && secondSawFirst; }
};

TEST(SideBySide, RunsBothJobsAtOnce) {
    for (int round = 0; round < 3; ++round) {
        MeetingJobs jobs;
        jobs.run();
        EXPECT_TRUE(jobs.met()) << "round " << round;
    }
}

// The second job of one call runs on a thread kept for them; a call made while another
// has it (from either of its jobs, or from another thread) still runs its jobs at once.
TEST(SideBySide, RunsJobsAtOnceWhileAnotherCallRuns) {
    MeetingJobs outer;
    MeetingJobs inFirst;
    MeetingJobs inSecond;
    outer.run([&] { inFirst.run(); }, [&] { inSecond.run(); });
    EXPECT_TRUE(outer.met());
    EXPECT_TRUE(inFirst.met());
    EXPECT_TRUE(inSecond.met());

    // Two calls from two threads, each first job waiting for the other call's: both calls
    // are under way at once.
    MeetingJobs one;
    MeetingJobs other;
    std::promise<void> oneStarted;
    std::promise<void> otherStarted;
    bool oneSawOther = false;
    bool otherSawOne = false;
    constexpr auto kPatience = std::chrono::seconds(60);
    std::thread caller([&] {
        one.run([&] {
            oneStarted.set_value();
            oneSawOther =
                otherStarted.get_future().wait_for(kPatience) == std::future_status::ready;
        });
    });
    other.run([&] {
        otherStarted.set_value();
        otherSawOne = oneStarted.get_future().wait_for(kPatience) == std::future_status::ready;
    });
    caller.join();
    EXPECT_TRUE(oneSawOther);
    EXPECT_TRUE(otherSawOne);
    EXPECT_TRUE(one.met());
    EXPECT_TRUE(other.met());
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// A child forked once the kept thread runs has a copy of its state but not the thread: the
// child's calls run their jobs all the same (a stray wait there would hang until the alarm).
TEST(SideBySide, RunsJobsInAForkedChild) {
    MeetingJobs before;
    before.run();
    ASSERT_TRUE(before.met());
    EXPECT_EXIT(
        {
            alarm(60);
            MeetingJobs inChild;
            inChild.run();
            _exit(inChild.met() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif

// The failure that passes on is the one the jobs would give run in turn, and a job that
// did not fail has done its work (the second one even when the first failed).
TEST(SideBySide, PassesOnTheFirstJobsFailureFirst) {
    struct Case {
        bool firstFails;
        bool secondFails;
        const char* expected;  // the failure passed on, or "" for none
    };
    for (const Case& c : {Case{false, false, ""}, Case{true, false, "first"},
                          Case{false, true, "second"}, Case{true, true, "first"}}) {
        bool firstDone = false;
        bool secondDone = false;
        std::string passedOn;
        try {
            runSideBySide(
                [&] {
                    if (c.firstFails)
                        throw std::runtime_error("first");
                    firstDone = true;
                },
                [&] {
                    if (c.secondFails)
                        throw std::runtime_error("second");
                    secondDone = true;
                });
        } catch (const std::runtime_error& failure) {
            passedOn = failure.what();
        }
        EXPECT_EQ(passedOn, c.expected) << c.firstFails << c.secondFails;
        EXPECT_EQ(firstDone, !c.firstFails) << c.firstFails << c.secondFails;
        EXPECT_EQ(secondDone, !c.secondFails) << c.firstFails << c.secondFails;
    }
}

}  // namespace
}  // namespace platform
