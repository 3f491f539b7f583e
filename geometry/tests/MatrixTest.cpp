// Matrices against Eigen (determinant, inverse, products) on random, tiny, huge and
// nearly singular matrices, and the vector operations on hand-computed values.
#include "geometry/GeoNumeric.h"
#include "geometry/Matrix.h"
#include "geometry/Vector.h"

#include "core/VynErrors.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace VynSystem;

namespace {

constexpr double kPi = 3.141592653589793;

// A value in [-0.5, 0.5] from the kernel's generator.
double randomUnit()
{
    return static_cast<double>(geoRandom()) / kGeoRandomMax - 0.5;
}

Eigen::MatrixXd randomMatrix(int n)
{
    Eigen::MatrixXd m(n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            m(i, j) = randomUnit();
    }
    return m;
}

GeoMatrix toGeo(const Eigen::MatrixXd& e)
{
    GeoMatrix m(static_cast<int>(e.rows()), static_cast<int>(e.cols()));
    for (int i = 0; i < e.rows(); ++i) {
        for (int j = 0; j < e.cols(); ++j)
            m(i, j) = e(i, j);
    }
    return m;
}

Eigen::MatrixXd toEigen(const GeoMatrix& m)
{
    Eigen::MatrixXd e(m.rowNumber(), m.columnNumber());
    for (int i = 0; i < m.rowNumber(); ++i) {
        for (int j = 0; j < m.columnNumber(); ++j)
            e(i, j) = m(i, j);
    }
    return e;
}

GeoVector geoVector(const std::vector<double>& values)
{
    GeoVector v(static_cast<int>(values.size()));
    for (int i = 0; i < v.size(); ++i)
        v[i] = values[i];
    return v;
}

std::vector<double> valuesOf(const GeoVector& v)
{
    std::vector<double> values;
    for (int i = 0; i < v.size(); ++i)
        values.push_back(v[i]);
    return values;
}

// Rows 0..n-2 random, the last row their sum plus epsilon times a random row, all
// scaled: a matrix whose nearness to singularity is epsilon whatever the scale.
Eigen::MatrixXd nearlySingular(int n, double epsilon, double scale)
{
    Eigen::MatrixXd m = randomMatrix(n);
    m.row(n - 1) = m.topRows(n - 1).colwise().sum() + epsilon * randomMatrix(n).row(0);
    return m * scale;
}

void expectInverseMatchesEigen(const Eigen::MatrixXd& e)
{
    const GeoMatrix inverse = toGeo(e).inverse();
    const Eigen::MatrixXd reference = e.inverse();
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(e);
    const double condition = svd.singularValues()(0) / svd.singularValues()(e.rows() - 1);
    const double tolerance = 1e-14 * condition * reference.cwiseAbs().maxCoeff();
    EXPECT_LE((toEigen(inverse) - reference).cwiseAbs().maxCoeff(), tolerance);
}

} // namespace

TEST(GeoMatrixTest, DeterminantAndInverseMatchEigenOnRandomMatrices)
{
    geoSeedRandom(11);
    for (int n = 1; n <= 6; ++n) {
        for (int trial = 0; trial < 5; ++trial) {
            SCOPED_TRACE(testing::Message() << "order " << n << " trial " << trial);
            const Eigen::MatrixXd e = randomMatrix(n);
            EXPECT_NEAR(toGeo(e).determinant(), e.determinant(), 1e-14 * std::pow(n, n));
            expectInverseMatchesEigen(e);
        }
    }
}

TEST(GeoMatrixTest, SingularityIsJudgedRelativeToTheEntries)
{
    geoSeedRandom(5);
    const double scales[] = {1e-8, 1.0, 1e8};
    for (double scale : scales) {
        for (int n = 2; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << "order " << n << " scale " << scale);
            // Dependent rows up to rounding: zeros, also when huge entries make the
            // determinant large in absolute terms.
            const GeoMatrix singular = toGeo(nearlySingular(n, 1e-15, scale)).inverse();
            ASSERT_EQ(singular.rowNumber(), n);
            EXPECT_EQ(toEigen(singular).cwiseAbs().maxCoeff(), 0.0);
            // Well away from singular: inverts, also when tiny entries make the
            // determinant tiny in absolute terms.
            expectInverseMatchesEigen(nearlySingular(n, 0.3, scale));
        }
    }
}

