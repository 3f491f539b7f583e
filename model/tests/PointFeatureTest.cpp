// Point features: type and attribute rules, match links, cutter marks, punch
// extents and transforms, how copies share or duplicate the punch, and the JSON form.
#include "model/PointFeature.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VynSystem;

namespace {

using Feature = PointFeature;

Feature notchedFeature()
{
    Feature f;
    f.setXY(3.0, 4.0);
    f.setType(PointFeature::TypeCorner);
    f.setAttribute(PointFeature::NotchV);
    f.setVectorDirectionNotch(0.6f, 0.8f);
    f.setNotchLength(2.5f);
    f.setEndSymmetric();
    f.setMatchPoint(true);
    f.setMatchLinkVector(true, false);
    NotchInside shape;
    shape.depth = 1.0;
    shape.open_width = 0.4;
    shape.close_width = 0.2;
    shape.keepori = true;
    f.setCustomNotch(shape);
    return f;
}

} // namespace

TEST(PointFeature, NewFeatureIsAPlainOrdinaryPointWithoutPunchOrNotch)
{
    const Feature f;
    EXPECT_EQ(f.type(), PointFeature::TypeOrdinary);
    EXPECT_EQ(f.attribute(), PointFeature::AttributePlain);
    EXPECT_EQ(f.punchFeature(), nullptr);
    EXPECT_FALSE(f.directionNotch());
    EXPECT_EQ(f.matchLink(), 0);
    EXPECT_EQ(f.customNotch(), NotchInside());
    EXPECT_EQ(f.customNotch().depth, 0.0);
    EXPECT_FALSE(f.customNotch().keepori);
    EXPECT_EQ(f.cutType(), 0);
    EXPECT_EQ(f.geoFlags(), 0);
    EXPECT_EQ(f.pointNumber(), 1);
    EXPECT_EQ(f.endPoint(CDbGeoObjetVYN::begin), nullptr);
    EXPECT_TRUE(f.subObjects().isEmpty());
}

TEST(PointFeature, FeatureWithoutIdAcceptsOnlyTheZeroId)
{
    EXPECT_TRUE(PointFeature(CDbID::kIdZero).Num_ID().isZero());
    EXPECT_THROW(PointFeature(CDbID(7)), AssertionError);
}

TEST(PointFeature, TypesSwitchBetweenTheirOnAndOffForms)
{
    using T = PointFeature::PointType;
    struct Case {
        T start;
        T off;
        T on;
    };
    const Case cases[] = {
        {PointFeature::TypeOrdinary, PointFeature::TypeOrdinaryOff, PointFeature::TypeOrdinary},
        {PointFeature::TypeCorner, PointFeature::TypeCornerOff, PointFeature::TypeCorner},
        {PointFeature::TypeIntermediate, PointFeature::TypeIntermediateOff, PointFeature::TypeIntermediate},
        {PointFeature::TypeCurve, PointFeature::TypeCurveOff, PointFeature::TypeCurve},
        {PointFeature::TypeControl, PointFeature::TypeControl, PointFeature::TypeControl},
        {T(4), T(4), T(4)},
        {T(10), T(10), T(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.start));
        Feature f;
        f.setType(c.start);
        f.setVectorTypeONOrOFF(false);
        EXPECT_EQ(f.type(), c.off);
        EXPECT_EQ(f.isTypeOFF(), c.off != c.start);
        f.setVectorTypeONOrOFF(true);
        EXPECT_EQ(f.type(), c.on);
        EXPECT_FALSE(f.isTypeOFF());
    }
}

TEST(PointFeature, AttributeClassesNotchAndPunch)
{
    struct Case {
        qint32 attribute;
        bool notch;
        bool punch;
        bool either;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, true, false, true}, {3, true, false, true},
        {4, true, false, true},   {5, false, true, true},   {6, false, true, true}, {7, false, false, true},
        {10, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        Feature f;
        f.setAttribute(PointFeature::PointAttribute(c.attribute));
        EXPECT_EQ(PointFeature::vectorIsNotchOriented(&f), c.notch);
        EXPECT_EQ(PointFeature::featureIsNotchOriented(short(c.attribute)), c.notch);
        EXPECT_EQ(PointFeature::vectorIsPunchHole(&f), c.punch);
        EXPECT_EQ(PointFeature::vectorIsNotchOrPunchHole(&f), c.either);
    }
    EXPECT_FALSE(PointFeature::vectorIsNotchOriented(nullptr));
    EXPECT_FALSE(PointFeature::vectorIsPunchHole(nullptr));
    EXPECT_FALSE(PointFeature::vectorIsNotchOrPunchHole(nullptr));
}

