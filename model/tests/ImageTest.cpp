// Images placed on a piece: corners and their order, copies for another piece,
// squaring in the base size and in every graded size, and the segment queries.
#include "model/CDbImage.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "support/TestPiece.h"
#include "support/TestPoint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

using Corners = std::array<GeoPoint2D, 4>;

constexpr double kTolerance = 1e-9;

void expectAt(const GeoPoint2D& actual, const GeoPoint2D& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), kTolerance);
    EXPECT_NEAR(actual.y(), expected.y(), kTolerance);
}

class ImageTest : public ::testing::Test {
protected:
    // An image on the piece whose corners are new internal points at the given
    // positions, in Corner order.
    CDbImage* addImage(const Corners& positions)
    {
        CDbImage* image = CDbImage::newImage();
        piece.addImageEnd(image);
        for (int i = 0; i < 4; ++i) {
            CDbPointVYN* point = CDbPointVYN::create();
            *point = positions[i];
            piece.groupAddVector(point);
            image->vectorSet(static_cast<CDbImage::Corner>(i), point);
        }
        return image;
    }

    static void expectCorners(const CDbImage* image, const Corners& expected)
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            expectAt(*image->getVector(static_cast<CDbImage::Corner>(i)), expected[i]);
        }
    }

    ScopedTestPointFactories factories;
    TestPiece piece;
};

// The 10 x 5 rectangle with LeftBottom at the origin.
const Corners kRectangle = {GeoPoint2D(0, 0), GeoPoint2D(0, 5), GeoPoint2D(10, 5), GeoPoint2D(10, 0)};

} // namespace

TEST_F(ImageTest, NewImageIsEmptyAndCornersAreChecked)
{
    CDbImage image;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.getVector(static_cast<CDbImage::Corner>(i)), nullptr);
    EXPECT_TRUE(image.getImageId().isEmpty());
    EXPECT_TRUE(image.subObjects().isEmpty());

    EXPECT_THROW(image.getVector(CDbImage::NoCorner), AssertionError);
    EXPECT_THROW(image.getVector(static_cast<CDbImage::Corner>(4)), AssertionError);
    EXPECT_THROW(image.vectorSet(CDbImage::NoCorner, nullptr), AssertionError);

    const std::pair<CDbImage::Corner, bool> visible[] = {{CDbImage::NoCorner, false},
                                                         {CDbImage::LeftBottom, true},
                                                         {CDbImage::LeftTop, false},
                                                         {CDbImage::RightTop, true},
                                                         {CDbImage::RightBottom, false}};
    for (const auto& v : visible) {
        SCOPED_TRACE(v.first);
        EXPECT_EQ(CDbImage::isCornerVisible(v.first), v.second);
    }
}

