// The rulers' tick step rule: steps of 1, 2 and 5 times a power of ten, and the first
// tick on either side of the start for the two ruler directions.
#include "gui/DocRuler.h"

#include <gtest/gtest.h>

using VynSystem::DocRuler;

TEST(RulerTicks, StepIsTheNextRoundValueAboveTheMinimum)
{
    struct Case {
        double minimumStep;
        double step;
        int subdivision;
        int decimals;
    } const cases[] = {
        {0.3, 0.5, 5, 1},
        {3, 5, 5, 0},
        {12, 20, 2, 0},
        {0.01, 0.01, 2, 2},
        // The logarithm is taken of at least 0.001, the product of the minimum itself.
        {0.0004, 0.002, 2, 3},
        // A tenth held in single precision puts 10 * 0.1f just above 1, 2 and 5.
        {10, 20, 2, 0},
        {20, 50, 5, 0},
        {50, 100, 2, 0},
    };
    for (const Case& c : cases) {
        const VynSystem::RulerTicks ticks = DocRuler::ticks(0.0, c.minimumStep, false);
        EXPECT_NEAR(ticks.step, c.step, 1e-12) << c.minimumStep;
        EXPECT_EQ(ticks.subdivision, c.subdivision) << c.minimumStep;
        EXPECT_EQ(ticks.decimals, c.decimals) << c.minimumStep;
    }
}

TEST(RulerTicks, FirstValueLiesBeforeTheStartAlongTheRuler)
{
    struct Case {
        double start;
        bool upwards;
        double first;
    } const cases[] = {
        {3.7, false, 3}, {-3.7, false, -4}, {3.7, true, 4}, {-3.7, true, -3}, {0.0, false, -1}, {0.0, true, 0},
    };
    for (const Case& c : cases) {
        // A minimum of 0.8 units gives the step 1.
        const VynSystem::RulerTicks ticks = DocRuler::ticks(c.start, 0.8, c.upwards);
        ASSERT_DOUBLE_EQ(ticks.step, 1.0);
        EXPECT_DOUBLE_EQ(ticks.firstValue, c.first) << c.start << (c.upwards ? " up" : " across");
    }
}
