// Piece points: the factory slots, construction and copying of the grading data,
// selection rules, and the point's JSON form.
#include "model/CDbPointVYN.h"

#include "core/VynErrors.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using VynSystem::TestSupport::ScopedTestPointFactories;
using VynSystem::TestSupport::TestPoint;

namespace {

// Empties the three slots for one test and puts the previous ones back.
class EmptyFactories {
public:
    EmptyFactories() : m_previous(CDbPointVYN::implementations())
    {
        CDbPointVYN::setImplementations(CDbPointVYN::Implementations());
    }
    ~EmptyFactories() { CDbPointVYN::setImplementations(m_previous); }

private:
    CDbPointVYN::Implementations m_previous;
};

template <typename Call>
std::string fatalText(Call call)
{
    try {
        call();
    } catch (const FatalError& e) {
        return e.what();
    }
    return "no FatalError";
}

// Offsets (k, -k) for sizes k = 1..count.
void giveIrregular(TestPoint& point, short count, short medium)
{
    std::unique_ptr<IrregularGradationData> data(newIrregularGradation(count));
    data->setIndexMedium(t_1_Based(medium));
    for (short i = 0; i < count; ++i)
        data->setGradation(t_0_Based(i), GeoPoint2D(i + 1.0, -(i + 1.0)));
    point.adoptIrregularGradation(data.release());
}

std::unique_ptr<TestPoint> gradedPoint()
{
    auto p = std::make_unique<TestPoint>();
    p->setXY(10.0, 20.0);
    for (short b = 1; b <= 5; ++b)
        p->regularGradation().setGradation(t_1_Based(b), GeoPoint2D(b, 2.0 * b));
    p->setDesizing(0.5f, -0.5f);
    p->setEvolution(1.5f, 2.5f);
    p->setGradingLibIndex(3);
    p->setLibTransform(0.0f, 1.0f, -1.0f, 0.0f);
    return p;
}

} // namespace

TEST(PointFactories, EmptySlotsRefuseWithTheFixedText)
{
    EmptyFactories empty;
    const std::string text = "No implementation has been registered yet";
    EXPECT_EQ(fatalText([] { CDbPointVYN::create(); }), text);
    EXPECT_EQ(fatalText([] { CDbPointVYN::newTemporaryVector(); }), text);
    EXPECT_EQ(fatalText([] { CDbPointVYN::newVectorObject(); }), text);
    TestPoint p;
    EXPECT_EQ(fatalText([&p] { p.copyTheVector(); }), text);
}

TEST(PointFactories, EachSlotIsFilledOnItsOwnAndTheLastRegistrationWins)
{
    EmptyFactories empty;
    int firstCalls = 0;
    CDbPointVYN::registerImplementationP0([&firstCalls] {
        ++firstCalls;
        return static_cast<CDbPointVYN*>(new TestPoint());
    });
    CDbPointVYN* point = CDbPointVYN::create();
    EXPECT_EQ(firstCalls, 1);
    CDbPointVYN::destroyVectorObject(&point);
    EXPECT_THROW(CDbPointVYN::create(CDbID::kIdZero), FatalError);

    int secondCalls = 0;
    CDbPointVYN::registerImplementationP0([&secondCalls] {
        ++secondCalls;
        return static_cast<CDbPointVYN*>(new TestPoint());
    });
    point = CDbPointVYN::newVectorObject();
    CDbPointVYN::destroyVectorObject(&point);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);

    CDbPointVYN::registerImplementationP0([] { return static_cast<CDbPointVYN*>(nullptr); });
    EXPECT_THROW(CDbPointVYN::newVectorObject(), AssertionError);
}

TEST(PointFactories, ScopedGuardInstallsAndRestoresAllThreeSlots)
{
    EmptyFactories empty;
    {
        ScopedTestPointFactories factories;
        CDbPointVYN* scratch = CDbPointVYN::newTemporaryVector();
        EXPECT_TRUE(scratch->Num_ID().isZero());
        EXPECT_NE(dynamic_cast<TestPoint*>(scratch), nullptr);
        CDbPointVYN* copy = scratch->copyTheVector();
        EXPECT_FALSE(copy->Num_ID().isZero());
        CDbPointVYN::destroyVectorObject(&copy);
        CDbPointVYN::destroyVectorObject(&scratch);
    }
    EXPECT_TRUE(CDbPointVYN::implementations().p0.empty());
    EXPECT_TRUE(CDbPointVYN::implementations().p1.empty());
    EXPECT_TRUE(CDbPointVYN::implementations().p2.empty());
}

