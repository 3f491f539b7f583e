// Tests of line traits: the property chart and its JSON form, the vertex rule of the
// patterns, the trait trees, the style switches record and the per-view offsets.
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/ViewManager.h"

#include "core/VynErrors.h"
#include "model/CurveObject.h"
#include "model/tests/support/TemporarySettings.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPoint.h"

#include <QBuffer>
#include <QDataStream>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace VynSystem {
namespace {

using TestSupport::TestPoint;

// --- TraitInfo ---

TEST(TraitInfoTest, NewTraitHasTheDefaultsAndNoVertices)
{
    TraitInfo trait;
    EXPECT_EQ(trait.Avoir_Type(), continu_simple);
    EXPECT_EQ(trait.penDownLength(), 0.0);
    EXPECT_EQ(trait.amplitude(), 0.0);
    EXPECT_EQ(trait.penUpLength(), 0.0);
    EXPECT_EQ(trait.getArrowSide(), 3);
    EXPECT_EQ(trait.Get_Trait_Orientation(), kFromV1);
    EXPECT_FALSE(trait.Est_Feuille());
    EXPECT_EQ(trait.getDistanceVertexAdjacent(0.0, 10.0), -1.0);
}

TEST(TraitInfoTest, VertexRuleFindsTheNeighbouringPatternVertex)
{
    struct Case {
        e_Type_Trait type;
        double penDown;
        double from;
        double to;
        double expected;
    };
    const Case cases[] = {
        // Zigzag, step 8 / 2 = 4.
        {triangulaire, 8.0, 0.0, 10.0, 8.0},   // last vertex in [0, 10]
        {triangulaire, 8.0, 5.0, 7.0, -1.0},   // 4 lies before 5, 8 after 7
        {triangulaire, 8.0, 8.0, 0.0, 12.0},   // next vertex after 8
        {triangulaire, 8.0, 7.99999, 0.0, 12.0}, // 7.99999 counts as the vertex 8
        // Wave, step 16 / 16 = 1.
        {sinusoidal, 16.0, 2.5, 0.0, 3.0},
        {sinusoidal, 16.0, 0.2, 3.7, 3.0},
        {line_arrow_wave, 16.0, 2.5, 0.0, 3.0},
        // Other styles have no vertices.
        {discontinu_simple, 8.0, 0.0, 10.0, -1.0},
        // No wavelength: no vertices (and no division by zero).
        {triangulaire, 0.0, 0.0, 10.0, -1.0},
        {sinusoidal, 0.0, 5.0, 0.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.from << " to " << c.to);
        TraitInfo trait;
        trait.setPropertyChart(c.type, c.penDown, 1.0, 0.0, 3);
        EXPECT_NEAR(trait.getDistanceVertexAdjacent(c.from, c.to), c.expected, 1e-9);
    }
}

TEST(TraitInfoTest, PropertyChartCopyLeavesTheTreeStateAndFullCopyTakesIt)
{
    TraitInfo source;
    source.setPropertyChart(sinusoidal, 4.0, 2.0, 1.0, 1);
    source.Set_Trait_Orientation(kFromV2);
    source.Set_Distance_Initiale(7.0);
    source.Set_Vector_Longitudinal(GeoPoint2D(1.0, 2.0));
    source.Set_Etat_Feuille(true);

    TraitInfo chartOnly;
    chartOnly.Set_Distance_Initiale(3.0);
    chartOnly.copyPropertyChart(source);
    EXPECT_EQ(chartOnly.Avoir_Type(), sinusoidal);
    EXPECT_EQ(chartOnly.penDownLength(), 4.0);
    EXPECT_EQ(chartOnly.amplitude(), 2.0);
    EXPECT_EQ(chartOnly.penUpLength(), 1.0);
    EXPECT_EQ(chartOnly.getArrowSide(), 1);
    EXPECT_EQ(chartOnly.Get_Trait_Orientation(), kFromV1);
    EXPECT_EQ(chartOnly.Avoir_Distance_Initial(), 3.0);
    EXPECT_EQ(chartOnly.Get_Vector_Longitudinal(), GeoPoint2D());
    EXPECT_FALSE(chartOnly.Est_Feuille());

    TraitInfo full;
    full.copyTraitInfo(source);
    EXPECT_EQ(full.Get_Trait_Orientation(), kFromV2);
    EXPECT_EQ(full.Avoir_Distance_Initial(), 7.0);
    EXPECT_EQ(full.Get_Vector_Longitudinal(), GeoPoint2D(1.0, 2.0));
    EXPECT_TRUE(full.Est_Feuille());

    // Resetting the chart keeps the tree state.
    full.initializePropertyChart();
    EXPECT_EQ(full.Avoir_Type(), continu_simple);
    EXPECT_EQ(full.getArrowSide(), 3);
    EXPECT_EQ(full.Avoir_Distance_Initial(), 7.0);
}

TEST(TraitInfoTest, PropertyChartIntoNullOutputsIsRefused)
{
    TraitInfo trait;
    e_Type_Trait type;
    double a = 0.0;
    double b = 0.0;
    int side = 0;
    EXPECT_THROW(trait.getPropertyChart(&type, &a, &b, nullptr, &side), AssertionError);
    EXPECT_THROW(trait.getPropertyChart(&type, &a, &b, &a, nullptr), AssertionError);
}

TEST(TraitInfoTest, JsonHoldsThePropertyChart)
{
    TraitInfo source;
    source.setPropertyChart(line_arrow_line, 2.5, 1.5, 0.5, 2);
    source.Set_Distance_Initiale(9.0);
    const XJsonObject json = source.toJson();
    EXPECT_EQ(json.value(QStringLiteral("type")).toInt(), 7);
    EXPECT_EQ(json.value(QStringLiteral("pen_down_length")).toDouble(), 2.5);
    EXPECT_EQ(json.value(QStringLiteral("amplitude")).toDouble(), 1.5);
    EXPECT_EQ(json.value(QStringLiteral("pen_up_length")).toDouble(), 0.5);
    EXPECT_EQ(json.value(QStringLiteral("arrow_side")).toInt(), 2);
    // The tree state is not persisted.
    EXPECT_EQ(json.size(), 5);

    TraitInfo read;
    read.fromJson(json);
    EXPECT_EQ(read.Avoir_Type(), line_arrow_line);
    EXPECT_EQ(read.penDownLength(), 2.5);
    EXPECT_EQ(read.amplitude(), 1.5);
    EXPECT_EQ(read.penUpLength(), 0.5);
    EXPECT_EQ(read.getArrowSide(), 2);
    EXPECT_EQ(read.Avoir_Distance_Initial(), 0.0);
}

TEST(TraitInfoTest, JsonWithoutArrowSideReadsBothEnds)
{
    TraitInfo trait;
    trait.setArrowSide(0);
    trait.fromJson(XJsonObject{{QStringLiteral("type"), 6}});
    EXPECT_EQ(trait.Avoir_Type(), line_arrow);
    EXPECT_EQ(trait.getArrowSide(), 3);
    EXPECT_EQ(trait.penDownLength(), 0.0);

    trait.fromJson(XJsonObject{{QStringLiteral("type"), 6}, {QStringLiteral("arrow_side"), 0}});
    EXPECT_EQ(trait.getArrowSide(), 0);
}

TEST(TraitInfoTest, JsonWithAnUnknownStyleIsAFormatErrorAndChangesNothing)
{
    TraitInfo trait;
    trait.setPropertyChart(discontinu_simple, 2.0, 0.0, 1.0, 1);
    for (int type : {12, -1}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(trait.fromJson(XJsonObject{{QStringLiteral("type"), type},
                                                {QStringLiteral("pen_down_length"), 5.0}}),
                     FormatError);
        EXPECT_EQ(trait.Avoir_Type(), discontinu_simple);
        EXPECT_EQ(trait.penDownLength(), 2.0);
    }
}

// --- t_Options_Traits ---

TEST(OptionsTraitsTest, SwitchesStartOnAndFollowTheSetters)
{
    t_Options_Traits options;
    for (qint32 key = 0; key < t_Options_Traits::kSwitchCount; ++key)
        EXPECT_TRUE(options.Type_Trait_Actif(static_cast<t_Options_Traits::DataOffset>(key))) << key;
    EXPECT_TRUE(options.line_arrow_wave_up());

    options.Fixer_Options_Trait(false);
    for (qint32 key = 0; key < t_Options_Traits::kSwitchCount; ++key)
        EXPECT_FALSE(options.Type_Trait_Actif(static_cast<t_Options_Traits::DataOffset>(key))) << key;
    EXPECT_FALSE(options.continu_simple());

    options.set_sinusoidal(true);
    EXPECT_TRUE(options.Type_Trait_Actif(t_Options_Traits::k_sinusoidal));
    EXPECT_TRUE(options.sinusoidal());
    options.Active_Type_Trait(t_Options_Traits::k_line_arrow);
    EXPECT_TRUE(options.line_arrow());
    EXPECT_FALSE(options.line_arrow_line());

    EXPECT_THROW(options.Active_Type_Trait(static_cast<t_Options_Traits::DataOffset>(12)), AssertionError);
}

TEST(OptionsTraitsTest, StreamReadsTwelveSwitchesInKeyOrder)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (int key = 0; key < 12; ++key)
            out << (key % 3 == 0); // keys 0, 3, 6, 9 on
        out << qint32(77);
    }
    QDataStream in(bytes);
    t_Options_Traits options;
    in >> options;
    qint32 after = 0;
    in >> after;
    EXPECT_EQ(after, 77);
    for (qint32 key = 0; key < 12; ++key)
        EXPECT_EQ(options.Type_Trait_Actif(static_cast<t_Options_Traits::DataOffset>(key)), key % 3 == 0) << key;
}