TEST_F(ImageTest, CornerMembershipReplacementAndSelection)
{
    CDbImage* image = addImage(kRectangle);
    CDbPointVYN* rightTop = image->getVector(CDbImage::RightTop);

    CDbImage::Corner which = CDbImage::LeftBottom;
    EXPECT_TRUE(image->isInThisImage(rightTop, &which));
    EXPECT_EQ(which, CDbImage::RightTop);

    CDbPointVYN* stranger = CDbPointVYN::create();
    piece.groupAddVector(stranger);
    EXPECT_FALSE(image->isInThisImage(stranger, &which));
    EXPECT_EQ(which, CDbImage::NoCorner);

    image->replaceVector(rightTop, stranger);
    EXPECT_EQ(image->getVector(CDbImage::RightTop), stranger);

    EXPECT_FALSE(image->getSelection());
    image->getVector(CDbImage::LeftTop)->setVectorSelection(true);
    EXPECT_TRUE(image->getSelection());
    image->setSelection(false);
    EXPECT_TRUE(image->noVectorSelect());
    image->setSelection(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(image->getVector(static_cast<CDbImage::Corner>(i))->getVectorSelection());
}

TEST_F(ImageTest, BoundRectIsWidenedOnEverySide)
{
    const GeoRectangle bounds = addImage(kRectangle)->getBoundRect();
    // 10 + 2 * 1.3 = 12.6 wide, 5 + 2 * 1.3 = 7.6 high.
    EXPECT_NEAR(bounds.left(), -1.3, kTolerance);
    EXPECT_NEAR(bounds.bottom(), -1.3, kTolerance);
    EXPECT_NEAR(bounds.width(), 12.6, kTolerance);
    EXPECT_NEAR(bounds.height(), 7.6, kTolerance);
}

TEST_F(ImageTest, SquaringMovesTheCornersThatFollow)
{
    struct Case {
        const char* name;
        Corners before;
        Corners after;
    };
    const Case cases[] = {
        // A right, C not: B onto line A-B at C's height, D onto line A-D under C.
        {"right at LeftBottom",
         {GeoPoint2D(0, 0), GeoPoint2D(0, 5), GeoPoint2D(12, 6), GeoPoint2D(10, 0)},
         {GeoPoint2D(0, 0), GeoPoint2D(0, 6), GeoPoint2D(12, 6), GeoPoint2D(12, 0)}},
        // C right, A not: B onto line C-B (y = 5) at x = 1, D onto line C-D (x = 10) at y = -1.
        {"right at RightTop",
         {GeoPoint2D(1, -1), GeoPoint2D(0, 5), GeoPoint2D(10, 5), GeoPoint2D(10, 0)},
         {GeoPoint2D(1, -1), GeoPoint2D(1, 5), GeoPoint2D(10, 5), GeoPoint2D(10, -1)}},
        // No corner right (dot products 4, -14, 16, -2): nothing moves.
        {"no corner right",
         {GeoPoint2D(0, 0), GeoPoint2D(1, 5), GeoPoint2D(10, 6), GeoPoint2D(9, -1)},
         {GeoPoint2D(0, 0), GeoPoint2D(1, 5), GeoPoint2D(10, 6), GeoPoint2D(9, -1)}},
        {"already a rectangle", kRectangle, kRectangle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDbImage* image = addImage(c.before);
        image->calculatedImage(nullptr);
        expectCorners(image, c.after);
    }
}

// Only LeftTop right is the user's drawing, not a broken state: a recoverable
// error, and the corners stay where they were.
TEST_F(ImageTest, SquaringWithOnlyOneSideCornerRightIsRefused)
{
    const Corners skewed = {GeoPoint2D(0, 0), GeoPoint2D(0, 5), GeoPoint2D(10, 5), GeoPoint2D(12, -2)};
    CDbImage* image = addImage(skewed);
    try {
        image->calculatedImage(nullptr);
        FAIL() << "squaring was accepted";
    } catch (const FatalError&) {
        FAIL() << "reported as a fatal error";
    } catch (const NonFatalError& error) {
        EXPECT_STREQ(error.what(), "Cannot modify, one or more images are not polygons.");
    }
    expectCorners(image, skewed);
}

TEST_F(ImageTest, SquaringHoldsInEveryGradedSize)
{
    GradationData nest;
    nest.addGradationInfo(GradationSizeInfo(1, 2, "S", true));
    nest.addGradationInfo(GradationSizeInfo(2, 3, "M", true));
    nest.addGradationInfo(GradationSizeInfo(3, 4, "L", true));
    nest.Set_Nid_Index_Medium(2);
    CDbImage* image = addImage(kRectangle);
    CDbPointVYN* leftBottom = image->getVector(CDbImage::LeftBottom);
    CDbPointVYN* rightTop = image->getVector(CDbImage::RightTop);
    CDbPointVYN::setVectorInIrregular(leftBottom, &nest);
    CDbPointVYN::setVectorInIrregular(rightTop, &nest);
    // Size 1 grows by 1 all round, size 3 shifts LeftBottom right and RightTop up.
    leftBottom->transferAbsoluteInGradation(GeoPoint2D(-1, -1), 1);
    rightTop->transferAbsoluteInGradation(GeoPoint2D(11, 6), 1);
    leftBottom->transferAbsoluteInGradation(GeoPoint2D(1, 0), 3);
    rightTop->transferAbsoluteInGradation(GeoPoint2D(10, 7), 3);

    image->calculatedImage(&nest);

    // In each size the rectangle spanned by the graded LeftBottom and RightTop with
    // vertical and horizontal sides, as the base rectangle has.
    const Corners expected[] = {
        {GeoPoint2D(-1, -1), GeoPoint2D(-1, 6), GeoPoint2D(11, 6), GeoPoint2D(11, -1)},
        kRectangle,
        {GeoPoint2D(1, 0), GeoPoint2D(1, 7), GeoPoint2D(10, 7), GeoPoint2D(10, 0)},
    };
    for (short size = 1; size <= 3; ++size) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(QString("size %1 corner %2").arg(size).arg(i).toStdString());
            GeoPoint2D graded;
            image->getVector(static_cast<CDbImage::Corner>(i))->transferGradationInAbsolute(size, &nest, &graded);
            expectAt(graded, expected[size - 1][i]);
        }
    }
    expectCorners(image, kRectangle);
}