TEST(PointFactories, DestroyNullsTheCallersPointerAndRefusesNull)
{
    ScopedTestPointFactories factories;
    CDbPointVYN* point = CDbPointVYN::create();
    CDbPointVYN::destroyVectorObject(&point);
    EXPECT_EQ(point, nullptr);
    EXPECT_THROW(CDbPointVYN::destroyVectorObject(&point), AssertionError);
    EXPECT_THROW(CDbPointVYN::destroyVectorObject(nullptr), AssertionError);
}

TEST(PointObject, NewPointDefaults)
{
    const TestPoint p;
    EXPECT_EQ(p.gradingLibIndex(), -1);
    EXPECT_TRUE(p.isCtrlAutoGrade());
    EXPECT_FALSE(p.isSelected());
    EXPECT_FALSE(p.isIrregular());
    EXPECT_EQ(p.next(), nullptr);
    EXPECT_EQ(p.previous(), nullptr);
    EXPECT_EQ(p.libA11(), 1.0f);
    EXPECT_EQ(p.libA12(), 0.0f);
    EXPECT_EQ(p.libA22(), 1.0f);
    EXPECT_EQ(p.getAutomaticGradingInfo(), nullptr);
    EXPECT_FALSE(p.isInvolvedInAutomaticGrading());
    EXPECT_EQ(p.regularGradation(), RegularGradation());
    EXPECT_EQ(p.attribute(), PointFeature::AttributePlain);
    EXPECT_FALSE(TestPoint().Num_ID().isZero());
    EXPECT_THROW(TestPoint(CDbID(5)), AssertionError);
}

TEST(PointObject, CopyModeCopyIsUnlinkedAndOwnsItsOwnGrading)
{
    auto source = gradedPoint();
    giveIrregular(*source, 4, 2);
    TestPoint neighbour;
    source->setNext(&neighbour);
    source->setPrevious(&neighbour);
    source->setSelection(true);
    source->setCtrlAutoGrade(false);
    source->setAutomaticGradingInfoRefState(true);
    source->setInternalIndex(6);

    TestPoint copy(source.get(), kNewId);
    EXPECT_EQ(copy.next(), nullptr);
    EXPECT_EQ(copy.previous(), nullptr);
    EXPECT_NE(copy.Num_ID(), source->Num_ID());
    EXPECT_TRUE(copy.isSelected());
    EXPECT_FALSE(copy.isCtrlAutoGrade());
    EXPECT_TRUE(copy.getAutomaticGradingInfoRefState());
    EXPECT_EQ(copy.internalIndex(), 6);
    EXPECT_EQ(copy.regularGradation(), source->regularGradation());
    EXPECT_EQ(copy.gradingLibIndex(), 3);
    EXPECT_EQ(copy.libA21(), -1.0f);
    EXPECT_EQ(copy.evolutionY(), 2.5f);
    EXPECT_EQ(copy.desizingX(), 0.5f);
    ASSERT_TRUE(copy.isIrregular());
    EXPECT_NE(copy.irregularGradation(), source->irregularGradation());
    EXPECT_EQ(*copy.irregularGradation(), *source->irregularGradation());

    // Separate records: freeing the source leaves the copy intact (ASan checks).
    source.reset();
    EXPECT_EQ(copy.irregularGradation()->getGradation(t_0_Based(3)), GeoPoint2D(4.0, -4.0));

    const TestPoint kept(&copy, kKeepId);
    EXPECT_EQ(kept.Num_ID(), copy.Num_ID());
    EXPECT_THROW(TestPoint(nullptr, kNewId), AssertionError);
}