TEST(OptionsTraitsTest, StreamWritesWhatItReadsSoFollowingRecordsStayAligned)
{
    t_Options_Traits source;
    source.Fixer_Options_Trait(false);
    source.set_triangulaire(true);
    source.set_line_arrow_center(true);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source << qint32(42);
    }
    // Twelve one-byte bools, then the 4-byte marker.
    EXPECT_EQ(bytes.size(), 12 + 4);

    QDataStream in(bytes);
    t_Options_Traits read;
    qint32 after = 0;
    in >> read >> after;
    EXPECT_EQ(after, 42);
    for (qint32 key = 0; key < 12; ++key) {
        const auto offset = static_cast<t_Options_Traits::DataOffset>(key);
        EXPECT_EQ(read.Type_Trait_Actif(offset), source.Type_Trait_Actif(offset)) << key;
    }
}

TEST(OptionsTraitsTest, ShortStreamLeavesTheSwitchesAsTheyWere)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (int key = 0; key < 5; ++key)
            out << false;
    }
    QDataStream in(bytes);
    t_Options_Traits options;
    in >> options;
    EXPECT_NE(in.status(), QDataStream::Ok);
    EXPECT_TRUE(options.continu_simple());
    EXPECT_TRUE(options.sinusoidal());
}

class OptionsTraitsSettingsTest : public TestSupport::TemporarySettings {
protected:
    OptionsTraitsSettingsTest() : TemporarySettings(QStringLiteral("OptionsTraitsSettingsTest")) {}
};