TEST_F(ImageTest, SegmentAcrossTheImage)
{
    CDbImage* image = addImage(kRectangle);
    struct Case {
        const char* name;
        GeoPoint2D a;
        GeoPoint2D b;
        bool crosses;
        double length;
    };
    const Case cases[] = {
        {"through left and right sides", GeoPoint2D(-5, 2), GeoPoint2D(15, 2), true, 10.0},
        // From (0, -1) to (10, 9): crosses y = 0 at x = 1 and y = 5 at x = 6: sqrt(25 + 25).
        {"through bottom and top", GeoPoint2D(0, -1), GeoPoint2D(10, 9), true, std::sqrt(50.0)},
        {"ends on one side", GeoPoint2D(-5, 2), GeoPoint2D(0, 2), true, 0.0},
        {"wholly inside", GeoPoint2D(2, 2), GeoPoint2D(8, 2), false, 0.0},
        {"wholly outside", GeoPoint2D(-5, 7), GeoPoint2D(15, 7), false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D a = c.a;
        GeoPoint2D b = c.b;
        EXPECT_EQ(image->isInterSegmentImage(&a, &b), c.crosses);
        CDbPointVYN* pa = CDbPointVYN::create();
        CDbPointVYN* pb = CDbPointVYN::create();
        *pa = c.a;
        *pb = c.b;
        piece.groupAddVector(pa);
        piece.groupAddVector(pb);
        EXPECT_NEAR(image->withInterHavingLgSegment(pa, pb), c.length, kTolerance);
    }
}

TEST_F(ImageTest, CopyForAnotherPieceTakesTheCorrespondingCorners)
{
    CDbImage* source = addImage(kRectangle);
    source->setImageId("4242");
    TestPiece target;
    for (CDbPointVYN* point : piece.groupVectorsList())
        target.groupAddVector(CDbPointVYN::create(point, kNewId));

    auto* copy = new CDbImage(source, &piece, &target, kNewId);

    ASSERT_EQ(target.getImages().size(), 1);
    EXPECT_EQ(target.getImages().first(), copy);
    EXPECT_EQ(copy->getImageId(), "4242");
    EXPECT_NE(copy->Num_ID(), source->Num_ID());
    const QListEx<CDbPointVYN*> targetPoints = target.groupVectorsList();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(copy->getVector(static_cast<CDbImage::Corner>(i)), targetPoints.at(i));

    EXPECT_THROW(CDbImage(nullptr, &piece, &target, kNewId), AssertionError);
    EXPECT_EQ(target.getImages().size(), 1);
}

TEST_F(ImageTest, ImageCornersLeaveAPathSearch)
{
    CDbImage* image = addImage(kRectangle);
    CDbPointVYN* other = CDbPointVYN::create();
    piece.groupAddVector(other);
    QListEx<CDbPointVYN*> points;
    points << image->getVector(CDbImage::RightTop) << other << image->getVector(CDbImage::LeftBottom)
           << image->getVector(CDbImage::RightTop);

    CDbImage::removalOfImageIsolated(&piece, points);

    // Only the first entry of each corner goes.
    EXPECT_EQ(points, QListEx<CDbPointVYN*>() << other << image->getVector(CDbImage::RightTop));
}

TEST_F(ImageTest, DestroyImagesEmptiesTheList)
{
    QListEx<CDbImage*> images;
    images << CDbImage::newImage() << CDbImage::newImage();
    CDbImage::destroyImages(images);
    EXPECT_TRUE(images.isEmpty());
}

// ---- persistent form ----

namespace {

XJsonObject idReference(const CDbPointVYN* point)
{
    return point->Num_ID().toJson();
}

} // namespace

TEST_F(ImageTest, JsonRoundTripKeepsCornersIdAndImageId)
{
    CDbImage* image = addImage(kRectangle);
    image->setImageId("4711");
    // A corner on the outline's contour is found as well as the piece's own points.
    GabaritObject* outline = new TestGabarit();
    piece.addAGabarit(outline);
    CDbPointVYN* onContour = CDbPointVYN::create();
    outline->gabaritAddContourVector(onContour, &piece);
    image->vectorSet(CDbImage::RightBottom, onContour);

    const XJsonObject json = image->toJson(&piece);
    EXPECT_TRUE(json.value("base_data").isObject());
    EXPECT_EQ(json.value("image_id").toString(), "4711");
    const XJsonArray references = json.value("point_indexs").toArray();
    ASSERT_EQ(references.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(references.at(i).toObject(), idReference(image->getVector(static_cast<CDbImage::Corner>(i))));
    }

    CDbImage read;
    read.fromJson(json, &piece);
    EXPECT_EQ(read.Num_ID(), image->Num_ID());
    EXPECT_EQ(read.getImageId(), "4711");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto corner = static_cast<CDbImage::Corner>(i);
        EXPECT_EQ(read.getVector(corner), image->getVector(corner));
    }
}