TEST(PointFeature, ValidateFeaturesTurnsUnknownAttributesIntoPlain)
{
    for (qint32 attribute : {0, 7, 8, 9, 11, -3}) {
        SCOPED_TRACE(attribute);
        Feature f;
        f.setAttribute(PointFeature::PointAttribute(attribute));
        f.validateFeatures();
        EXPECT_EQ(f.attribute(), PointFeature::AttributePlain);
    }
    for (qint32 attribute : {1, 2, 3, 4, 5, 6, 10}) {
        SCOPED_TRACE(attribute);
        Feature f;
        f.setAttribute(PointFeature::PointAttribute(attribute));
        f.validateFeatures();
        EXPECT_EQ(f.attribute(), attribute);
    }
}

TEST(PointFeature, MatchLinkFlagsAreIndependentBits)
{
    Feature f;
    f.setMatchLinkVector(true, true);
    f.setMatchLinkVector(true, false);
    EXPECT_EQ(f.matchLink(), 3);
    f.setMatchLinkVector(false, true);
    EXPECT_EQ(f.matchLink(), 2);
    EXPECT_FALSE(f.stateMatchLinkVectorON(true));
    EXPECT_TRUE(f.stateMatchLinkVectorON(false));
}

TEST(PointFeature, CutTypeSetsSymmetryAndLiftFlags)
{
    struct Case {
        short cutType;
        qint32 symmetric;
        bool upDown;
    };
    // Start from a point whose marks all differ from the expected ones.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}, {3, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutType);
        Feature f;
        f.setFirstSymmetric();
        f.enableIsUpDown();
        f.setCutType(c.cutType);
        EXPECT_EQ(f.cutType(), c.cutType);
        EXPECT_EQ(f.symmetricType(), c.symmetric);
        EXPECT_EQ(f.getIsUpdown(), c.upDown);
    }
    Feature other;
    other.setEndSymmetric();
    other.enableIsUpDown();
    other.setCutType(7);
    EXPECT_EQ(other.cutType(), 7);
    EXPECT_TRUE(other.isEndSymmetric());
    EXPECT_TRUE(other.getIsUpdown());
}

TEST(PointFeature, InternalIndexMarksTheInternalStartPoint)
{
    Feature f;
    f.setCutType(3);
    f.enableIsUpDown();
    f.setInternalIndex(5);
    EXPECT_EQ(f.internalIndex(), 5);
    EXPECT_EQ(f.cutType(), 4);
    EXPECT_FALSE(f.getIsUpdown());
    EXPECT_EQ(f.symmetricType(), 0);
    f.setInternalIndex(0);
    EXPECT_EQ(f.cutType(), 0);
}

TEST(PointFeature, InternalIndexBeyondSixteenBitsIsRefusedUnchanged)
{
    Feature f;
    f.setInternalIndex(5);
    EXPECT_THROW(f.setInternalIndex(70000), AssertionError);
    EXPECT_EQ(f.internalIndex(), 5);
    EXPECT_EQ(f.cutType(), 4);
}

TEST(PointFeature, StrippingKeepsFeaturesOnlyOnCleanCornerPoints)
{
    Feature punchCorner;
    punchCorner.setType(PointFeature::TypeCorner);
    punchCorner.setFeaturePunch(PointFeature::PunchSymbol);
    punchCorner.validateFeaturesVector(false);
    EXPECT_EQ(punchCorner.attribute(), PointFeature::PunchSymbol);
    EXPECT_NE(punchCorner.punchFeature(), nullptr);

    Feature intermediate;
    intermediate.setType(PointFeature::TypeIntermediate);
    intermediate.setFeaturePunch(PointFeature::PunchHole);
    intermediate.validateFeaturesVector(false);
    EXPECT_EQ(intermediate.type(), PointFeature::TypeCorner);
    EXPECT_EQ(intermediate.attribute(), PointFeature::AttributePlain);
    EXPECT_EQ(intermediate.punchFeature(), nullptr);

    // A corner with a slight orientation (beyond 1e-5) is stripped; keep=true changes nothing.
    Feature oriented;
    oriented.setType(PointFeature::TypeCorner);
    oriented.setVectorDirectionNotch(0.0f, 2e-5f);
    oriented.validateFeaturesVector(true);
    EXPECT_FLOAT_EQ(oriented.orientationY(), 2e-5f);
    oriented.validateFeaturesVector(false);
    EXPECT_EQ(oriented.orientationY(), 0.0f);
    EXPECT_EQ(oriented.type(), PointFeature::TypeCorner);
}