TEST_F(OptionsTraitsSettingsTest, SaveAndLoadGoThroughThePlotLinetypesSection)
{
    t_Options_Traits saved;
    saved.Fixer_Options_Trait(false);
    saved.set_discontinu_double(true);
    saved.save();

    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("plot_linetypes/option/_2")).toBool(), true);
    EXPECT_EQ(settings.value(QStringLiteral("plot_linetypes/option/_5")).toBool(), false);
    EXPECT_TRUE(settings.contains(QStringLiteral("plot_linetypes/option/_11")));
    // A key that is not one of the switches is not taken.
    settings.setValue(QStringLiteral("plot_linetypes/option/_40"), true);
    settings.sync();

    t_Options_Traits loaded;
    loaded.load();
    for (qint32 key = 0; key < 12; ++key) {
        const auto offset = static_cast<t_Options_Traits::DataOffset>(key);
        EXPECT_EQ(loaded.Type_Trait_Actif(offset), key == 2) << key;
    }
}

// --- CDbViewManager ---

TEST(ViewManagerTest, OffsetsStartNullAndAccumulate)
{
    CDbViewManager manager;
    EXPECT_EQ(manager.viewVector(0), GeoPoint2D());
    EXPECT_EQ(manager.viewVector(1), GeoPoint2D());
    manager.setDisplacement(1, GeoPoint2D(3.0, 4.0));
    manager.setDisplacement(1, GeoPoint2D(3.0, 4.0));
    EXPECT_EQ(manager.displacement(0, 1), GeoPoint2D(6.0, 8.0));
    EXPECT_EQ(manager.displacement(1, 0), GeoPoint2D(-6.0, -8.0));

    CDbViewManager copy(manager);
    EXPECT_EQ(copy.viewVector(1), GeoPoint2D(6.0, 8.0));

    EXPECT_THROW(manager.viewVector(2), AssertionError);
    EXPECT_THROW(manager.setDisplacement(-1, GeoPoint2D(1.0, 1.0)), AssertionError);
}

