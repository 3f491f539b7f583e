// Affine transforms: both point-mapping forms against Eigen, composition order,
// inverses on random transforms, exact right-angle rotations, frames and failures.
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/PtArray.h"
#include "geometry/Trnsform.h"

#include "core/VynErrors.h"

#include "support/PointChecks.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VynSystem;
using TestSupport::expectPointNear;

namespace {

constexpr double kPi = 3.141592653589793;

double randomIn(double range)
{
    return range * (static_cast<double>(geoRandom()) / kGeoRandomMax - 0.5);
}

GeoAffine randomAffine()
{
    return GeoAffine(randomIn(4), randomIn(4), randomIn(4), randomIn(4), randomIn(20), randomIn(20));
}

// The linear part and translation read back through the homogeneous form.
Eigen::Matrix2d linearOf(const GeoAffine& t)
{
    const Geo3Matrix m = t.matrix();
    Eigen::Matrix2d l;
    l << m(0, 0), m(0, 1), m(1, 0), m(1, 1);
    return l;
}

Eigen::Vector2d translationOf(const GeoAffine& t)
{
    return Eigen::Vector2d(t.translation().x(), t.translation().y());
}

GeoPoint2D mapped(const GeoAffine& t, const GeoPoint2D& p)
{
    GeoPoint2D out;
    EXPECT_EQ(t.applyToPoint(p, out), GeoStatus::Success);
    return out;
}

void expectLinear(const GeoAffine& t, double a, double b, double c, double d)
{
    const Eigen::Matrix2d l = linearOf(t);
    EXPECT_EQ(l(0, 0), a);
    EXPECT_EQ(l(0, 1), b);
    EXPECT_EQ(l(1, 0), c);
    EXPECT_EQ(l(1, 1), d);
}

// Shifts points by (1, 0) and knows nothing of vectors.
class ShiftRight : public GeoTransform {
public:
    long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override
    {
        out = GeoPoint2D(p.x() + 1.0, p.y());
        return GeoStatus::Success;
    }
};

} // namespace

TEST(GeoAffineTest, BothPointFormsMatchEigen)
{
    geoSeedRandom(23);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const GeoAffine t = randomAffine();
        const Eigen::Vector2d p(randomIn(100), randomIn(100));
        const GeoPoint2D point(p.x(), p.y());
        const Eigen::Vector2d direct = linearOf(t) * p + translationOf(t);
        const Eigen::Vector2d transposed = linearOf(t).transpose() * p + translationOf(t);
        const Eigen::Vector2d vector = linearOf(t) * p;
        expectPointNear(mapped(t, point), direct.x(), direct.y(), 1e-12);
        expectPointNear(t.applyToPoint(point), transposed.x(), transposed.y(), 1e-12);
        GeoPoint2D out;
        EXPECT_EQ(t.applyToVector(point, out), GeoStatus::Success);
        expectPointNear(out, vector.x(), vector.y(), 1e-12);
    }
}