TEST(PointFeature, CancellingTheNotchReleasesAPunch)
{
    Feature f = notchedFeature();
    f.vectorCancelsFeatureNotch();
    EXPECT_EQ(f.attribute(), PointFeature::AttributePlain);
    EXPECT_FALSE(f.directionNotch());
    EXPECT_EQ(f.notchLength(), 0.0f);

    Feature punch;
    punch.setFeaturePunch(PointFeature::PunchHole);
    punch.vectorCancelsFeatureNotch();
    EXPECT_EQ(punch.punchFeature(), nullptr);
}

TEST(PointFeature, SetFeaturePunchRefusesNonPunchAttributes)
{
    Feature f;
    EXPECT_THROW(f.setFeaturePunch(PointFeature::NotchSimple), AssertionError);
    EXPECT_EQ(f.attribute(), PointFeature::AttributePlain);
    EXPECT_EQ(f.punchFeature(), nullptr);

    f.setFeaturePunch(PointFeature::PunchHole);
    f.punchFeature()->circle = 7.0f;
    f.adjustsFeaturePunchVYNVector();
    EXPECT_EQ(*f.punchFeature(), PunchFeature::defaultPunchHole());

    // Standard sizes need a punch to write into.
    EXPECT_THROW(Feature().adjustsFeaturePunchVYNVector(), AssertionError);
}

TEST(PointFeature, OrientationAngleAndDepth)
{
    Feature f;
    EXPECT_EQ(f.angleOrientationVersusAxisX(), 0.0);
    f.setVectorDirectionNotch(0.0f, 3.0f);
    // atan2 is pi/2, rounded to float 1.57079637 rad = 90.0000025 degrees.
    EXPECT_NEAR(f.angleOrientationVersusAxisX(), 90.0, 1e-5);
    f.setVectorDirectionNotch(-3.0f, 4.0f);
    EXPECT_DOUBLE_EQ(f.haveDepth(), 5.0);
    EXPECT_NEAR(f.angleOrientationVersusAxisX(), std::atan2(4.0, -3.0) * 180.0 / M_PI, 1e-5);
}

TEST(PointFeature, MirroringTwiceRestoresPositionOrientationAndPunch)
{
    Feature f = notchedFeature();
    f.setFeaturePunch(PointFeature::PunchHole);
    f.punchFeature()->a12 = 0.5;
    f.symmetryX();
    EXPECT_EQ(f.y(), -4.0);
    EXPECT_FLOAT_EQ(f.orientationY(), -0.8f);
    // M * diag(1, -1) negates the second column.
    EXPECT_EQ(f.punchFeature()->a12, -0.5);
    EXPECT_EQ(f.punchFeature()->a22, -1.0);
    f.symmetryX();
    EXPECT_EQ(f.y(), 4.0);
    EXPECT_FLOAT_EQ(f.orientationY(), 0.8f);
    EXPECT_EQ(f.punchFeature()->a12, 0.5);
    EXPECT_EQ(f.punchFeature()->a22, 1.0);

    f.symmetryY();
    EXPECT_EQ(f.x(), -3.0);
    EXPECT_FLOAT_EQ(f.orientationX(), -0.6f);
    EXPECT_EQ(f.punchFeature()->a11, -1.0);
}