// --- TraitTree ---

// Points and straight lines between them; the lines are detached before they go.
class TraitTreeTest : public ::testing::Test {
protected:
    TestPoint* point(double x, double y)
    {
        m_points.push_back(std::make_unique<TestPoint>());
        *m_points.back() = GeoPoint2D(x, y);
        return m_points.back().get();
    }
    LineObject* line(CDbPointVYN* a, CDbPointVYN* b)
    {
        m_lines.push_back(std::make_unique<LineObject>());
        m_lines.back()->setV1AndV2(a, b);
        return m_lines.back().get();
    }
    TraitTree* node(LineObject* l)
    {
        m_nodes.push_back(std::make_unique<TraitTree>(l));
        return m_nodes.back().get();
    }
    void TearDown() override
    {
        for (auto& l : m_lines)
            l->setV1AndV2(nullptr, nullptr);
    }

    std::vector<std::unique_ptr<TestPoint>> m_points;
    std::vector<std::unique_ptr<LineObject>> m_lines;
    std::vector<std::unique_ptr<TraitTree>> m_nodes;
};

TEST_F(TraitTreeTest, LineMeetingTheFarEndWithItsSecondEndIsDrawnFromV2)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    TestPoint* c = point(10, 5);
    LineObject* rootLine = line(a, b);
    LineObject* next = line(c, b); // V2 meets the root's far end b
    TraitTree* root = node(rootLine);
    TraitTree* added = node(next);
    QListEx<TraitTree*> roots{root, added};

    EXPECT_TRUE(root->addTraitInTree(added, roots));
    EXPECT_EQ(next->getTraitInfo()->Get_Trait_Orientation(), kFromV2);
    EXPECT_EQ(added->Get_Trait_Tronc(), root);
    EXPECT_EQ(root->Avoir_Trait_Branche(), QListEx<TraitTree*>{added});
    EXPECT_EQ(roots, QListEx<TraitTree*>{root});

    // A line that meets the new line's far end c hangs under it, reached through the branch.
    TestPoint* d = point(0, 5);
    LineObject* third = line(c, d);
    TraitTree* thirdNode = node(third);
    roots.append(thirdNode);
    EXPECT_TRUE(root->addTraitInTree(thirdNode, roots));
    EXPECT_EQ(thirdNode->Get_Trait_Tronc(), added);
    EXPECT_EQ(third->getTraitInfo()->Get_Trait_Orientation(), kFromV1);
    EXPECT_EQ(root->obtainTraitFromTree(third), thirdNode);
    EXPECT_EQ(root->obtainTraitFromTree(rootLine), root);

    // A line touching neither far end is not taken.
    LineObject* apart = line(point(50, 50), point(60, 60));
    TraitTree* apartNode = node(apart);
    roots.append(apartNode);
    EXPECT_FALSE(root->addTraitInTree(apartNode, roots));
    EXPECT_EQ(apartNode->Get_Trait_Tronc(), nullptr);
    EXPECT_TRUE(roots.contains(apartNode));
    EXPECT_EQ(root->obtainTraitFromTree(apart), nullptr);
}