TEST(GeoAffineTest, HandValuesOfConstructorsAndRotations)
{
    expectPointNear(mapped(GeoAffine(2, 3), GeoPoint2D(1, 1)), 2, 3, 0.0);

    GeoAffine quarter;
    quarter.rotate(kPi / 2);
    expectPointNear(mapped(quarter, GeoPoint2D(1, 0)), 0, 1, 0.0);
    expectPointNear(quarter.applyToPoint(GeoPoint2D(1, 0)), 0, -1, 0.0);

    struct Case {
        double angle;
        double a, b, c, d;
    };
    // Right angles snap to exact sines and cosines; full turns are the identity.
    const Case cases[] = {
        {2 * kPi, 1, 0, 0, 1},         {-2 * kPi, 1, 0, 0, 1},     {kPi / 2 + 1e-6, 0, -1, 1, 0},
        {-kPi / 2, 0, 1, -1, 0},       {kPi, -1, 0, 0, -1},        {3 * kPi / 2 - 4e-6, 0, 1, -1, 0},
        {5 * kPi / 2, 0, -1, 1, 0},    {-7 * kPi / 2, 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        GeoAffine r(1, 2, 3, 4, 5, 6);
        r.setRotation(c.angle);
        expectLinear(r, c.a, c.b, c.c, c.d);
        EXPECT_EQ(r.translation().x(), 0.0);
    }
    GeoAffine third;
    third.setRotation(kPi / 3);
    expectLinear(third, std::cos(kPi / 3), -std::sin(kPi / 3), std::sin(kPi / 3), std::cos(kPi / 3));
}

TEST(GeoAffineTest, HugeOrInfiniteAnglesDoNotHang)
{
    GeoAffine r;
    r.setRotation(1e300);
    EXPECT_NEAR(linearOf(r).determinant(), 1.0, 1e-12);
    r.setRotation(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(linearOf(r)(0, 0)));
}

TEST(GeoAffineTest, CompositionAppliesTheSecondArgumentFirst)
{
    const GeoAffine shift(1, 0, 0, 1, 1, 0);
    GeoAffine quarter;
    quarter.setRotation(kPi / 2);
    expectPointNear(mapped(GeoAffine(shift, quarter), GeoPoint2D(1, 0)), 1, 1, 0.0);
    expectPointNear(mapped(GeoAffine(quarter, shift), GeoPoint2D(1, 0)), 0, 2, 0.0);

    geoSeedRandom(29);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const GeoAffine A = randomAffine();
        const GeoAffine B = randomAffine();
        const GeoPoint2D p(randomIn(50), randomIn(50));
        const GeoPoint2D expected = mapped(A, mapped(B, p));
        expectPointNear(mapped(GeoAffine(A, B), p), expected.x(), expected.y(), 1e-10);
        GeoAffine appended(B);
        appended.combine(A);
        EXPECT_TRUE(appended == GeoAffine(A, B));

        // rotateAbout appends a turn that leaves the centre where the current
        // transform put it.
        const GeoPoint2D centre(randomIn(10), randomIn(10));
        GeoAffine turned(B);
        turned.rotateAbout(0.7, centre);
        const GeoPoint2D image = mapped(B, p);
        const Eigen::Vector2d c(centre.x(), centre.y());
        const Eigen::Vector2d expectedTurned =
            Eigen::Rotation2Dd(0.7).toRotationMatrix() * (Eigen::Vector2d(image.x(), image.y()) - c) + c;
        expectPointNear(mapped(turned, p), expectedTurned.x(), expectedTurned.y(), 1e-9);
    }
}

TEST(GeoAffineTest, AppendedScalingAndTranslation)
{
    GeoAffine t(1, 2, 3, 4, 5, 6);
    t.scale(2, 10);
    // diag(2, 10) after t: rows scaled, translation (10, 60).
    expectLinear(t, 2, 4, 30, 40);
    expectPointNear(t.translation(), 10, 60, 0.0);
    GeoPoint2D step(1, -1);
    step.setID(8);
    t.move(step);
    expectPointNear(t.translation(), 11, 59, 0.0);
    t.setMove(step);
    expectLinear(t, 1, 0, 0, 1);
    GeoPoint2D readBack;
    t.translation(readBack);
    EXPECT_EQ(readBack.id(), 8ul);
    t.setScale(3);
    expectLinear(t, 3, 0, 0, 3);
    expectPointNear(t.translation(), 0, 0, 0.0);
    t.set(true, false);
    expectLinear(t, -1, 0, 0, 1);
    t.setOriginAndX(GeoPoint2D(1, 1), GeoPoint2D(0, 2));
    expectPointNear(mapped(t, GeoPoint2D(1, 0)), 1, 3, 0.0);
    expectPointNear(mapped(t, GeoPoint2D(0, 1)), -1, 1, 0.0);
    EXPECT_TRUE(t.isRotated());
    EXPECT_EQ(t.scaleX(), 2.0);
    t.resetScale(0.5);
    EXPECT_EQ(t.scaleX(), 0.5);
}