TEST(PointFeature, CopyConstructionSharesThePunchDeepCopyDoesNot)
{
    Feature source = notchedFeature();
    source.setFeaturePunch(PointFeature::PunchHole);
    source.setGeoFlags(0x21);

    Feature shared(source);
    EXPECT_EQ(shared.Num_ID(), source.Num_ID());
    shared.punchFeature()->circle = 3.0f;
    EXPECT_EQ(source.punchFeature()->circle, 3.0f);

    Feature deep;
    deep.setCutType(1);
    deep.deepCopy(source);
    EXPECT_NE(deep.punchFeature(), source.punchFeature());
    EXPECT_EQ(*deep.punchFeature(), *source.punchFeature());
    EXPECT_EQ(deep.geoFlags(), 0x21);
    EXPECT_EQ(deep.x(), 3.0);
    EXPECT_EQ(deep.attribute(), PointFeature::PunchHole);
    EXPECT_EQ(deep.customNotch(), source.customNotch());
    EXPECT_EQ(deep.matchLink(), 2);
    // The cutter role is not part of a deep copy.
    EXPECT_EQ(deep.cutType(), 1);
    EXPECT_NE(deep.Num_ID(), source.Num_ID());
}

TEST(PointFeature, DeepCopyFromAPointWithoutPunchKeepsTheOwnPunch)
{
    Feature destination;
    destination.setFeaturePunch(PointFeature::PunchSymbol);
    const auto punch = destination.punchFeature();
    destination.deepCopy(notchedFeature());
    EXPECT_EQ(destination.punchFeature(), punch);
    EXPECT_EQ(destination.attribute(), PointFeature::NotchV);
}

TEST(PointFeature, CopyModeConstructorDuplicatesPunchAndCopiesEverything)
{
    Feature source = notchedFeature();
    source.setFeaturePunch(PointFeature::PunchHole);
    source.setCutType(2);
    source.setGeoFlags(0x40);

    const Feature fresh(&source, kNewId);
    EXPECT_NE(fresh.Num_ID(), source.Num_ID());
    EXPECT_NE(fresh.punchFeature(), source.punchFeature());
    EXPECT_EQ(*fresh.punchFeature(), *source.punchFeature());
    EXPECT_EQ(fresh.cutType(), 2);
    EXPECT_EQ(fresh.geoFlags(), 0x40);
    EXPECT_EQ(fresh.notchLength(), 2.5f);

    const Feature same(&source, kKeepId);
    EXPECT_EQ(same.Num_ID(), source.Num_ID());

    EXPECT_THROW(Feature(nullptr, kNewId), AssertionError);
}

TEST(PointFeature, NotchCopyOnlyForNotchOrientedSources)
{
    const Feature notched = notchedFeature();
    Feature target;
    notched.copyFeatureNotch(&target);
    EXPECT_EQ(target.attribute(), PointFeature::NotchV);
    EXPECT_FLOAT_EQ(target.orientationX(), 0.6f);
    EXPECT_EQ(target.symmetricType(), 2);
    EXPECT_EQ(target.customNotch(), notched.customNotch());

    Feature punch;
    punch.setFeaturePunch(PointFeature::PunchHole);
    Feature untouched;
    punch.copyFeatureNotch(&untouched);
    EXPECT_EQ(untouched.attribute(), PointFeature::AttributePlain);

    EXPECT_THROW(notched.copyFeatureNotch(nullptr), AssertionError);
}

TEST(PointFeature, CopyingFeatureAndPunchEmptiesTheTargetsPunchWhenSourceHasNone)
{
    Feature target;
    target.setFeaturePunch(PointFeature::PunchHole);
    notchedFeature().copyPointFeatureAndPunch(target);
    EXPECT_EQ(target.attribute(), PointFeature::NotchV);
    EXPECT_EQ(target.punchFeature(), nullptr);
}

TEST(PunchFeature, LargestExtentAlongAnAxis)
{
    struct Case {
        const char* name;
        PunchFeature punch;
        short axis;
        double expected;
    };
    PunchFeature lengthsOnly;
    lengthsOnly.length_upper = 2.0f;
    lengthsOnly.length_down = 3.0f;
    PunchFeature wide;
    wide.width_left = 1.0f;
    wide.width_right = 1.5f;
    wide.length_upper = 4.0f;
    PunchFeature rotated = wide;
    rotated.a11 = 0.0;
    rotated.a12 = 1.0;
    rotated.a21 = -1.0;
    rotated.a22 = 0.0;
    PunchFeature stepped;
    stepped.square = 1.6f;
    stepped.step = 0.9f;
    const Case cases[] = {
        // Cross 0.5 and circle 1.0 reach out half their size: max(0, 0.25, 0.5).
        {"default on X", PunchFeature::defaultPunchHole(), 1, 0.5},
        {"default on Y", PunchFeature::defaultPunchHole(), 2, 0.5},
        // No widths: 0.2 * (2 + 3).
        {"lengths stand in for widths", lengthsOnly, 1, 1.0},
        {"lengths on Y", lengthsOnly, 2, 5.0},
        {"widths on X", wide, 1, 2.5},
        // Not the identity: the larger of 2.5 and 4 on any axis.
        {"rotated measures both axes", rotated, 1, 4.0},
        // The step is not halved: max(1.6 / 2, 0.9).
        {"step reaches its full size", stepped, 1, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PunchFeature::theLargestOfPunch(c.punch, c.axis), c.expected, 1e-6);
    }
}

