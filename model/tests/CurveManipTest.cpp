// Linking a curve's intermediate points into its outline's contour ring and taking
// them out again, and the frame-set format chosen by pattern file version.
#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// A square ring A(0,0), B(10,0), C(10,10), D(0,10) and a curve from A to B.
class CurveManipTest : public ::testing::Test {
protected:
    CDbPointVYN* ringPoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        outline.gabaritAddContourVector(point);
        return point;
    }

    // The ring read from `from` along next, checking every back link.
    std::vector<CDbPointVYN*> ringFrom(CDbPointVYN* from) const
    {
        std::vector<CDbPointVYN*> points;
        CDbPointVYN* point = from;
        do {
            EXPECT_EQ(point->next()->previous(), point);
            points.push_back(point);
            point = point->next();
        } while (point != from && points.size() < 100);
        return points;
    }

    std::vector<CDbPointVYN*> intermediates(const CurveObject& of) const
    {
        std::vector<CDbPointVYN*> points;
        for (short k = 2; k <= 9; ++k)
            points.push_back(of.getCurvePointByIndex(k));
        return points;
    }

    void TearDown() override
    {
        // The outline destroys what its ring holds: the curve's points leave it first.
        for (TestCurve* linked : {curve.get(), other.get()}) {
            if (linked && linked->getCurvePointByIndex(2)->next() != nullptr)
                CurveManip::detachPointsInterior(linked, &outline);
        }
    }

    ScopedTestPointFactories pointFactories;
    TestGabarit outline;
    CDbPointVYN* a = ringPoint(0, 0);
    CDbPointVYN* b = ringPoint(10, 0);
    CDbPointVYN* c = ringPoint(10, 10);
    CDbPointVYN* d = ringPoint(0, 10);
    std::unique_ptr<TestCurve> curve = std::make_unique<TestCurve>(a, GeoPoint2D(5, -5), b);
    std::unique_ptr<TestCurve> other;
};

TEST_F(CurveManipTest, InsertedIntermediatesRunInCurveOrderBetweenTheEnds)
{
    CurveManip::insertPointsInterior(curve.get(), &outline);
    std::vector<CDbPointVYN*> expected = {a};
    for (CDbPointVYN* point : intermediates(*curve))
        expected.push_back(point);
    for (CDbPointVYN* point : {b, c, d})
        expected.push_back(point);
    EXPECT_EQ(ringFrom(a), expected);
}

TEST_F(CurveManipTest, CurveStoredAgainstTheRingIsInsertedBackwards)
{
    // Curve from C back to B while the ring runs B -> C: from B the ring meets 9..2.
    other = std::make_unique<TestCurve>(c, GeoPoint2D(15, 5), b);
    CurveManip::insertPointsInterior(other.get(), &outline);
    std::vector<CDbPointVYN*> expected = {b};
    std::vector<CDbPointVYN*> points = intermediates(*other);
    expected.insert(expected.end(), points.rbegin(), points.rend());
    for (CDbPointVYN* point : {c, d, a})
        expected.push_back(point);
    EXPECT_EQ(ringFrom(b), expected);
}

TEST_F(CurveManipTest, DetachingAndInsertingAgainRestoresTheRing)
{
    CurveManip::insertPointsInterior(curve.get(), &outline);
    const std::vector<CDbPointVYN*> inserted = ringFrom(a);

    CurveManip::detachPointsInterior(curve.get(), &outline);
    EXPECT_EQ(ringFrom(a), (std::vector<CDbPointVYN*>{a, b, c, d}));
    for (CDbPointVYN* point : intermediates(*curve)) {
        EXPECT_EQ(point->next(), nullptr);
        EXPECT_EQ(point->previous(), nullptr);
    }
    EXPECT_EQ(curve->getCurvePointByIndex(5)->type(), PointFeature::TypeCurve); // still the curve's

    CurveManip::insertPointsInterior(curve.get(), &outline);
    EXPECT_EQ(ringFrom(a), inserted);
}

TEST_F(CurveManipTest, RefusalsLeaveTheRingAsItWas)
{
    const std::vector<CDbPointVYN*> ring = {a, b, c, d};
    other = std::make_unique<TestCurve>(a, GeoPoint2D(5, 5), c); // ends not neighbours
    EXPECT_THROW(CurveManip::insertPointsInterior(other.get(), &outline), AssertionError);
    EXPECT_EQ(ringFrom(a), ring);

    EXPECT_THROW(CurveManip::insertPointsInterior(nullptr, &outline), AssertionError);
    EXPECT_THROW(CurveManip::insertPointsInterior(curve.get(), nullptr), AssertionError);
    EXPECT_THROW(CurveManip::detachPointsInterior(nullptr, &outline), AssertionError);
    EXPECT_THROW(CurveManip::detachPointsInterior(curve.get(), nullptr), AssertionError);
    // Points that are not in the ring cannot be detached; nothing moves.
    EXPECT_THROW(CurveManip::detachPointsInterior(curve.get(), &outline), AssertionError);
    EXPECT_EQ(ringFrom(a), ring);

    // Inserted twice: the second call finds the points linked and changes nothing.
    CurveManip::insertPointsInterior(curve.get(), &outline);
    const std::vector<CDbPointVYN*> inserted = ringFrom(a);
    EXPECT_THROW(CurveManip::insertPointsInterior(curve.get(), &outline), AssertionError);
    EXPECT_EQ(ringFrom(a), inserted);
}

TEST(FrameSetFormatTest, FormatFollowsThePatternVersion)
{
    const struct {
        int version;
        int format;
    } cases[] = {{0, 0},       {309, 0},      {310, 101},   {4100, 101}, {4101, 102}, {4102, 103},
                 {4999, 103},  {5000, 104},   {5999, 104},  {6000, 105}, {99999, 105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(static_cast<int>(getFrameSetFormatByPatternVersion(c.version)), c.format);
    }
}

} // namespace