TEST(PointObject, CopyVectorReplacesAnIrregularGradingOfAnotherSize)
{
    auto source = gradedPoint();
    giveIrregular(*source, 5, 3);
    TestPoint destination;
    giveIrregular(destination, 2, 1);
    destination.setCutType(1);
    destination.setCtrlAutoGrade(false);

    source->copyVector(&destination);
    ASSERT_TRUE(destination.isIrregular());
    EXPECT_EQ(destination.irregularGradation()->size(), 5);
    EXPECT_EQ(destination.irregularGradation()->indexMedium().To_Short_1_Based(), 3);
    EXPECT_EQ(destination.irregularGradation()->getGradation(t_0_Based(4)), GeoPoint2D(5.0, -5.0));
    EXPECT_EQ(destination.x(), 10.0);
    EXPECT_EQ(destination.gradingLibIndex(), 3);
    EXPECT_EQ(destination.evolutionX(), 1.5f);
    // Not copied: cutter role and automatic-grading control.
    EXPECT_EQ(destination.cutType(), 1);
    EXPECT_FALSE(destination.isCtrlAutoGrade());
}

TEST(PointObject, CopyVectorKeepsAnIrregularRecordOfTheSameSize)
{
    auto source = gradedPoint();
    giveIrregular(*source, 3, 2);
    TestPoint destination;
    giveIrregular(destination, 3, 1);
    const IrregularGradationData* record = destination.irregularGradation();
    source->copyVector(&destination);
    EXPECT_EQ(destination.irregularGradation(), record);
    EXPECT_EQ(*destination.irregularGradation(), *source->irregularGradation());
}

TEST(PointObject, CopyVectorFromARegularPointMakesTheDestinationRegular)
{
    auto source = gradedPoint();
    source->setFeaturePunch(PointFeature::PunchHole);
    TestPoint destination;
    giveIrregular(destination, 4, 2);
    destination.setSelection(true);
    destination.setDisplayMark(7);

    source->copyVector(&destination);
    EXPECT_FALSE(destination.isIrregular());
    EXPECT_EQ(destination.regularGradation(), source->regularGradation());
    EXPECT_FALSE(destination.isSelected());
    EXPECT_EQ(destination.displayMark(), 0);
    ASSERT_NE(destination.punchFeature(), nullptr);
    EXPECT_NE(destination.punchFeature(), source->punchFeature());
    EXPECT_EQ(destination.attribute(), PointFeature::PunchHole);

    EXPECT_THROW(source->copyVector(nullptr), AssertionError);
}

TEST(PointObject, TypeAndFeatureCopyLetsTheLastFieldsOverrideTheCutType)
{
    TestPoint source;
    source.setType(PointFeature::TypeCorner);
    source.setFeaturePunch(PointFeature::PunchSymbol);
    source.setCutType(1);        // up-down on, symmetric 0
    source.setEndSymmetric();    // symmetric 2, up-down still on
    source.setGeoFlags(0x11);
    source.setXY(1.0, 1.0);

    TestPoint destination;
    source.copyVectorTypeAndFeature(&destination);
    EXPECT_EQ(destination.type(), PointFeature::TypeCorner);
    EXPECT_EQ(destination.geoFlags(), 0x11);
    EXPECT_EQ(destination.cutType(), 1);
    EXPECT_TRUE(destination.getIsUpdown());
    EXPECT_EQ(destination.symmetricType(), 2);
    ASSERT_NE(destination.punchFeature(), nullptr);
    EXPECT_NE(destination.punchFeature(), source.punchFeature());
    // The position is not part of the feature.
    EXPECT_EQ(destination.x(), 0.0);

    TestPoint plain;
    plain.setAttribute(PointFeature::NotchSimple);
    plain.copyVectorTypeAndFeature(&destination);
    EXPECT_EQ(destination.punchFeature(), nullptr);
    EXPECT_EQ(destination.attribute(), PointFeature::NotchSimple);
    EXPECT_THROW(plain.copyVectorTypeAndFeature(nullptr), AssertionError);
}