TEST(PunchFeature, TransformMultipliesOnTheRightAndMapsRowVectors)
{
    PunchFeature punch;
    punch.a12 = 2.0; // M = [[1, 2], [0, 1]]
    punch.matrixMultiplyPunchHole(0.0, 1.0, 1.0, 0.0);
    // [[1, 2], [0, 1]] * [[0, 1], [1, 0]] = [[2, 1], [1, 0]].
    EXPECT_EQ(punch.a11, 2.0);
    EXPECT_EQ(punch.a12, 1.0);
    EXPECT_EQ(punch.a21, 1.0);
    EXPECT_EQ(punch.a22, 0.0);
    double x = 1.0;
    double y = 3.0;
    PunchFeature::rotationPunchHole(punch, &x, &y);
    // (1, 3) * [[2, 1], [1, 0]] = (1*2 + 3*1, 1*1 + 3*0) = (5, 1).
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 1.0);
}

TEST(PunchFeature, EqualityToleratesOneHundredThousandth)
{
    PunchFeature a;
    PunchFeature b;
    b.circle = 0.000009f;
    b.a22 = 1.000009;
    EXPECT_TRUE(a == b);
    b.half_circle = 0.0001f;
    EXPECT_TRUE(a != b);
}

TEST(PointFeatureJson, FeatureRoundTripsWithItsPunch)
{
    Feature source = notchedFeature();
    source.setFeaturePunch(PointFeature::PunchSymbol);
    source.punchFeature()->triangle_left = 0.3f;
    source.punchFeature()->a12 = -0.25;
    source.setCutType(3);
    source.setType(PointFeature::PointType(10));

    Feature read;
    read.fromJson(source.toJson());
    EXPECT_EQ(read.type(), 10);
    EXPECT_EQ(read.attribute(), PointFeature::PunchSymbol);
    ASSERT_NE(read.punchFeature(), nullptr);
    EXPECT_EQ(read.punchFeature()->triangle_left, 0.3f);
    EXPECT_EQ(read.punchFeature()->a12, -0.25);
    EXPECT_EQ(read.orientationX(), 0.6f);
    EXPECT_EQ(read.notchLength(), 2.5f);
    EXPECT_EQ(read.matchLink(), 2);
    EXPECT_TRUE(read.isMatchPoint());
    EXPECT_EQ(read.customNotch(), source.customNotch());
    EXPECT_EQ(read.cutType(), 3);
    EXPECT_EQ(read.symmetricType(), 2);
}

TEST(PointFeatureJson, AbsentPunchKeepsThePunchAndAbsentMatrixEntriesReadAsZero)
{
    Feature f;
    f.setFeaturePunch(PointFeature::PunchHole);
    const auto punch = f.punchFeature();
    XJsonObject json = Feature().toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("punch_feature")));
    f.fromJson(json);
    EXPECT_EQ(f.punchFeature(), punch);

    json.insert(QStringLiteral("punch_feature"), XJsonObject{{QStringLiteral("circle"), 2.0}});
    f.fromJson(json);
    EXPECT_EQ(f.punchFeature()->circle, 2.0f);
    EXPECT_EQ(f.punchFeature()->a11, 0.0);
    EXPECT_EQ(punch->circle, 0.0f);
}

TEST(PointFeatureJson, ANumberOutsideTheFloatRangeIsAFormatErrorAndChangesNothing)
{
    Feature f = notchedFeature();
    XJsonObject json = f.toJson();
    json.insert(QStringLiteral("point_type"), 3);
    json.insert(QStringLiteral("notch_length"), 1e300);
    EXPECT_THROW(f.fromJson(json), FormatError);
    EXPECT_EQ(f.type(), PointFeature::TypeCorner);
    EXPECT_EQ(f.notchLength(), 2.5f);
}