TEST_F(ImageTest, JsonEmptyReferencesAndShortArrays)
{
    CDbImage* image = addImage(kRectangle);
    CDbPointVYN* first = image->getVector(CDbImage::LeftBottom);

    // Empty objects give no point and the image id is still read.
    XJsonObject json;
    json.insert("point_indexs", XJsonArray{XJsonObject(), XJsonObject(), XJsonObject(), XJsonObject()});
    json.insert("image_id", "12");
    CDbImage none;
    none.fromJson(json, &piece);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(none.getVector(static_cast<CDbImage::Corner>(i)), nullptr);
    EXPECT_EQ(none.getImageId(), "12");

    // One element sets corner 0 only; the other corners keep what they held.
    CDbImage* other = addImage(kRectangle);
    json.insert("point_indexs", XJsonArray{idReference(first)});
    CDbPointVYN* keptTop = other->getVector(CDbImage::RightTop);
    other->fromJson(json, &piece);
    EXPECT_EQ(other->getVector(CDbImage::LeftBottom), first);
    EXPECT_EQ(other->getVector(CDbImage::RightTop), keptTop);

    // Elements beyond the four corners are ignored, not written past the table.
    XJsonArray six;
    for (int i = 0; i < 6; ++i)
        six.append(idReference(first));
    json.insert("point_indexs", six);
    CDbImage extra;
    EXPECT_NO_THROW(extra.fromJson(json, &piece));
    EXPECT_EQ(extra.getVector(CDbImage::RightBottom), first);
}

TEST_F(ImageTest, JsonRefusesMissingCornerAndMissingPiece)
{
    CDbImage* image = addImage(kRectangle);
    image->setImageId("7");
    XJsonObject json = image->toJson(&piece);

    // A point of another piece: its id is unknown here.
    TestPiece otherPiece;
    CDbPointVYN* stranger = CDbPointVYN::create();
    otherPiece.groupAddVector(stranger);
    XJsonArray references = json.value("point_indexs").toArray();
    references[2] = idReference(stranger);
    json.insert("point_indexs", references);
    json.insert("image_id", "8");

    CDbImage* target = addImage(kRectangle);
    target->setImageId("old");
    std::array<CDbPointVYN*, 4> before{};
    for (int i = 0; i < 4; ++i)
        before[i] = target->getVector(static_cast<CDbImage::Corner>(i));
    EXPECT_THROW(target->fromJson(json, &piece), AssertionError);
    // The refusal leaves the image as it was: no corner set before the failing one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(target->getVector(static_cast<CDbImage::Corner>(i)), before[i]);
    EXPECT_EQ(target->getImageId(), "old");

    EXPECT_THROW(image->toJson(nullptr), AssertionError);
    EXPECT_THROW(target->fromJson(image->toJson(&piece), nullptr), AssertionError);
}
