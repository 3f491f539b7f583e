// Tests of the end-point segment intersections: intersectionSegment,
// intersectionsSegment and their core, against an exact integer classifier on
// random segments and at the thresholds of their tolerances.
#include "geometry/Geom_Intersection.h"

#include "core/VynErrors.h"

#include "support/ExactSegments.h"
#include "support/PointChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

const GeoPoint2D kUntouched(-99, -99);

std::string describe(const SegmentPair& p)
{
    auto text = [](const IntPoint& q) { return "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")"; };
    return text(p.A) + "-" + text(p.B) + " / " + text(p.C) + "-" + text(p.D);
}

} // namespace

TEST(SegmentIntersectionTest, StrictAnswersAgreeWithExactClassifier)
{
    int seen[3] = {0, 0, 0};
    for (const SegmentPair& p : randomPairs(6000, 7u, IntPoint{2, 0})) {
        SCOPED_TRACE(describe(p));
        const ExactAnswer exact = classify(p.A, p.B, p.C, p.D);
        ++seen[exact.kind];
        GeoPoint2D point = kUntouched;
        ASSERT_EQ(intersectionSegment(p.A.geo(), p.B.geo(), p.C.geo(), p.D.geo(), &point), exact.kind);
        if (exact.kind == eOnePoint)
            expectPointNear(point, exact.x, exact.y, 1e-9);
        else
            EXPECT_EQ(point.x(), kUntouched.x());
    }
    EXPECT_GT(seen[eNoIntersection], 500);
    EXPECT_GT(seen[eOnePoint], 500);
    EXPECT_GT(seen[eCoincident], 50);
}

TEST(SegmentIntersectionTest, ParametersAgreeWithExactClassifier)
{
    for (const SegmentPair& p : randomPairs(6000, 99u, IntPoint{2, 0})) {
        SCOPED_TRACE(describe(p));
        const GeoPoint2D A = p.A.geo(), B = p.B.geo(), C = p.C.geo(), D = p.D.geo();
        const ExactAnswer exact = classify(p.A, p.B, p.C, p.D);
        GeoPoint2D P = kUntouched, Q = kUntouched;
        double sP = -9, sQ = -9, tP = -9, tQ = -9;
        ASSERT_EQ(intersectionsSegment(A, B, C, D, &P, &Q, &sP, &sQ, &tP, &tQ), exact.kind);
        // Parameters must place each reported point on both segments.
        auto onAB = [&](double s) { return A + s * (B - A); };
        auto onCD = [&](double t) { return C + t * (D - C); };
        if (exact.kind == eOnePoint) {
            expectPointNear(P, exact.x, exact.y, 1e-9);
            if (!(p.A == p.B)) {
                expectPointNear(onAB(sP), exact.x, exact.y, 1e-9);
                EXPECT_TRUE(sP >= 0 && sP <= 1) << sP;
            }
            if (!(p.C == p.D)) {
                expectPointNear(onCD(tP), exact.x, exact.y, 1e-9);
                EXPECT_TRUE(tP >= 0 && tP <= 1) << tP;
            }
            EXPECT_EQ(Q.x(), kUntouched.x());
        } else if (exact.kind == eCoincident) {
            const GeoPoint2D lo = std::min(P, Q), hi = std::max(P, Q);
            expectPointNear(lo, double(exact.lo.x), double(exact.lo.y), 1e-9);
            expectPointNear(hi, double(exact.hi.x), double(exact.hi.y), 1e-9);
            expectPointNear(onAB(sP), P.x(), P.y(), 1e-9);
            expectPointNear(onAB(sQ), Q.x(), Q.y(), 1e-9);
            expectPointNear(onCD(tP), P.x(), P.y(), 1e-9);
            expectPointNear(onCD(tQ), Q.x(), Q.y(), 1e-9);
            // P comes from C's end, Q from D's: along CD, P is first.
            EXPECT_LT(tP, tQ);
        } else {
            EXPECT_EQ(Q.x(), kUntouched.x());
        }
    }
}