TEST(GeoAffineTest, InverseMapsPointsBack)
{
    GeoAffine inverse;
    EXPECT_EQ(inverse.setInverse(GeoAffine(2, 0, 0, 4, 1, 1)), GeoStatus::Success);
    expectLinear(inverse, 0.5, 0, 0, 0.25);
    expectPointNear(inverse.translation(), -0.5, -0.25, 0.0);

    const GeoAffine before = inverse;
    EXPECT_EQ(inverse.setInverse(GeoAffine(1, 2, 2, 4, 0, 0)), GeoStatus::Degenerate);
    EXPECT_TRUE(inverse == before);
    GeoPoint2D out;
    EXPECT_THROW(GeoAffine(1, 2, 2, 4, 0, 0).applyInverseToPoint(GeoPoint2D(1, 1), out), AssertionError);

    geoSeedRandom(31);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const GeoAffine t = randomAffine();
        if (std::abs(linearOf(t).determinant()) < 0.1)
            continue;
        GeoAffine back;
        ASSERT_EQ(back.setInverse(t), GeoStatus::Success);
        const Eigen::Matrix2d reference = linearOf(t).inverse();
        EXPECT_LE((linearOf(back) - reference).cwiseAbs().maxCoeff(), 1e-12 * reference.cwiseAbs().maxCoeff());
        const GeoPoint2D p(randomIn(100), randomIn(100));
        const GeoPoint2D there = mapped(t, p);
        expectPointNear(mapped(back, there), p.x(), p.y(), 1e-9);
        expectPointNear(mapped(GeoAffine(back, t), p), p.x(), p.y(), 1e-9);
        t.applyInverseToPoint(there, out);
        expectPointNear(out, p.x(), p.y(), 1e-9);
        GeoAffine self(t);
        ASSERT_EQ(self.setInverse(self), GeoStatus::Success);
        EXPECT_TRUE(self == back);
    }
}