TEST_F(TraitTreeTest, BranchThatOnlyMeetsTheNewLineMovesUnderIt)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    TestPoint* c = point(20, 0);
    TestPoint* d = point(20, 10);
    LineObject* rootLine = line(a, b);
    LineObject* stray = line(c, d); // meets neither a nor b
    LineObject* bridge = line(b, c);
    TraitTree* root = node(rootLine);
    TraitTree* strayNode = node(stray);
    strayNode->setTraitTrunk(root); // hung there by an earlier build
    TraitTree* bridgeNode = node(bridge);
    QListEx<TraitTree*> roots{root, bridgeNode};

    EXPECT_TRUE(root->addTraitInTree(bridgeNode, roots));
    EXPECT_EQ(root->Avoir_Trait_Branche(), QListEx<TraitTree*>{bridgeNode});
    EXPECT_EQ(bridgeNode->Avoir_Trait_Branche(), QListEx<TraitTree*>{strayNode});
    EXPECT_EQ(strayNode->Get_Trait_Tronc(), bridgeNode);
    EXPECT_EQ(bridge->getTraitInfo()->Get_Trait_Orientation(), kFromV1);
}

TEST_F(TraitTreeTest, RemovingALineMakesItsBranchesRoots)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    TestPoint* c = point(20, 0);
    LineObject* rootLine = line(a, b);
    LineObject* middle = line(b, c);
    LineObject* left = line(c, point(30, 0));
    LineObject* right = line(c, point(20, 10));
    TraitTree* root = node(rootLine);
    TraitTree* middleNode = node(middle);
    TraitTree* leftNode = node(left);
    TraitTree* rightNode = node(right);
    middleNode->setTraitTrunk(root);
    leftNode->setTraitTrunk(middleNode);
    rightNode->setTraitTrunk(middleNode);
    QListEx<TraitTree*> roots{root};

    EXPECT_EQ(root->removeTraitFromTree(line(a, c), roots), nullptr);
    TraitTree* removed = root->removeTraitFromTree(middle, roots);
    EXPECT_EQ(removed, middleNode);
    EXPECT_TRUE(root->Avoir_Trait_Branche().isEmpty());
    EXPECT_TRUE(middleNode->Avoir_Trait_Branche().isEmpty());
    EXPECT_EQ(middleNode->Get_Trait_Tronc(), nullptr);
    EXPECT_EQ(roots, (QListEx<TraitTree*>{root, leftNode, rightNode}));
    EXPECT_EQ(leftNode->Get_Trait_Tronc(), nullptr);
    EXPECT_EQ(rightNode->Get_Trait_Tronc(), nullptr);

    // The tree's own root is the piece's business: handing it out would leave a deleted tree.
    EXPECT_THROW(root->removeTraitFromTree(rootLine, roots), AssertionError);
}

TEST_F(TraitTreeTest, NullArgumentsAreRefused)
{
    TraitTree* root = node(line(point(0, 0), point(1, 0)));
    QListEx<TraitTree*> roots{root};
    EXPECT_THROW(root->obtainTraitFromTree(nullptr), AssertionError);
    EXPECT_THROW(root->addTraitInTree(nullptr, roots), AssertionError);
    EXPECT_THROW(root->removeTraitFromTree(nullptr, roots), AssertionError);
}

TEST_F(TraitTreeTest, StatePassesDownWithTheLengthBeforeEachLine)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(3, 4); // root length 5
    LineObject* rootLine = line(a, b);
    LineObject* first = line(b, point(10, 4));
    LineObject* second = line(b, point(3, 10));
    TraitTree* root = node(rootLine);
    node(first)->setTraitTrunk(root);
    node(second)->setTraitTrunk(root);
    rootLine->getTraitInfo()->Set_Distance_Initiale(4.0);

    root->transmitNewsDistance();
    EXPECT_FALSE(rootLine->getTraitInfo()->Est_Feuille());
    EXPECT_EQ(rootLine->getTraitInfo()->Avoir_Distance_Initial(), 0.0);
    EXPECT_TRUE(first->getTraitInfo()->Est_Feuille());
    EXPECT_NEAR(first->getTraitInfo()->Avoir_Distance_Initial(), 5.0, 1e-9);
    EXPECT_NEAR(second->getTraitInfo()->Avoir_Distance_Initial(), 5.0, 1e-9);
    // Style 0 has no vertices: the direction comes from the (root) trunk, the null point.
    EXPECT_EQ(first->getTraitInfo()->Get_Vector_Longitudinal(), GeoPoint2D());
}