TEST(PointObject, OffTypesCannotBeSelectedBySetSelected)
{
    TestPoint p;
    p.setType(PointFeature::TypeIntermediateOff);
    p.setSelected(true);
    EXPECT_FALSE(p.isSelected());
    p.setVectorSelection(true);
    EXPECT_FALSE(p.isSelected());
    p.setDisplayMark(4);
    p.setSelection(true);
    EXPECT_TRUE(p.isSelected());
    EXPECT_EQ(p.displayMark(), 0);
    p.setVectorSelection(false);
    EXPECT_FALSE(p.isSelected());

    // An unchanged selection keeps the mark.
    p.setDisplayMark(4);
    p.setSelection(false);
    EXPECT_EQ(p.displayMark(), 4);
}

TEST(PointObject, OnlyControlPointsAreSelectableAsControls)
{
    TestPoint p;
    EXPECT_FALSE(p.isControlPointSelectAble());
    p.setType(PointFeature::TypeControl);
    EXPECT_TRUE(p.isControlPointSelectAble());
}

TEST(PointObject, PositionOperatorsMoveThePointOnly)
{
    TestPoint p;
    p.setFeaturePunch(PointFeature::PunchHole);
    p = GeoPoint2D(2.0, 3.0);
    p += GeoPoint2D(1.0, -1.0);
    EXPECT_EQ(p.x(), 3.0);
    EXPECT_EQ(p.y(), 2.0);
    EXPECT_EQ(p.attribute(), PointFeature::PunchHole);
}

TEST(PointObject, AutomaticGradingHooksWithoutARecord)
{
    TestPoint p;
    EXPECT_FALSE(p.hasThisVectorAsVectorRef(p.Num_ID()));
    p.setAutomaticGradingInfoRefState(true);
    EXPECT_TRUE(p.isInvolvedInAutomaticGrading());
    EXPECT_NO_THROW(p.setAutomaticGradingInfo(nullptr));
}

TEST(PointObject, DestroyingCloneParamsIsTheWrongContext)
{
    TestPoint p;
    EXPECT_EQ(fatalText([&p] { p.destroyCloneElementParamsInstant(); }), "Wrong context");
}

TEST(PointObject, PurgeMakesThePointRegular)
{
    TestPoint p;
    giveIrregular(p, 3, 2);
    p.purgeIrregGrading();
    EXPECT_FALSE(p.isIrregular());
}

TEST(PointJson, RegularPointRoundTrips)
{
    auto source = gradedPoint();
    source->setType(PointFeature::TypeCorner);
    source->setFeaturePunch(PointFeature::PunchHole);
    source->setCtrlAutoGrade(false);
    source->setAutomaticGradingInfoRefState(true);

    const XJsonObject json = source->toJson();
    EXPECT_TRUE(json.contains(QStringLiteral("base_data")));
    EXPECT_EQ(json.value(QStringLiteral("position")).toObject().value(QStringLiteral("x")).toDouble(), 10.0);
    EXPECT_FALSE(json.value(QStringLiteral("is_irregular")).toBool(true));

    TestPoint read;
    read.fromJson(json);
    EXPECT_EQ(read.Num_ID(), source->Num_ID());
    EXPECT_EQ(read.x(), 10.0);
    EXPECT_EQ(read.y(), 20.0);
    EXPECT_EQ(read.type(), PointFeature::TypeCorner);
    ASSERT_NE(read.punchFeature(), nullptr);
    EXPECT_EQ(*read.punchFeature(), *source->punchFeature());
    EXPECT_EQ(read.regularGradation(), source->regularGradation());
    EXPECT_EQ(read.gradingLibIndex(), 3);
    EXPECT_EQ(read.libA12(), 1.0f);
    EXPECT_EQ(read.libA21(), -1.0f);
    EXPECT_EQ(read.desizingY(), -0.5f);
    EXPECT_EQ(read.evolutionX(), 1.5f);
    EXPECT_FALSE(read.isCtrlAutoGrade());
    EXPECT_TRUE(read.getAutomaticGradingInfoRefState());
    EXPECT_FALSE(read.isIrregular());
}