TEST(GeoAffineTest, RotationReportsMirrors)
{
    struct Case {
        const char* name;
        GeoAffine t;
        FLIP_TYPE flip;
        double angle;
    };
    GeoAffine third;
    third.setRotation(kPi / 3);
    const Case cases[] = {
        {"mirror in x axis", GeoAffine(1, 0, 0, -1, 0, 0), eMirroredBeyondQuarterTurn, 0.0},
        {"mirror in y axis", GeoAffine(-1, 0, 0, 1, 0, 0), eMirrored, 0.0},
        {"third of a half turn", third, eNoMirror, kPi / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FLIP_TYPE flip = eNoMirror;
        EXPECT_NEAR(c.t.rotation(&flip), c.angle, 1e-15);
        EXPECT_EQ(flip, c.flip);
    }
    EXPECT_NEAR(third.rotation(nullptr), kPi / 3, 1e-15);
    EXPECT_THROW(GeoAffine(1, 0, 0, -1, 0, 0).rotation(nullptr), AssertionError);
}

TEST(GeoAffineTest, FramesFromRaysAxesAndNormals)
{
    GeoAffine ray;
    EXPECT_EQ(ray.rayToXAxis(GeoPoint2D(1, 1), GeoPoint2D(0, 1)), GeoStatus::Success);
    expectPointNear(mapped(ray, GeoPoint2D(1, 1)), 0, 0, 0.0);
    expectPointNear(mapped(ray, GeoPoint2D(1, 2)), 1, 0, 0.0);
    EXPECT_THROW(ray.rayToXAxis(GeoPoint2D(1, 1), GeoPoint2D(0, 2)), AssertionError);

    // Axes (3, 4) and (0, 2) become unit vectors (0.6, 0.8) and (0, 1).
    GeoAffine frame;
    frame.set(GeoPoint2D(10, 0), GeoPoint2D(3, 4), GeoPoint2D(0, 2), GeoPoint2D());
    expectPointNear(mapped(frame, GeoPoint2D(5, 1)), 13, 5, 1e-15);
    GeoPoint2D origin(10, 0);
    GeoPoint2D u(3, 4);
    GeoPoint2D zero(0, 0);
    EXPECT_TRUE(GeoAffine(&origin, &u, &u, nullptr) == GeoAffine(0.6, 0.6, 0.8, 0.8, 10, 0));
    EXPECT_THROW(GeoAffine(&origin, &u, &zero, nullptr), ZeroDivisionError);
    EXPECT_THROW(frame.set(origin, zero, u, u), ZeroDivisionError);
    EXPECT_TRUE(frame == GeoAffine(0.6, 0, 0.8, 1, 10, 0));

    // Seen from below (normal -z) the x axis flips: e1 = (-1, 0, 0), e2 = n x e1 = (0, 1, 0).
    EXPECT_TRUE(GeoAffine(Geo3Vector(0, 0, -1)) == GeoAffine(-1, 0, 0, 1, 0, 0));
    EXPECT_TRUE(GeoAffine(Geo3Vector(0, 0, 7)) == GeoAffine());
    EXPECT_TRUE(GeoAffine(Geo3Vector(0, 0, 0)) == GeoAffine());
    // A normal tilted about x by 60 degrees: e1 = (-n.y, n.x, 0) normalised = (1, 0, 0),
    // e2 = n x e1 = (0, cos 60, -n.y) whose plane part (0, 0.5) normalises to (0, 1).
    const GeoAffine tilted(Geo3Vector(0, -std::sin(kPi / 3), std::cos(kPi / 3)));
    expectLinear(tilted, 1, 0, 0, 1);
}

TEST(GeoAffineTest, EqualityToleratesOnlyTranslation)
{
    EXPECT_TRUE(GeoAffine(1, 0, 0, 1, 0, 0) == GeoAffine(1, 0, 0, 1, 0, 5e-5));
    EXPECT_FALSE(GeoAffine(1, 0, 0, 1, 0, 0) == GeoAffine(1, 0, 0, 1, 0, 6e-5));
    EXPECT_TRUE(GeoAffine(1, 0, 0, 1, 0, 0) != GeoAffine(1 + 1e-15, 0, 0, 1, 0, 0));
}

TEST(GeoTransformTest, PointArraysAreMappedInPlaceOrIntoLargeEnoughDestinations)
{
    GeoPointArray src;
    for (int i = 0; i < 3; ++i)
        src.add(GeoPoint2D(i, 0));
    GeoPointArray small;
    small.add(GeoPoint2D(7, 7));
    small.add(GeoPoint2D(7, 7));
    const ShiftRight shift;
    EXPECT_EQ(shift.applyToPointArray(src, small), GeoStatus::InvalidArgument);
    EXPECT_EQ(small[0].x(), 7.0);

    GeoPointArray large(src);
    large.add(GeoPoint2D(7, 7));
    EXPECT_EQ(shift.applyToPointArray(src, large), GeoStatus::Success);
    EXPECT_EQ(large[2].x(), 3.0);
    EXPECT_EQ(large[3].x(), 7.0);

    const GeoPointArray& constant = src;
    EXPECT_EQ(shift.applyToPointArray(constant), GeoStatus::Success);
    EXPECT_EQ(src[0].x(), 1.0);

    GeoPoint2D untouched(4, 4);
    EXPECT_EQ(shift.applyToVector(GeoPoint2D(1, 1), untouched), GeoStatus::NotProvided);
    EXPECT_EQ(untouched.x(), 4.0);
    EXPECT_FALSE(shift.affine());
    EXPECT_TRUE(GeoAffine().affine());
}