TEST_F(TraitTreeTest, DirectionAtTheJointIsTheLineOwnWhenItHoldsAVertex)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(8, 0);
    LineObject* rootLine = line(a, b);
    rootLine->getTraitInfo()->setPropertyChart(triangulaire, 4.0, 1.0, 0.0, 3);
    LineObject* next = line(b, point(8, 8));
    TraitTree* root = node(rootLine);
    TraitTree* child = node(next);
    child->setTraitTrunk(root);

    // Length 8 holds the zigzag corners 2, 4, 6, 8.
    EXPECT_EQ(root->getLongitudinalVector(child), GeoPoint2D(8.0, 0.0)); // V2 - V1, not normalised
    rootLine->getTraitInfo()->Set_Trait_Orientation(kFromV2);
    EXPECT_EQ(root->getLongitudinalVector(child), GeoPoint2D(-8.0, 0.0));
}

TEST_F(TraitTreeTest, DirectionWithoutAVertexComesFromTheTrunk)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(0, 8);
    TestPoint* c = point(1, 8);
    LineObject* rootLine = line(a, b);
    rootLine->getTraitInfo()->setPropertyChart(triangulaire, 4.0, 1.0, 0.0, 3);
    LineObject* shortLine = line(b, c); // plain style: no vertices of its own
    LineObject* last = line(c, point(1, 0));
    TraitTree* root = node(rootLine);
    TraitTree* middle = node(shortLine);
    TraitTree* end = node(last);
    middle->setTraitTrunk(root);
    end->setTraitTrunk(middle);
    EXPECT_EQ(middle->getLongitudinalVector(end), GeoPoint2D(0.0, 8.0));
    // At a root without vertices the answer is the null point.
    rootLine->getTraitInfo()->initializePropertyChart();
    EXPECT_EQ(middle->getLongitudinalVector(end), GeoPoint2D());
}

TEST_F(TraitTreeTest, DirectionAlongACurveIsTakenAtTheJoint)
{
    TestSupport::ScopedTestPointFactories pointFactories;
    TestSupport::ScopedTestCurveFactories curveFactories;
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    CurveObject* curve = CurveObject::create(a, GeoPoint2D(5, 5), b);
    ASSERT_TRUE(curve->calculateCurve());
    LineObject* curved = line(a, b);
    curved->setCurveLine(curve);
    curved->getTraitInfo()->setPropertyChart(sinusoidal, 1.6, 1.0, 0.0, 3);
    LineObject* atV2 = line(b, point(20, 0));
    LineObject* atV1 = line(a, point(-10, 0));
    TraitTree* root = node(curved);
    TraitTree* childAtV2 = node(atV2);
    TraitTree* childAtV1 = node(atV1);

    const GeoPoint2D second = *curve->getCurvePointByIndex(2);
    const GeoPoint2D beforeLast = *curve->getCurvePointByIndex(static_cast<short>(curve->pointNumber() - 1));
    EXPECT_EQ(root->getLongitudinalVector(childAtV1), second - GeoPoint2D(0, 0));
    EXPECT_EQ(root->getLongitudinalVector(childAtV2), GeoPoint2D(10, 0) - beforeLast);
    curved->getTraitInfo()->Set_Trait_Orientation(kFromV2);
    EXPECT_EQ(root->getLongitudinalVector(childAtV2), beforeLast - GeoPoint2D(10, 0));

    curved->setCurveLine(nullptr);
    CurveObject::emptyAndDestroyCurve(curve);
}

TEST_F(TraitTreeTest, UnconnectedLineIsNoRootOfAnother)
{
    // A line without ends passes nothing on.
    LineObject* bare = line(nullptr, nullptr);
    TraitTree* root = node(bare);
    bare->getTraitInfo()->Set_Distance_Initiale(3.0);
    root->transmitNewsDistance();
    EXPECT_EQ(bare->getTraitInfo()->Avoir_Distance_Initial(), 3.0);
    EXPECT_FALSE(bare->getTraitInfo()->Est_Feuille());
}

} // namespace
} // namespace VynSystem
