// The start-up registry: order by priority, one run per callback, stage bookkeeping,
// late registrations and failing callbacks.
#include "core/VynInit.h"
#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <stdexcept>
#include <vector>

using namespace VynSystem;

namespace {

struct Recorder {
    std::vector<int> runs;
    boost::function<void()> record(int tag)
    {
        return [this, tag] { runs.push_back(tag); };
    }
};

} // namespace

TEST(VynInit, StageRunsItsQueueByPriorityThenRegistrationOrder)
{
    VynInit registry;
    Recorder recorder;
    // Tags name the registration: 1..4 with priorities 5, -2, 5, 0.
    registry.registerRunOnce(recorder.record(1), 1, 5);
    registry.registerRunOnce(recorder.record(2), 1, -2);
    registry.registerRunOnce(recorder.record(3), 1, 5);
    registry.registerRunOnce(recorder.record(4), 1, 0);
    registry.nextStage();
    EXPECT_TRUE(recorder.runs.empty());
    registry.nextStage();
    EXPECT_EQ(recorder.runs, (std::vector<int>{2, 4, 1, 3}));
    for (int i = 0; i < 4; ++i)
        registry.nextStage();
    EXPECT_EQ(recorder.runs.size(), 4u) << "a callback ran twice";
}

TEST(VynInit, CurrentStageIsCappedAndHasDoneMeansLeft)
{
    VynInit registry;
    EXPECT_EQ(registry.currentStage(), -1);
    EXPECT_FALSE(registry.hasDone(0));
    const struct {
        int expectedStage;
        bool stageZeroDone;
    } steps[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {4, true}};
    for (const auto& step : steps) {
        registry.nextStage();
        EXPECT_EQ(registry.currentStage(), step.expectedStage);
        EXPECT_EQ(registry.hasDone(0), step.stageZeroDone);
    }
}

TEST(VynInit, LateRegistrationRunsAtOnceOnlyForALeftStage)
{
    const struct {
        int stagesEntered;
        int stage;
        bool runsAtOnce;
        bool runsLater;
    } cases[] = {
        {0, 0, false, true},  // queued before anything ran
        {1, 0, false, false}, // stage 0's pass is over: queued, never run
        {2, 0, true, false},  // stage 0 was left: runs now
        {1, 3, false, true},  // a later stage waits
        {5, 3, true, false},  // all stages left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "entered " << c.stagesEntered << ", stage " << c.stage);
        VynInit registry;
        for (int i = 0; i < c.stagesEntered; ++i)
            registry.nextStage();
        int runs = 0;
        registry.registerRunOnce([&runs] { ++runs; }, c.stage, 0);
        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
        for (int i = c.stagesEntered; i < 6; ++i)
            registry.nextStage();
        EXPECT_EQ(runs, (c.runsAtOnce || c.runsLater) ? 1 : 0);
    }
}

TEST(VynInit, CallbackQueuingForItsOwnStageRunsInTheSamePass)
{
    VynInit registry;
    Recorder recorder;
    registry.registerRunOnce(
        [&] {
            recorder.runs.push_back(1);
            registry.registerRunOnce(recorder.record(2), 2, -10);
            registry.registerRunOnce(recorder.record(3), 1, 0); // stage left: nested run
            registry.registerRunOnce(recorder.record(4), 3, 0); // waits
        },
        2, 0);
    registry.registerRunOnce(recorder.record(5), 2, 7);
    for (int i = 0; i < 3; ++i)
        registry.nextStage();
    EXPECT_EQ(recorder.runs, (std::vector<int>{1, 3, 2, 5}));
    registry.nextStage();
    EXPECT_EQ(recorder.runs, (std::vector<int>{1, 3, 2, 5, 4}));
}

TEST(VynInit, FailingCallbackIsDroppedAndTheRestStaysQueued)
{
    VynInit registry;
    Recorder recorder;
    registry.registerRunOnce([] { throw std::runtime_error("broken"); }, 0, 0);
    registry.registerRunOnce(recorder.record(1), 0, 1);
    EXPECT_THROW(registry.nextStage(), std::runtime_error);
    EXPECT_EQ(registry.currentStage(), 0);
    EXPECT_TRUE(recorder.runs.empty());
    // The stage's pass is over: the survivor stays queued and is never run.
    registry.nextStage();
    EXPECT_TRUE(recorder.runs.empty());
}

TEST(VynInit, EmptyCallbackFailsWhenRun)
{
    VynInit registry;
    registry.nextStage();
    registry.nextStage();
    EXPECT_THROW(registry.registerRunOnce(boost::function<void()>(), 0, 0), boost::bad_function_call);
    registry.registerRunOnce(boost::function<void()>(), 2, 0);
    EXPECT_THROW(registry.nextStage(), boost::bad_function_call);
}

TEST(VynInit, StageWithoutQueueIsRefused)
{
    for (int stage : {-1, 4, 100}) {
        SCOPED_TRACE(stage);
        VynInit registry;
        int runs = 0;
        EXPECT_THROW(registry.registerRunOnce([&runs] { ++runs; }, stage, 0), AssertionError);
        for (int i = 0; i < 5; ++i)
            registry.nextStage();
        EXPECT_EQ(runs, 0);
    }
}

TEST(VynInit, InstanceIsOneRegistry)
{
    EXPECT_EQ(&VynInit::instance(), &VynInit::instance());
}