TEST(PointJson, IrregularPointRoundTrips)
{
    auto source = gradedPoint();
    giveIrregular(*source, 4, 3);
    const XJsonObject json = source->toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("regular_gradation")));

    TestPoint read;
    read.fromJson(json);
    ASSERT_TRUE(read.isIrregular());
    EXPECT_EQ(*read.irregularGradation(), *source->irregularGradation());
}

TEST(PointJson, LibraryMatrixIsStoredOnlyWithALibraryIndex)
{
    TestPoint p;
    XJsonObject json = p.toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("a11")));

    json.insert(QStringLiteral("a11"), 9.0);
    TestPoint read;
    read.setLibTransform(2.0f, 0.0f, 0.0f, 2.0f);
    read.fromJson(json);
    EXPECT_EQ(read.gradingLibIndex(), -1);
    EXPECT_EQ(read.libA11(), 2.0f);
}

TEST(PointJson, MissingControlFlagReadsAsOn)
{
    TestPoint p;
    p.setCtrlAutoGrade(false);
    XJsonObject json = p.toJson();
    json.remove(QStringLiteral("is_ctrl_auto_grade"));
    TestPoint read;
    read.setCtrlAutoGrade(false);
    read.fromJson(json);
    EXPECT_TRUE(read.isCtrlAutoGrade());
}

TEST(PointJson, RegularGradingReadsAtMostFiveIncrements)
{
    struct Case {
        int elements;
        double fourthX; // increment 4 before reading is (4, 8)
    };
    const Case cases[] = {{7, 100.0 + 3}, {3, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        XJsonArray increments;
        for (int i = 0; i < c.elements; ++i)
            increments.append(GeoPoint2D(100.0 + i, 0.0).GeoPoint2D::toJson());
        auto point = gradedPoint();
        XJsonObject json = point->toJson();
        json.insert(QStringLiteral("regular_gradation"), XJsonObject{{QStringLiteral("gradation_datas"), increments}});
        point->fromJson(json);
        EXPECT_EQ(point->regularGradation().getGradation(t_1_Based(1)), GeoPoint2D(100.0, 0.0));
        EXPECT_EQ(point->regularGradation().getGradation(t_1_Based(4)).x(), c.fourthX);
    }
}

TEST(PointJson, CoordinatesBeyondAMillionAreRefused)
{
    struct Case {
        double x;
        double y;
        bool valid;
    };
    const Case cases[] = {{1000000.0, -1000000.0, true}, {1000000.5, 0.0, false}, {0.0, -1000001.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TestPoint source;
        source.setXY(c.x, c.y);
        TestPoint read;
        if (c.valid) {
            EXPECT_NO_THROW(read.fromJson(source.toJson()));
            continue;
        }
        try {
            read.fromJson(source.toJson());
            ADD_FAILURE() << "accepted";
        } catch (const AssertionError& e) {
            EXPECT_STREQ(e.what(), "Invalid coordinates");
        }
    }
}

TEST(PointJson, MalformedIrregularGradingLeavesTheGradingUntouched)
{
    auto point = gradedPoint();
    giveIrregular(*point, 2, 1);
    XJsonObject json = point->toJson();
    XJsonObject irregular = json.value(QStringLiteral("irregular_gradation")).toObject();
    irregular.insert(QStringLiteral("medium_index"), 9);
    json.insert(QStringLiteral("irregular_gradation"), irregular);
    const IrregularGradationData before = *point->irregularGradation();
    EXPECT_THROW(point->fromJson(json), FormatError);
    ASSERT_TRUE(point->isIrregular());
    EXPECT_EQ(*point->irregularGradation(), before);
}

TEST(PointJson, AutomaticGradingRecordsAreNotReadYet)
{
    TestPoint p;
    XJsonObject json = p.toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("auto_grading_type")));
    json.insert(QStringLiteral("auto_grading_type"), 2);
    EXPECT_THROW(TestPoint().fromJson(json), UnsupportedFeature);
    json.insert(QStringLiteral("auto_grading_type"), 1);
    TestPoint read;
    EXPECT_NO_THROW(read.fromJson(json));
    EXPECT_EQ(read.getAutomaticGradingInfo(), nullptr);
}
