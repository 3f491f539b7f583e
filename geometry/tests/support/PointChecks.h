// Test support: comparisons of points coordinate by coordinate, so that a failure
// shows which coordinate is off and by how much.
#pragma once

#include "geometry/Point2D.h"

#include <gtest/gtest.h>

namespace VynSystem::TestSupport {

inline void expectPointNear(const GeoPoint2D& actual, double x, double y, double tolerance)
{
    EXPECT_NEAR(actual.x(), x, tolerance);
    EXPECT_NEAR(actual.y(), y, tolerance);
}

inline void expectPointNear(const GeoPoint2D& actual, const GeoPoint2D& expected, double tolerance)
{
    expectPointNear(actual, expected.x(), expected.y(), tolerance);
}

} // namespace VynSystem::TestSupport