TEST(SegmentIntersectionTest, EdgeCaseTable)
{
    struct Case {
        const char* name;
        GeoPoint2D A, B, C, D;
        TypeIntersection strict, withParameters;
        GeoPoint2D P;
        double sP, tP;
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, eOnePoint, eOnePoint, {1, 1}, 0.5, 0.5},
        {"touching at an end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, eOnePoint, eOnePoint, {1, 0}, 1, 0},
        {"collinear, end to start", {0, 0}, {1, 1}, {1, 1}, {2, 2}, eOnePoint, eOnePoint, {1, 1}, 1, 0},
        // Reversed segments touch at the same point; the parameters follow the ends.
        {"collinear, reversed", {1, 1}, {0, 0}, {2, 2}, {1, 1}, eOnePoint, eOnePoint, {1, 1}, 0, 1},
        // The supporting lines cross at (2, 0), outside AB: s = 2, t = 0.5 are still reported.
        {"lines cross outside", {0, 0}, {1, 0}, {2, -1}, {2, 1}, eNoIntersection, eNoIntersection, {2, 0}, 2, 0.5},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, eNoIntersection, eNoIntersection, kUntouched, -9, -9},
        {"zero length on the other", {1, 1}, {1, 1}, {0, 0}, {2, 2}, eOnePoint, eOnePoint, {1, 1}, 0, 0.5},
        {"zero length off the other", {1, 0}, {1, 0}, {0, 0}, {2, 2}, eNoIntersection, eNoIntersection, kUntouched,
         -9, -9},
        {"other of zero length inside", {0, 0}, {4, 0}, {1, 0}, {1, 0}, eOnePoint, eOnePoint, {1, 0}, 0.25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D point = kUntouched;
        EXPECT_EQ(intersectionSegment(c.A, c.B, c.C, c.D, &point), c.strict);
        if (c.strict == eOnePoint)
            expectPointNear(point, c.P.x(), c.P.y(), 1e-9);
        GeoPoint2D P = kUntouched, Q = kUntouched;
        double sP = -9, sQ = -9, tP = -9, tQ = -9;
        EXPECT_EQ(intersectionsSegment(c.A, c.B, c.C, c.D, &P, &Q, &sP, &sQ, &tP, &tQ), c.withParameters);
        expectPointNear(P, c.P.x(), c.P.y(), 1e-9);
        EXPECT_DOUBLE_EQ(sP, c.sP);
        EXPECT_DOUBLE_EQ(tP, c.tP);
        EXPECT_EQ(sQ, -9.0);
    }
}

