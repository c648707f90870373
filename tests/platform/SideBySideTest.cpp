#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>

#include "platform/SideBySide.h"

namespace platform {
namespace {

// Each job waits for the other to have started: run in turn, the first would wait in vain.
TEST(SideBySide, RunsBothJobsAtOnce) {
    std::promise<void> firstStarted;
    std::promise<void> secondStarted;
    bool firstSawSecond = false;
    bool secondSawFirst = false;
    constexpr auto kPatience = std::chrono::seconds(60);
    runSideBySide(
        [&] {
            firstStarted.set_value();
            firstSawSecond =
                secondStarted.get_future().wait_for(kPatience) == std::future_status::ready;
        },
        [&] {
            secondStarted.set_value();
            secondSawFirst =
                firstStarted.get_future().wait_for(kPatience) == std::future_status::ready;
        });
    EXPECT_TRUE(firstSawSecond);
    EXPECT_TRUE(secondSawFirst);
}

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