TEST(GeoMatrixTest, SmallOrdersHaveExactDeterminantsAndInverses)
{
    struct Case {
        const char* name;
        int n;
        std::vector<double> values;
        double determinant;
        std::vector<double> inverse;
    };
    const Case cases[] = {
        {"order 0: empty product", 0, {}, 1.0, {}},
        {"order 1", 1, {5.0}, 5.0, {0.2}},
        // 1*4 - 2*3 = -2; inverse [[4, -2], [-3, 1]] / -2.
        {"order 2", 2, {1, 2, 3, 4}, -2.0, {-2.0, 1.0, 1.5, -0.5}},
        {"diagonal order 3", 3, {2, 0, 0, 0, 3, 0, 0, 0, 4}, 24.0, {0.5, 0, 0, 0, 1.0 / 3, 0, 0, 0, 0.25}},
        // Expansion along column 0: 1*(5*10 - 6*8) - 4*(2*10 - 3*8) + 7*(2*6 - 3*5) = 2 + 16 - 21 = -3;
        // adjugate [[2, 4, -3], [2, -11, 6], [-3, 6, -3]] over -3.
        {"full order 3", 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}, -3.0,
         {-2.0 / 3, -4.0 / 3, 1, -2.0 / 3, 11.0 / 3, -2, 1, -2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoMatrix m(c.n, c.n);
        for (int i = 0; i < c.n * c.n; ++i)
            m(i / c.n, i % c.n) = c.values[i];
        EXPECT_EQ(m.determinant(), c.determinant);
        const GeoMatrix inverse = m.inverse();
        for (int i = 0; i < c.n * c.n; ++i)
            EXPECT_DOUBLE_EQ(inverse(i / c.n, i % c.n), c.inverse[i]) << i;
    }
}

TEST(GeoMatrixTest, ProductsMatchEigen)
{
    geoSeedRandom(3);
    Eigen::MatrixXd a(2, 3);
    Eigen::MatrixXd b(3, 4);
    a << 1, 2, 3, 4, 5, 6;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j)
            b(i, j) = randomUnit();
    }
    EXPECT_LE((toEigen(toGeo(a) * toGeo(b)) - a * b).cwiseAbs().maxCoeff(), 1e-13);
    GeoMatrix square = toGeo(b.topRows(3).leftCols(3));
    square *= square;
    const Eigen::MatrixXd squareReference = b.leftCols(3) * b.leftCols(3);
    EXPECT_LE((toEigen(square) - squareReference).cwiseAbs().maxCoeff(), 1e-14);

    const GeoVector v = geoVector({1, -2, 0.5});
    const GeoVector av = toGeo(a) * v;
    const Eigen::Vector2d avReference = a * Eigen::Vector3d(1, -2, 0.5);
    EXPECT_EQ(valuesOf(av), (std::vector<double>{avReference(0), avReference(1)}));
    const GeoVector w = geoVector({2, -1});
    const Eigen::RowVector3d waReference = Eigen::RowVector2d(2, -1) * a;
    EXPECT_EQ(valuesOf(w * toGeo(a)), (std::vector<double>{waReference(0), waReference(1), waReference(2)}));

    EXPECT_THROW(toGeo(a) * toGeo(a), AssertionError);
    EXPECT_THROW(toGeo(a) * w, AssertionError);
    EXPECT_THROW(v * toGeo(a), AssertionError);
    EXPECT_THROW(GeoMatrix() * GeoMatrix(), AssertionError);
}