TEST(SegmentIntersectionTest, CollinearOverlapsIncludingAxisAlignedOnes)
{
    struct Case {
        const char* name;
        GeoPoint2D A, B, C, D, P, Q;
        double sP, sQ, tP, tQ;
    };
    const Case cases[] = {
        {"diagonal", {0, 0}, {2, 2}, {1, 1}, {3, 3}, {1, 1}, {2, 2}, 0.5, 1, 0, 0.5},
        // Boxes of zero height or width must not hide an overlap.
        {"horizontal", {0, 0}, {2, 0}, {1, 0}, {3, 0}, {1, 0}, {2, 0}, 0.5, 1, 0, 0.5},
        {"vertical", {0, 0}, {0, 2}, {0, 1}, {0, 3}, {0, 1}, {0, 2}, 0.5, 1, 0, 0.5},
        // CD runs against AB and covers it: P and Q are AB's ends, in CD's order.
        {"covering, reversed", {1, 0}, {2, 0}, {3, 0}, {0, 0}, {2, 0}, {1, 0}, 1, 0, 1.0 / 3, 2.0 / 3},
        {"identical", {0, 5}, {4, 5}, {0, 5}, {4, 5}, {0, 5}, {4, 5}, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D point = kUntouched;
        EXPECT_EQ(intersectionSegment(c.A, c.B, c.C, c.D, &point), eCoincident);
        EXPECT_EQ(point.x(), kUntouched.x());
        GeoPoint2D P, Q;
        double sP = -9, sQ = -9, tP = -9, tQ = -9;
        ASSERT_EQ(intersectionsSegment(c.A, c.B, c.C, c.D, &P, &Q, &sP, &sQ, &tP, &tQ), eCoincident);
        expectPointNear(P, c.P.x(), c.P.y(), 1e-9);
        expectPointNear(Q, c.Q.x(), c.Q.y(), 1e-9);
        EXPECT_NEAR(sP, c.sP, 1e-12);
        EXPECT_NEAR(sQ, c.sQ, 1e-12);
        EXPECT_NEAR(tP, c.tP, 1e-12);
        EXPECT_NEAR(tQ, c.tQ, 1e-12);
    }
}

TEST(SegmentIntersectionTest, ToleranceThresholds)
{
    struct Case {
        const char* name;
        GeoPoint2D A, B, C, D;
        TypeIntersection core; // non-strict
        TypeIntersection strict;
    };
    const Case cases[] = {
        // AB rises by e over 1 against the horizontal CD: g = e.
        {"parallel within 1e-10", {0, 0}, {1, 1e-10}, {0, 1}, {1, 1}, eParallel, eNoIntersection},
        {"not parallel beyond 1e-10", {0, 0}, {1, 1.5e-10}, {0, 1}, {1, 1}, eNoIntersection, eNoIntersection},
        // CD parallel to the diagonal AB, shifted up by e: D x AB = e, on AB's line within 1e-10.
        {"collinear within 1e-10", {0, 0}, {1, 1}, {0.5, 0.5 + 0.9e-10}, {2, 2 + 0.9e-10}, eCoincident,
         eCoincident},
        {"apart beyond 1e-10", {0, 0}, {1, 1}, {0.5, 0.5 + 1.1e-10}, {2, 2 + 1.1e-10}, eParallel, eNoIntersection},
        // Ends within 6e-5 touch in the core; the strict test's exact axis ranges part them first.
        {"collinear ends within 6e-5", {0, 0}, {1, 0}, {1.00005, 0}, {2, 0}, eOnePoint, eNoIntersection},
        {"collinear ends 1e-4 apart", {0, 0}, {1, 0}, {1.0001, 0}, {2, 0}, eNoIntersection, eNoIntersection},
        // CD crosses AB's line at s = 1 + e: within 1e-10 the non-strict test still meets.
        {"crossing 0.5e-10 beyond the end", {0, 0}, {1, 0}, {1 + 0.5e-10, -1}, {1 + 0.5e-10, 1}, eOnePoint,
         eNoIntersection},
        {"crossing 2e-10 beyond the end", {0, 0}, {1, 0}, {1 + 2e-10, -1}, {1 + 2e-10, 1}, eNoIntersection,
         eNoIntersection},
        {"crossing 1e-10 before the start", {0, 0}, {1, 0}, {-1e-10, -1}, {-1e-10, 1}, eOnePoint, eNoIntersection},
        {"crossing 1.1e-10 before the start", {0, 0}, {1, 0}, {-1.1e-10, -1}, {-1.1e-10, 1}, eNoIntersection,
         eNoIntersection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D point;
        double s = 0, t = 0;
        EXPECT_EQ(Intersection_Segment_Help(c.A, c.B, c.C, c.D, false, &point, &s, &t), c.core);
        EXPECT_EQ(intersectionSegment(c.A, c.B, c.C, c.D, &point), c.strict);
    }
}

TEST(SegmentIntersectionTest, NullOutputsThrowTheSharedAssertion)
{
    const GeoPoint2D A(0, 0), B(2, 2), C(0, 2), D(2, 0);
    GeoPoint2D point;
    double s = 0, t = 0;
    struct Case {
        const char* name;
        GeoPoint2D* point;
        double* s;
        double* t;
    };
    const Case cases[] = {
        {"null point", nullptr, &s, &t},
        {"null s", &point, nullptr, &t},
        {"null t", &point, &s, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Intersection_Segment_Help(A, B, C, D, false, c.point, c.s, c.t);
            ADD_FAILURE() << "no AssertionError";
        } catch (const AssertionError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), invalidOperationText());
            EXPECT_NE(std::string(throwFunction(e)).find("Intersection_Segment_Help"), std::string::npos);
            EXPECT_NE(std::string(throwFile(e)).find("Geom_Intersection"), std::string::npos);
            EXPECT_GT(throwLine(e), 0);
        }
    }
    // The strict test needs no parameters.
    EXPECT_EQ(Intersection_Segment_Help(A, B, C, D, true, &point, nullptr, nullptr), eOnePoint);
    EXPECT_THROW(intersectionSegment(A, B, C, D, nullptr), AssertionError);
    // Segments parted by the axis ranges never reach the check of the point.
    EXPECT_EQ(intersectionSegment(GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(2, -1), GeoPoint2D(2, 1), nullptr),
              eNoIntersection);
    // An overlap needs Q and its parameters.
    GeoPoint2D P;
    double sP, tP;
    EXPECT_THROW(intersectionsSegment(GeoPoint2D(0, 0), GeoPoint2D(2, 0), GeoPoint2D(1, 0), GeoPoint2D(3, 0), &P,
                                      nullptr, &sP, nullptr, &tP, nullptr),
                 AssertionError);
}
