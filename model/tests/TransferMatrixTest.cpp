// The transfer's composition order, inverse cache and decomposition, checked
// against hand-computed points and against the kernel's affine transform.
#include "model/TransferMatrix.h"

#include "core/VynErrors.h"
#include "geometry/Trnsform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VynSystem;

namespace {

const double kHalfPi = std::acos(0.0);
const double kTol = 1e-12;

void expectNear(const GeoPoint2D& p, double x, double y)
{
    EXPECT_NEAR(p.x(), x, kTol);
    EXPECT_NEAR(p.y(), y, kTol);
}

} // namespace

TEST(TransferMatrixTest, NewTransferIsIdentity)
{
    FctTransfer t;
    expectNear(t(GeoPoint2D(3, -4)), 3, -4);
    EXPECT_FALSE(t.SymmetryHasPlace());
    EXPECT_DOUBLE_EQ(t.ObtainScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(t.ObtainScaleY(), 1.0);
}

TEST(TransferMatrixTest, CompositionOrderMatchesHandComputedPoints)
{
    struct Case {
        const char* name;
        void (*build)(FctTransfer&);
        GeoPoint2D in;
        double x, y;
    };
    const Case cases[] = {
        {"quarter turn about origin", [](FctTransfer& t) { t.Acc_Rotation(kHalfPi); }, {1, 0}, 0, 1},
        // (2,1) - (1,1) = (1,0) turned to (0,1), plus (1,1).
        {"quarter turn about (1,1)", [](FctTransfer& t) { t.Acc_Rotation(kHalfPi, GeoPoint2D(1, 1)); }, {2, 1}, 1, 2},
        {"rotation acts after translation",
         [](FctTransfer& t) { t.Acc_Translation(GeoPoint2D(1, 0)); t.Acc_Rotation(kHalfPi); }, {0, 0}, 0, 1},
        // (1,0) - (1,0) = (0,0), turned stays (0,0).
        {"inverse translation acts before rotation",
         [](FctTransfer& t) { t.Acc_Rotation(kHalfPi); t.Acc_TranslationInv(GeoPoint2D(1, 0)); }, {1, 0}, 0, 0},
        {"RotationInv alone turns clockwise", [](FctTransfer& t) { t.Acc_RotationInv(kHalfPi); }, {1, 0}, 0, -1},
        {"mirror X", [](FctTransfer& t) { t.Acc_Symmetry_X(); }, {2, 3}, 2, -3},
        {"mirror Y", [](FctTransfer& t) { t.Acc_Symmetry_Y(); }, {2, 3}, -2, 3},
        // x: 2*(4-1)+1 = 7; y: 3*(5-2)+2 = 11.
        {"scaling about a centre", [](FctTransfer& t) { t.Acc_Scaling(2, 3, GeoPoint2D(1, 2)); }, {4, 5}, 7, 11},
        // S(1/2) before: (4,6) -> (2,3).
        {"ScalingInv halves", [](FctTransfer& t) { t.Acc_ScalingInv(2); }, {4, 6}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FctTransfer t;
        c.build(t);
        expectNear(t(c.in), c.x, c.y);
    }
}

TEST(TransferMatrixTest, AccumulationAgreesWithKernelAffine)
{
    // M = T(3,-1) x R(0.7) x S(2,0.5): compare with the kernel's "A after B".
    FctTransfer t;
    t.Acc_Scaling(2, 0.5, GeoPoint2D(0, 0));
    t.Acc_Rotation(0.7);
    t.Acc_Translation(GeoPoint2D(3, -1));
    const double c = std::cos(0.7), s = std::sin(0.7);
    const GeoAffine scale(2, 0, 0, 0.5, 0, 0);
    const GeoAffine rotate(c, -s, s, c, 0, 0);
    const GeoAffine move(1, 0, 0, 1, 3, -1);
    const GeoAffine expected(move, GeoAffine(rotate, scale));
    const GeoPoint2D probes[] = {{0, 0}, {1, 2}, {-3.5, 0.25}};
    for (const GeoPoint2D& p : probes) {
        GeoPoint2D want;
        expected.applyToPoint(p, want);
        expectNear(t(p), want.x(), want.y());
        GeoPoint2D back = t(p);
        t.ApplyInv(&back);
        expectNear(back, p.x(), p.y());
    }
}

TEST(TransferMatrixTest, InverseCacheFollowsLaterAccumulation)
{
    FctTransfer t;
    t.Acc_Rotation(0.3, GeoPoint2D(1, 2));
    GeoPoint2D p(5, -2);
    t.Apply(&p);
    t.ApplyInv(&p);
    expectNear(p, 5, -2);
    t.Acc_Translation(GeoPoint2D(10, 0));
    GeoPoint2D q(10, 0);
    t.ApplyInv(&q);
    // Undo the translation, then the rotation about (1,2): the rotation's preimage of (0,0).
    GeoPoint2D fromOrigin = GeoPoint2D(0, 0);
    FctTransfer rotOnly;
    rotOnly.Acc_Rotation(0.3, GeoPoint2D(1, 2));
    rotOnly.ApplyInv(&fromOrigin);
    expectNear(q, fromOrigin.x(), fromOrigin.y());
}

TEST(TransferMatrixTest, MirrorTwiceRestoresIdentityAndIsDetected)
{
    FctTransfer t;
    t.Acc_Symmetry_X();
    EXPECT_TRUE(t.SymmetryHasPlace());
    t.Acc_Rotation(1.1);
    EXPECT_TRUE(t.SymmetryHasPlace());
    t.Acc_RotationInv(-1.1); // undoes the rotation from the other side, before X
    t.Acc_SymmetryInv_X();
    EXPECT_FALSE(t.SymmetryHasPlace());
}

TEST(TransferMatrixTest, ScaleAndRotationSymmetryDecomposition)
{
    FctTransfer t;
    t.Acc_Scaling(2, 3, GeoPoint2D(0, 0));
    EXPECT_DOUBLE_EQ(t.ObtainScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(t.ObtainScaleY(), 3.0);
    expectNear(t.ObtainRotationSymmetry()(GeoPoint2D(4, 5)), 4, 5);

    FctTransfer turned;
    turned.Acc_Scaling(4);
    turned.Acc_Rotation(kHalfPi);
    turned.Acc_Translation(GeoPoint2D(7, 7));
    const Matrix2D r = turned.ObtainRotationSymmetry_2x2();
    EXPECT_NEAR(r(0, 0), 0, kTol);
    EXPECT_NEAR(r(0, 1), -1, kTol);
    EXPECT_NEAR(r(1, 0), 1, kTol);
    EXPECT_NEAR(r(1, 1), 0, kTol);
    expectNear(turned.ObtainRotationSymmetry()(GeoPoint2D(1, 0)), 0, 1);
}

TEST(TransferMatrixTest, ZeroScaleInverseIsRefusedAndLeavesMatrix)
{
    FctTransfer t;
    t.Acc_Translation(GeoPoint2D(1, 2));
    EXPECT_THROW(t.Acc_ScalingInv(0.0), ZeroDivisionError);
    EXPECT_THROW(t.Acc_ScalingInv(0.0, GeoPoint2D(3, 3)), ZeroDivisionError);
    expectNear(t(GeoPoint2D(0, 0)), 1, 2);
}

TEST(TransferMatrixTest, SingularInverseIsRefused)
{
    FctTransfer t;
    t.Acc_Scaling(0.0);
    GeoPoint2D p(1, 1);
    EXPECT_THROW(t.ApplyInv(&p), AssertionError);
    expectNear(p, 1, 1);
}

TEST(TransferMatrixTest, InvertContentSwapsMatricesAndCaches)
{
    FctTransfer a, b;
    a.Acc_Translation(GeoPoint2D(1, 0));
    b.Acc_Translation(GeoPoint2D(0, 5));
    GeoPoint2D p(0, 0);
    a.ApplyInv(&p); // only a's cache valid
    a.InvertContent(b);
    GeoPoint2D pa(0, 0), pb(0, 0);
    a.ApplyInv(&pa);
    b.ApplyInv(&pb);
    expectNear(pa, 0, -5);
    expectNear(pb, -1, 0);
}

TEST(TransferMatrixTest, JsonRoundTripAndBadInput)
{
    FctTransfer t;
    t.Acc_Rotation(0.4, GeoPoint2D(2, 1));
    t.Acc_Symmetry_Y();
    FctTransfer read;
    read.fromJson(t.toJson());
    expectNear(read(GeoPoint2D(3, 9)), t(GeoPoint2D(3, 9)).x(), t(GeoPoint2D(3, 9)).y());

    XJsonObject bad = t.toJson();
    bad.insert(QStringLiteral("rows"), 2);
    EXPECT_THROW(read.fromJson(bad), FormatError);
}

TEST(TransferMatrixTest, MatrixDeterminantAndInverseByHand)
{
    Matrix3D m;
    // [[2,0,1],[1,3,2],[0,1,1]]:
    // det = 2(3-2) - 0 + 1(1-0) = 3.
    const double v[9] = {2, 0, 1, 1, 3, 2, 0, 1, 1};
    for (int k = 0; k < 9; ++k)
        m(k / 3, k % 3) = v[k];
    EXPECT_DOUBLE_EQ(m.Determinant(), 3.0);
    MatrixR inv = m;
    inv.Inverse();
    const MatrixR product = static_cast<const MatrixR&>(m) * inv;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, kTol);
    EXPECT_THROW(MatrixR(4, 4).Determinant(), AssertionError);
    MatrixR singular(2, 2);
    EXPECT_THROW(singular.Inverse(), AssertionError);
}