TEST(GeoMatrixTest, ShapeRulesAndComparisons)
{
    const GeoMatrix wide(2, 3, 1.0);
    const GeoMatrix tall(3, 2, 1.0);
    EXPECT_THROW((void)(wide == tall), AssertionError);
    EXPECT_THROW(wide + tall, AssertionError);
    EXPECT_THROW(wide.determinant(), AssertionError);
    EXPECT_THROW(wide.inverse(), AssertionError);
    EXPECT_THROW(GeoMatrix(wide).transpose(), AssertionError);
    EXPECT_THROW(GeoMatrix(3, 3).cofactor(3, 0), AssertionError);
    EXPECT_THROW(wide.row(2), AssertionError);
    EXPECT_THROW(GeoMatrix(-1, 2), AssertionError);

    const GeoMatrix nan(2, 2, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(nan == GeoMatrix(nan));
    EXPECT_TRUE(wide == wide * 1.0);
    EXPECT_FALSE(wide == wide - GeoMatrix(2, 3, 1e-15));

    GeoMatrix m(3, 3);
    for (int i = 0; i < 9; ++i)
        m(i / 3, i % 3) = i;
    const GeoMatrix minor = m.cofactor(1, 2);
    EXPECT_EQ(toEigen(minor), (Eigen::Matrix2d() << 0, 1, 6, 7).finished());
    EXPECT_EQ(valuesOf(m.column(1)), (std::vector<double>{1, 4, 7}));
    EXPECT_EQ(valuesOf(m.row(2)), (std::vector<double>{6, 7, 8}));
    GeoMatrix t(m);
    t.transpose();
    EXPECT_EQ(toEigen(t), toEigen(m).transpose());
    EXPECT_EQ(toEigen(GeoMatrix(m).identity()), Eigen::MatrixXd(Eigen::Matrix3d::Identity()));

    GeoMatrix assigned(4, 4, 2.0);
    assigned = GeoMatrix(2, 0);
    EXPECT_EQ(assigned.rowNumber(), 0);
    EXPECT_EQ(assigned.columnNumber(), 0);
    std::unique_ptr<GeoMatrix> copy(m.clone());
    m(0, 0) = 99.0;
    EXPECT_EQ((*copy)(0, 0), 0.0);
}

TEST(GeoVectorTest, CheckedAccessAndComparison)
{
    const GeoVector v(3, 2.5);
    EXPECT_EQ(valuesOf(v), (std::vector<double>{2.5, 2.5, 2.5}));
    EXPECT_THROW(v[-1], AssertionError);
    EXPECT_THROW(v[3], AssertionError);
    EXPECT_FALSE(v == GeoVector(2, 2.5));
    EXPECT_TRUE(v != GeoVector(2, 2.5));
    EXPECT_TRUE(v == GeoVector(3, 2.5));
    EXPECT_THROW(v * GeoVector(2, 1.0), AssertionError);
    EXPECT_THROW(v + GeoVector(2, 1.0), AssertionError);
    GeoVector empty;
    empty = 0.0;
    EXPECT_EQ(empty.size(), 0);

    // (1, 2, 3) . (4, -5, 6) = 4 - 10 + 18 = 12.
    EXPECT_EQ(geoVector({1, 2, 3}) * geoVector({4, -5, 6}), 12.0);
    EXPECT_EQ(valuesOf(2.0 * geoVector({1, -2}) - geoVector({1, 1})), (std::vector<double>{1, -5}));
}

TEST(GeoVectorTest, NormalisationThresholds)
{
    struct Case {
        double magnitude;
        bool normalizedChanges;
        bool magnitudeNormalizeChanges;
    };
    const Case cases[] = {{1e-19, false, false}, {1e-7, true, false}, {3.0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnitude);
        // A 3-4-5 direction scaled to the magnitude.
        const GeoVector v = geoVector({0.6 * c.magnitude, 0.8 * c.magnitude});
        GeoVector a(v);
        a.normalized();
        EXPECT_EQ(a == v, !c.normalizedChanges);
        GeoVector b(v);
        EXPECT_NEAR(b.magnitudeNormalize(), c.magnitude, 1e-12 * c.magnitude);
        EXPECT_EQ(b == v, !c.magnitudeNormalizeChanges);
        if (c.normalizedChanges) {
            EXPECT_DOUBLE_EQ(a.magnitude(), 1.0);
        }
    }
    // Projection of (1, 1) on the x direction given as (5, 0).
    EXPECT_EQ(valuesOf(geoVector({1, 1}).projectTo(geoVector({5, 0}))), (std::vector<double>{1, 0}));
}

TEST(GeoVectorTest, LinearUniformAndResampling)
{
    GeoVector v(5);
    v.linearUniform(5);
    EXPECT_EQ(valuesOf(v), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_THROW(v.linearUniform(6), AssertionError);
    EXPECT_THROW(v.linearUniform(0), AssertionError);
    // A single value has no step: no NaN.
    v.linearUniform(1);
    EXPECT_EQ(valuesOf(v), std::vector<double>{0.0});

    struct Case {
        int m;
        std::vector<double> expected;
    };
    // Samples of 0, 10, 20, 30, 40 at even index steps.
    const Case cases[] = {
        {3, {0, 20, 40}}, {9, {0, 10, 20, 30, 40}}, {5, {0, 10, 20, 30, 40}},
        {4, {0, 40.0 / 3, 80.0 / 3, 40}}, {1, {0}}, {0, {}},
    };
    GeoVector breakpoints = geoVector({0, 10, 20, 30, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        GeoVector out = geoVector({7, 7});
        breakpoints.subset(c.m, out);
        ASSERT_EQ(out.size(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-12);
    }
    breakpoints.subset(3, breakpoints);
    EXPECT_EQ(valuesOf(breakpoints), (std::vector<double>{0, 20, 40}));
}

TEST(GeoVectorTest, BreakpointMerges)
{
    // insert: values of w strictly between consecutive breakpoints.
    GeoVector v = geoVector({0, 1, 2});
    v.insert(geoVector({1.5, 0.5, 1, 3, -1}));
    EXPECT_EQ(valuesOf(v), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    GeoVector empty;
    EXPECT_THROW(empty.insert(v), AssertionError);

    // combine with tol 0.1 on {0, 10, 20}:
    //  0.05 snaps onto 0, which never moves; 5 is kept; 9.98 moves 10 to 9.99;
    //  10.04 then moves 9.99 to (9.99 + 10.04) / 2 = 10.015; 15 is kept;
    //  19.99 snaps onto 20, which never moves.
    GeoVector b = geoVector({0, 10, 20});
    b.combine(geoVector({0.05, 5, 9.98, 10.04, 15, 19.99}), 0.1);
    const std::vector<double> expected = {0, 5, 10.015, 15, 20};
    ASSERT_EQ(b.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(b[i], expected[i], 1e-12) << i;
    GeoVector c = geoVector({0, 10, 20});
    c.combine(geoVector({5, 15}), 0.1);
    EXPECT_EQ(valuesOf(c), (std::vector<double>{0, 10, 20}));

    // refineSubset: per interval of w the pool value nearest its midpoint, the
    // first on ties (0.25 and 0.75 are both 0.25 from 0.5).
    GeoVector pool = geoVector({0.25, 0.75, 1.4, 1.55, 3});
    GeoVector w = geoVector({0, 1, 2, 2.5});
    pool.refineSubset(w);
    EXPECT_EQ(valuesOf(w), (std::vector<double>{0, 0.25, 1, 1.55, 2, 2.5}));
    EXPECT_THROW(pool.refineSubset(empty), AssertionError);

    struct SmallestCase {
        int start;
        int expected;
    };
    GeoVector s = geoVector({3, 1, 2, 1, 5});
    const SmallestCase smallest[] = {{0, 1}, {2, 3}, {4, 4}};
    for (const SmallestCase& c : smallest)
        EXPECT_EQ(s.findSmallestComponent(c.start), c.expected) << c.start;
    EXPECT_THROW(s.findSmallestComponent(5), AssertionError);
    EXPECT_THROW(s.findSmallestComponent(-1), AssertionError);

    s.shiftLeftFrom(2, 2);
    EXPECT_EQ(valuesOf(s), (std::vector<double>{3, 1, 5}));
    EXPECT_EQ(s.capacity(), 5);
    EXPECT_THROW(s.shiftLeftFrom(0, 1), AssertionError);
    EXPECT_THROW(s.shiftLeftFrom(3, 2), AssertionError);
}

TEST(Geo3VectorTest, ProductsAndPoints)
{
    const Geo3Vector x(1, 0, 0);
    EXPECT_FALSE(x.isParallelTo(Geo3Vector(2, 0, 0)));
    EXPECT_TRUE(x.isParallelTo(Geo3Vector(1, 0, 0)));
    EXPECT_TRUE(x.isPerpendicularTo(Geo3Vector(0, 1, 0)));
    // (1, 2, 3) ^ (4, 5, 6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(Geo3Vector(1, 2, 3) ^ Geo3Vector(4, 5, 6), Geo3Vector(-3, 6, -3));

    const Geo3Vector p(GeoPoint2D(3, 4));
    EXPECT_EQ(p, Geo3Vector(3, 4, 0));
    const GeoPoint2D dropped = Geo3Vector(3, 4, 7).asPoint();
    EXPECT_EQ(dropped.x(), 3.0);
    EXPECT_EQ(dropped.y(), 4.0);
    EXPECT_EQ(dropped.id(), kGeoUnsetId);
    const GeoPoint2D difference = GeoPoint2D(1, 1) - Geo3Vector(3, 4, 7);
    EXPECT_EQ(difference.x(), -2.0);
    EXPECT_EQ(difference.y(), -3.0);

    Geo3Vector n(1, -2, 3);
    EXPECT_EQ(n.negate(), Geo3Vector(-1, 2, -3));
    -n;
    EXPECT_EQ(n, Geo3Vector(-1, 2, -3));
    // Distance from (3, 4, 0) to the x axis.
    EXPECT_EQ(Geo3Vector(3, 4, 0).distanceTo(x), 4.0);

    EXPECT_THROW((void)Geo3Vector(GeoVector(2, 1.0)), AssertionError);
    Geo3Vector shrunk(1, 2, 3);
    shrunk.removeAll();
    EXPECT_THROW(shrunk.set(1, 2, 3), AssertionError);
    EXPECT_THROW(shrunk.negate(), AssertionError);
}

TEST(Geo3VectorTest, AnglesStayDefinedForParallelVectors)
{
    // (1, 0, 0) to (0, -1, 0) seen from +z is three quarter turns.
    EXPECT_DOUBLE_EQ(Geo3Vector(1, 0, 0).angleTo(Geo3Vector(0, -1, 0), Geo3Vector(0, 0, 1)), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(Geo3Vector(1, 0, 0).angleTo(Geo3Vector(0, -1, 0)), kPi / 2);

    // Rounding pushes the cosine of many parallel pairs past 1: count them so that
    // the test is known to reach the case.
    geoSeedRandom(19);
    int pastOne = 0;
    for (int i = 0; i < 2000; ++i) {
        const Geo3Vector v(randomUnit(), randomUnit(), randomUnit());
        const double k = 0.1 + geoRandom() % 100;
        const Geo3Vector same(Geo3Vector(v * k));
        const Geo3Vector opposite(Geo3Vector(v * -k));
        if (std::abs(v * same / (same.magnitude() * v.magnitude())) > 1.0)
            ++pastOne;
        const double along = v.angleTo(same);
        const double against = v.angleTo(opposite);
        ASSERT_FALSE(std::isnan(along)) << i;
        ASSERT_FALSE(std::isnan(against)) << i;
        EXPECT_NEAR(along, 0.0, 1e-7);
        EXPECT_NEAR(against, kPi, 1e-7);
    }
    EXPECT_GT(pastOne, 0);
}

TEST(Geo3VectorTest, RotatedByTurnsAboutTheAxis)
{
    Geo3Vector v(1, 0, 5);
    v.rotatedBy(kPi / 2, Geo3Vector(0, 0, 1));
    EXPECT_NEAR(v[0], 0.0, 1e-15);
    EXPECT_NEAR(v[1], 1.0, 1e-15);
    EXPECT_EQ(v[2], 0.0);
    // About the x axis a quarter turn takes (0, 1) out of the plane: its plane part
    // shrinks to cos(pi/2) = 0 in y.
    Geo3Vector w(0, 1, 0);
    w.rotatedBy(kPi / 2, Geo3Vector(1, 0, 0));
    EXPECT_NEAR(w[0], 0.0, 1e-15);
    EXPECT_NEAR(w[1], 0.0, 1e-15);
}
