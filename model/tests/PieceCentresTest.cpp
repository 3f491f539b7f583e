#include "model/CDbGroupObject.h"
#include "model/tests/support/RectanglePiece.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

namespace VynSystem {
namespace {

using TestSupport::RectanglePiece;

TEST(PieceCentresTest, GravityOfPolygons)
{
    bool ok = false;
    const GeoPoint2D square = CDbGroupObject::gravity({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(square.x(), 0.5, 1e-12);
    EXPECT_NEAR(square.y(), 0.5, 1e-12);
    const GeoPoint2D triangle = CDbGroupObject::gravity({{0, 0}, {3, 0}, {0, 3}}, nullptr);
    EXPECT_NEAR(triangle.x(), 1.0, 1e-12);
    EXPECT_NEAR(triangle.y(), 1.0, 1e-12);

    ok = true;
    CDbGroupObject::gravity({{0, 0}, {1, 1}, {2, 2}}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_THROW(CDbGroupObject::gravity({{0, 0}, {1, 1}, {2, 2}}, nullptr), AssertionError);
    EXPECT_THROW(CDbGroupObject::gravity({{0, 0}, {1, 1}}, &ok), AssertionError);
}

TEST(PieceCentresTest, CenterGravityIsTheBoundCentre)
{
    RectanglePiece rect;
    rect.piece->setBoundRect(GeoRectangle(0, 20, 0, 10));
    GeoPoint2D p;
    rect.piece->centerGravity(&p);
    EXPECT_EQ(p, GeoPoint2D(10, 5));
    EXPECT_THROW(rect.piece->centerGravity(nullptr), AssertionError);
}

TEST(PieceCentresTest, EmblemStripWidth)
{
    RectanglePiece rect;
    CDbGroupObject& piece = *rect.piece;
    piece.setLock(CDbGroupObject::eLockNone);
    EXPECT_FALSE(piece.emblemsSize().isValid());

    piece.setLock(CDbGroupObject::eLockAll);
    EXPECT_EQ(piece.emblemsSize(), QSize(16, 16));

    piece.setMarster(CDbID(7));
    piece.setLock(CDbGroupObject::eLockOnMaster);
    EXPECT_EQ(piece.emblemsSize(), QSize(32, 16));

    DbScaleInfo scaled = piece.scaleInfo();
    scaled.scaleType = 1;
    scaled.scaleX = 50.0;
    piece.setScaleInfoRecord(scaled);
    EXPECT_EQ(piece.emblemsSize(), QSize(43, 16));

    piece.addClone(CDbID(9), true);
    EXPECT_EQ(piece.emblemsSize(), QSize(59, 16));
}

} // namespace
} // namespace VynSystem
