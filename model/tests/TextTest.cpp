// Texts: box sizes from the font metrics, the layout of a path text, copies of the
// path, extents in the grading sizes and the JSON form. Metrics need a GUI
// application: the fixture makes an offscreen one for these tests only.
#include "core/VynErrors.h"
#include "model/CurveObject.h"
#include "model/GradationData.h"
#include "model/TextFonts.h"
#include "model/TextVYN.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPoint.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define TEXT_TEST_LSAN 1
#endif

namespace VynSystem {
namespace {

using TestSupport::ScopedTestCurveFactories;
using TestSupport::ScopedTestPointFactories;
using TestSupport::TestPoint;

const double kTol = 1e-9;

// A QGuiApplication for one test when the program has none (it makes none itself).
class ScopedGuiApplication {
public:
    ScopedGuiApplication()
    {
        if (QCoreApplication::instance())
            return;
#ifdef TEXT_TEST_LSAN
        // The offscreen platform never frees the screen it makes at start-up.
        __lsan::ScopedDisabler qtPlatformStartUp;
#endif
        m_application = std::make_unique<QGuiApplication>(s_argc, s_argv);
    }
    ScopedGuiApplication(const ScopedGuiApplication&) = delete;
    ScopedGuiApplication& operator=(const ScopedGuiApplication&) = delete;

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "VynConjoin_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

// An object of the model that is neither a point nor a curve.
class OtherObject : public CDbObjetVYN {
public:
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }
};

class TextTest : public ::testing::Test {
protected:
    ScopedGuiApplication application;
    ScopedTestPointFactories points;
    ScopedTestCurveFactories curves;

    // Points handed to setPath stay owned by the test (the text copies them).
    CDbPointVYN* point(double x, double y)
    {
        m_owned.push_back(std::unique_ptr<CDbPointVYN>(CDbPointVYN::create()));
        m_owned.back()->setXY(x, y);
        return m_owned.back().get();
    }

    // A curve between two of the test's points; the test frees it (ends excluded).
    CurveObject* curve(CDbPointVYN* from, const GeoPoint2D& control, CDbPointVYN* to)
    {
        CurveObject* c = CurveObject::create(from, control, to);
        m_curves.push_back(c);
        c->calculateCurve();
        return c;
    }

    ~TextTest() override
    {
        for (CurveObject* c : m_curves) {
            c->setEndPoint(CDbGeoObjetVYN::begin, nullptr);
            c->setEndPoint(CDbGeoObjetVYN::end, nullptr);
            delete c;
        }
    }

    // A path text along the x axis from (0, 0) to (length, 0).
    void straightPath(TextVYN& text, double length)
    {
        text.setPath({point(0, 0), point(length, 0)});
    }

private:
    std::vector<std::unique_ptr<CDbPointVYN>> m_owned;
    std::vector<CurveObject*> m_curves;
};

// --- Box -------------------------------------------------------------------------------

TEST_F(TextTest, NewTextHasDefaultsAndNoBoxUntilItsContentIsSet)
{
    TextVYN text;
    EXPECT_EQ(text.width(), 0.0);
    EXPECT_EQ(text.height(), 0.0);
    EXPECT_EQ(static_cast<int>(text.alignment()), 0x44);
    EXPECT_EQ(text.letterSize(), 18);
    EXPECT_EQ(text.angle(), 0.0);
    EXPECT_EQ(text.center()->type(), PointFeature::TypeCorner);
    EXPECT_TRUE(text.path().isEmpty());

    text.setAngle(30.0); // stores only
    EXPECT_EQ(text.width(), 0.0);
    text.setAlignment(Qt::AlignLeft);
    EXPECT_GE(text.width(), 1.0);
    EXPECT_GE(text.height(), 1.0);
}

TEST_F(TextTest, BoxIsNeverSmallerThanOneByOne)
{
    struct Case {
        const char* content;
        short size;
    } cases[] = {{"", 18}, {"", 1}, {"i", 1}, {"a\nb", 1}, {".", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.content) + " @" + std::to_string(c.size));
        TextVYN text;
        text.setLetterSize(c.size);
        text.setContent(QString::fromLatin1(c.content));
        EXPECT_GE(text.width(), 1.0);
        EXPECT_GE(text.height(), 1.0);
    }
    // An empty content is one line: width 1, height max(charHeight, 1).
    TextVYN text;
    text.setContent(QString());
    EXPECT_EQ(text.width(), 1.0);
    EXPECT_DOUBLE_EQ(text.height(), std::max(TextVYN::charHeight(18), 1.0));
}

TEST_F(TextTest, BoxGrowsWithTheTextAndCountsEmptyLines)
{
    TextVYN shortText, longText, lines;
    shortText.setLetterSize(72);
    longText.setLetterSize(72);
    lines.setLetterSize(72);
    shortText.setContent(QStringLiteral("abcd"));
    longText.setContent(QStringLiteral("abcdabcd"));
    ASSERT_GT(shortText.width(), 1.0);
    // A monospace face: twice the characters, twice the width.
    EXPECT_NEAR(longText.width(), 2.0 * shortText.width(), 1e-6);

    // Three lines, the middle one empty; the widest line sets the width.
    lines.setContent(QStringLiteral("abcd\n\nab"));
    EXPECT_NEAR(lines.width(), shortText.width(), 1e-6);
    EXPECT_NEAR(lines.height(), 3.0 * TextVYN::charHeight(72), 1e-9);
    EXPECT_GT(lines.height(), shortText.height());
}

TEST_F(TextTest, CourierResolvesToTheSameMonospaceFaceEverywhere)
{
    const QFontInfo info(TextFonts::font(12));
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(info.fixedPitch());
}

TEST_F(TextTest, FontMeasuresFollowTheLetterSize)
{
    EXPECT_GT(TextVYN::charHeight(36), TextVYN::charHeight(18));
    EXPECT_GT(TextVYN::charHeight(18), 0.0);
    EXPECT_EQ(TextVYN::charWidth(18), TextVYN::charHeight(18));
    EXPECT_DOUBLE_EQ(TextVYN::interline(18), 0.2 * TextVYN::charHeight(18));
}

TEST(TextWithoutGuiTest, MetricsWithoutAGuiApplicationAreRefusedNotCrashed)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an application object already exists";
    ScopedTestPointFactories points;
    int argc = 1;
    char name[] = "VynConjoin_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TextVYN text;
    EXPECT_THROW(text.setContent(QStringLiteral("abc")), FatalError);
    EXPECT_THROW(TextVYN::charHeight(12), FatalError);
}

// --- Straight texts ----------------------------------------------------------------------

TEST_F(TextTest, StraightTextBoundsAreTheRotatedBoxAroundTheCentre)
{
    TextVYN text;
    text.setContent(QStringLiteral("abcdef"));
    text.setCenter(GeoPoint2D(10, 20));
    const double w = text.width(), h = text.height();

    GeoRectangle box = text.boundingRect();
    EXPECT_NEAR(box.left(), 10 - w / 2, kTol);
    EXPECT_NEAR(box.right(), 10 + w / 2, kTol);
    EXPECT_NEAR(box.bottom(), 20 - h / 2, kTol);
    EXPECT_NEAR(box.top(), 20 + h / 2, kTol);

    // A quarter turn swaps the sides; a one-point path is still a straight text.
    text.setAngle(90.0);
    text.setPath({point(3, 3)});
    EXPECT_TRUE(text.breakUp().isEmpty());
    box = text.boundingRect();
    EXPECT_NEAR(box.width(), h, 1e-9);
    EXPECT_NEAR(box.height(), w, 1e-9);
    EXPECT_NEAR(box.center().x(), 10, 1e-9);
    EXPECT_NEAR(box.center().y(), 20, 1e-9);
}

TEST_F(TextTest, StraightTextBoundsFollowTheGradedCentre)
{
    // Five sizes; the centre at (10, 20) stands in sizes 1..5 at (7, 21), (8, 21),
    // (10, 21), (13, 21) and (17, 21.5).
    GradationData nest = TestSupport::makeNest({1, 2, 3, 4, 5}, 3);
    TextVYN text;
    text.setContent(QStringLiteral("ab"));
    text.setCenter(GeoPoint2D(10, 20));
    TestSupport::setIncrements(*text.center(), {GeoPoint2D(-1, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 1),
                                                GeoPoint2D(3, 0), GeoPoint2D(4, 0.5)});
    const double w = text.width(), h = text.height();

    const GeoRectangle size5 = text.boundingRect(nest, 5);
    EXPECT_NEAR(size5.center().x(), 17, 1e-9);
    EXPECT_NEAR(size5.center().y(), 21.5, 1e-9);
    EXPECT_NEAR(size5.width(), w, 1e-9);

    // All sizes: x 7..17, y 21..21.5, grown by 1.3 by the nest, then by half the box
    // plus 1.3: left = 7 - 1.3 - (w/2 + 1.3), top = 21.5 + 1.3 + (h/2 + 1.3).
    const GeoRectangle all = text.boundingRect(nest);
    EXPECT_NEAR(all.left(), 7 - 2.6 - w / 2, 1e-9);
    EXPECT_NEAR(all.right(), 17 + 2.6 + w / 2, 1e-9);
    EXPECT_NEAR(all.bottom(), 21 - 2.6 - h / 2, 1e-9);
    EXPECT_NEAR(all.top(), 21.5 + 2.6 + h / 2, 1e-9);
}

// --- Path layout -------------------------------------------------------------------------

TEST_F(TextTest, PathTextAlignmentPlacesTheLineAlongThePath)
{
    const double length = 100.0;
    TextVYN left;
    left.setLetterSize(24);
    straightPath(left, length);
    left.setAlignment(Qt::AlignLeft);
    left.setContent(QStringLiteral("abcd"));
    const QListEx<TextVYN::Character> l = left.breakUp();
    ASSERT_EQ(l.size(), 4);
    const double advance = l.at(1).position.x() - l.at(0).position.x();
    ASSERT_GT(advance, 0.0);
    const double lineWidth = 4 * advance; // monospace
    EXPECT_NEAR(l.at(0).position.x(), 0.0, kTol);
    for (const TextVYN::Character& c : l) {
        EXPECT_NEAR(c.position.y(), l.at(0).position.y(), kTol);
        EXPECT_NEAR(c.angle, 0.0, kTol);
    }
    EXPECT_EQ(l.at(2).character, QLatin1Char('c'));

    struct Case {
        const char* name;
        QFlags<Qt::AlignmentFlag> alignment;
        double firstX;
    } cases[] = {
        {"right ends at the end", Qt::AlignRight, length - lineWidth},
        {"vcenter centres along", Qt::AlignLeft | Qt::AlignVCenter, length / 2 - lineWidth / 2},
        {"hcenter centres along", Qt::AlignHCenter, length / 2 - lineWidth / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextVYN text;
        text.setLetterSize(24);
        straightPath(text, length);
        text.setAlignment(c.alignment);
        text.setContent(QStringLiteral("abcd"));
        const QListEx<TextVYN::Character> chars = text.breakUp();
        ASSERT_EQ(chars.size(), 4);
        EXPECT_NEAR(chars.at(0).position.x(), c.firstX, 1e-6);
        EXPECT_NEAR(chars.at(3).position.x(), c.firstX + 3 * advance, 1e-6);
    }
}

TEST_F(TextTest, PathTextVerticalAlignmentOffsetsTheLines)
{
    // One line of height h with ascent ratio r: bottom sits at (1 - r)h on the left
    // of the path, vcenter at (0.5 - r)h, top at -r h; so bottom - vcenter = h/2 and
    // vcenter - top = h/2.
    auto firstY = [this](QFlags<Qt::AlignmentFlag> alignment, const QString& content) {
        TextVYN text;
        straightPath(text, 50);
        text.setAlignment(alignment);
        text.setContent(content);
        return text.breakUp();
    };
    const double bottom = firstY(Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("ab")).at(0).position.y();
    const double vcenter = firstY(Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ab")).at(0).position.y();
    const double top = firstY(Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ab")).at(0).position.y();
    const double half = bottom - vcenter;
    EXPECT_GT(half, 0.0);
    EXPECT_NEAR(vcenter - top, half, 1e-9);
    EXPECT_GT(bottom, 0.0);
    EXPECT_LT(top, 0.0);

    // Lines step down by h; an empty line keeps its slot and gives no characters.
    const QListEx<TextVYN::Character> gap = firstY(Qt::AlignLeft, QStringLiteral("ab\n\ncd"));
    ASSERT_EQ(gap.size(), 4);
    EXPECT_EQ(gap.at(2).character, QLatin1Char('c'));
    EXPECT_NEAR(gap.at(0).position.y() - gap.at(2).position.y(), 4 * half, 1e-9);
}

TEST_F(TextTest, CharacterAngleIsTheDirectionOfThePath)
{
    struct Case {
        GeoPoint2D to;
        double angle;
    } cases[] = {{{10, 0}, 0}, {{0, 10}, 90}, {{-10, 0}, 180}, {{0, -10}, -90}, {{10, 10}, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        TextVYN text;
        text.setPath({point(0, 0), point(c.to.x(), c.to.y())});
        text.setAlignment(Qt::AlignLeft);
        text.setContent(QStringLiteral("x"));
        const QListEx<TextVYN::Character> chars = text.breakUp();
        ASSERT_EQ(chars.size(), 1);
        EXPECT_NEAR(chars.at(0).angle, c.angle, 1e-9);
    }
}

TEST_F(TextTest, TextRunsPastTheEndsOfAShortPath)
{
    // Path of length 1 along x: a long left-aligned line goes on along x past the
    // end, a centred one starts before the start; every character stays on one line.
    TextVYN left;
    straightPath(left, 1.0);
    left.setAlignment(Qt::AlignLeft);
    left.setContent(QStringLiteral("abcdefghij"));
    const QListEx<TextVYN::Character> l = left.breakUp();
    ASSERT_EQ(l.size(), 10);
    EXPECT_GT(l.last().position.x(), 1.0);
    EXPECT_NEAR(l.last().position.y(), l.first().position.y(), kTol);

    TextVYN centred;
    straightPath(centred, 1.0);
    centred.setAlignment(Qt::AlignHCenter);
    centred.setContent(QStringLiteral("abcdefghij"));
    const QListEx<TextVYN::Character> c = centred.breakUp();
    ASSERT_EQ(c.size(), 10);
    EXPECT_LT(c.first().position.x(), 0.0);
    EXPECT_NEAR(c.first().position.y(), c.last().position.y(), kTol);
    EXPECT_NEAR(c.first().angle, 0.0, kTol);
}

TEST_F(TextTest, RepeatedPathPointsAreLaidOutOnce)
{
    TextVYN once, twice;
    once.setPath({point(0, 0), point(20, 0), point(20, 20)});
    twice.setPath({point(0, 0), point(20, 0), point(20, 0), point(20, 20)});
    once.setContent(QStringLiteral("abcdefgh"));
    twice.setContent(QStringLiteral("abcdefgh"));
    const QListEx<TextVYN::Character> a = once.breakUp(), b = twice.breakUp();
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a.at(i).position.x(), b.at(i).position.x(), kTol);
        EXPECT_NEAR(a.at(i).position.y(), b.at(i).position.y(), kTol);
        EXPECT_FALSE(std::isnan(b.at(i).angle));
    }
}

TEST_F(TextTest, AscentRatioIsTakenAtEachLayoutsOwnSize)
{
    // Bottom-aligned single line on the x axis: y = (1 - r) h with r = ascent / height
    // of QFont("Courier", size). A ratio kept from the first size would misplace the
    // second layout.
    const QListEx<GeoPoint2D> path = {GeoPoint2D(0, 0), GeoPoint2D(100, 0)};
    const double dpcm = TextFonts::dotsPerCentimetre();
    auto ratio = [](int size) {
        const QFontMetrics m(TextFonts::integerFont(size));
        return double(m.ascent()) / m.height();
    };
    // The sizes must give different ratios, or a cached one would pass unnoticed.
    ASSERT_NE(ratio(7), ratio(40));
    for (int size : {7, 40, 13}) {
        SCOPED_TRACE(size);
        const QListEx<TextVYN::Character> chars =
            TextVYN::decompose(QStringLiteral("a"), 0, 0, size, Qt::AlignLeft, path);
        ASSERT_EQ(chars.size(), 1);
        const QFontMetrics integer(TextFonts::integerFont(size));
        const double r = double(integer.ascent()) / integer.height();
        const double h = QFontMetricsF(TextFonts::font(size)).height() / dpcm;
        EXPECT_NEAR(chars.at(0).position.y(), (1 - r) * h, 1e-9);
    }
}

TEST_F(TextTest, SharpCornerPushesTheOffsetOutAtMostTenTimes)
{
    // A hairpin: characters near the corner stay within ten offsets of it.
    TextVYN text;
    text.setPath({point(0, 0), point(10, 0), point(0, 0.5)});
    text.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text.setContent(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    const QListEx<TextVYN::Character> chars = text.breakUp();
    ASSERT_FALSE(chars.isEmpty());
    const double d = std::abs(chars.first().position.y()); // |offset| at the straight start
    for (const TextVYN::Character& c : chars) {
        EXPECT_FALSE(std::isnan(c.position.x()));
        EXPECT_LE(c.position.x(), 10 + 10 * d + 1e-9);
    }
}

TEST_F(TextTest, PathTextBoundsHoldEveryCharacterGrownByTheCharHeight)
{
    TextVYN text;
    straightPath(text, 30);
    text.setContent(QStringLiteral("abc"));
    const QListEx<TextVYN::Character> chars = text.breakUp();
    ASSERT_EQ(chars.size(), 3);
    const double c = TextVYN::charHeight(text.letterSize());
    const GeoRectangle box = text.boundingRect();
    EXPECT_NEAR(box.left(), chars.first().position.x() - c, 1e-9);
    EXPECT_NEAR(box.right(), chars.last().position.x() + c, 1e-9);
    EXPECT_NEAR(box.height(), 2 * c, 1e-9);

    // Ungraded points: the same layout in any size.
    GradationData nest = TestSupport::makeNest({1, 2, 3}, 2);
    EXPECT_TRUE(text.boundingRect(nest, 1).equals(box, 1e-9));
    EXPECT_TRUE(text.boundingRect(nest).equals(box, 1e-9));
}

TEST_F(TextTest, ScaleMovesPathPointsAndUpdateCenterTakesTheFirstCharacter)
{
    TextVYN text;
    straightPath(text, 10);
    text.setCenter(GeoPoint2D(-5, -5));
    text.scaleCurveText(GeoPoint2D(1, 0), 2.0, 3.0);
    const QListEx<CDbPointVYN*> pts = text.pathPoints();
    ASSERT_EQ(pts.size(), 2);
    // (1 + (0 - 1) * 2, 0) and (1 + (10 - 1) * 2, 0)
    EXPECT_NEAR(pts.at(0)->x(), -1, kTol);
    EXPECT_NEAR(pts.at(1)->x(), 19, kTol);
    EXPECT_NEAR(text.center()->x(), -5, kTol);

    text.setAlignment(Qt::AlignLeft);
    text.setContent(QStringLiteral("ab"));
    text.updateCenter();
    const TextVYN::Character first = text.breakUp().first();
    EXPECT_NEAR(text.center()->x(), first.position.x(), kTol);
    EXPECT_NEAR(text.center()->y(), first.position.y(), kTol);
}

// --- Path copies -------------------------------------------------------------------------

TEST_F(TextTest, SetPathCopiesPointsAndCurvesKeepingIds)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CurveObject* c = curve(a, GeoPoint2D(5, 5), b);
    TextVYN text;
    text.setPath({a, c, b});

    const QListEx<CDbObjetVYN*> path = text.path();
    ASSERT_EQ(path.size(), 3);
    EXPECT_NE(path.at(0), a);
    EXPECT_EQ(path.at(0)->Num_ID(), a->Num_ID());
    EXPECT_EQ(path.at(1)->Num_ID(), c->Num_ID());
    auto* copy = dynamic_cast<CurveObject*>(path.at(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->endPoint(CDbGeoObjetVYN::begin), path.at(0));
    EXPECT_EQ(copy->endPoint(CDbGeoObjetVYN::end), path.at(2));
    // Both ends and the eight inner points.
    EXPECT_EQ(text.pathPoints().size(), 10);

    // Handing the text its own list back is safe.
    text.setPath(text.path());
    EXPECT_EQ(text.pathPoints().size(), 10);
}

TEST_F(TextTest, SetPathReversesACurveGivenEndFirst)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CurveObject* c = curve(a, GeoPoint2D(5, 5), b);
    c->calculateCurve();
    const GeoPoint2D nearA(c->getCurvePointByIndex(2)->x(), c->getCurvePointByIndex(2)->y());
    TextVYN text;
    text.setPath({b, c, a});
    const QListEx<CDbPointVYN*> pts = text.pathPoints();
    ASSERT_EQ(pts.size(), 10);
    // Walking from b, the last inner point is the one next to a.
    EXPECT_NEAR(pts.at(8)->x(), nearA.x(), kTol);
    EXPECT_NEAR(pts.at(8)->y(), nearA.y(), kTol);
    EXPECT_NEAR(pts.at(0)->x(), 10, kTol);
}

TEST_F(TextTest, SetPathRefusesMalformedPaths)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CurveObject* c = curve(a, GeoPoint2D(5, 5), b);
    OtherObject other;

    struct Case {
        const char* name;
        QListEx<CDbObjetVYN*> path;
        bool fatal;
    } cases[] = {
        {"curve first", {c, b}, false},
        {"curve last", {a, c}, false},
        {"curve then curve", {a, c, c, b}, false},
        {"other object", {a, &other}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TextVYN text;
        if (k.fatal) {
            EXPECT_THROW(text.setPath(k.path), FatalError);
        } else {
            EXPECT_THROW(text.setPath(k.path), AssertionError);
        }
    }
}

TEST_F(TextTest, CopiesOwnTheirPath)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CurveObject* c = curve(a, GeoPoint2D(5, 5), b);
    auto source = std::make_unique<TextVYN>();
    source->setPath({a, c, b});
    source->setContent(QStringLiteral("hello"));
    source->setAngle(12);
    source->setCenter(GeoPoint2D(4, 5));
    source->setSelected(true);

    TextVYN copied(*source);
    TextVYN assigned;
    assigned.setPath({point(1, 1), point(2, 2)});
    assigned = *source;
    assigned = assigned;
    const QListEx<TextVYN::Character> expected = source->breakUp();
    source.reset();

    for (const TextVYN* t : {&copied, &assigned}) {
        EXPECT_EQ(t->content(), QStringLiteral("hello"));
        EXPECT_EQ(t->angle(), 12.0);
        EXPECT_EQ(t->center()->x(), 4.0);
        EXPECT_TRUE(t->selected());
        EXPECT_EQ(t->pathPoints().size(), 10);
        const QListEx<TextVYN::Character> chars = t->breakUp();
        ASSERT_EQ(chars.size(), expected.size());
        EXPECT_NEAR(chars.last().position.x(), expected.last().position.x(), kTol);
    }
}

// --- JSON --------------------------------------------------------------------------------

XJsonObject pointElement(double x, double y)
{
    std::unique_ptr<CDbPointVYN> p(CDbPointVYN::create());
    p->setXY(x, y);
    XJsonObject element;
    element.insert(QStringLiteral("is_curve"), false);
    element.insert(QStringLiteral("point"), p->toJson());
    return element;
}

XJsonObject curveElement(qint32 id)
{
    XJsonObject element;
    element.insert(QStringLiteral("is_curve"), true);
    element.insert(QStringLiteral("curve_id"), CDbID(id).toJson());
    element.insert(QStringLiteral("is_spline"), false);
    std::unique_ptr<CDbPointVYN> control(CDbPointVYN::create());
    control->setXY(5, 5);
    element.insert(QStringLiteral("control_point"), XJsonArray{control->toJson()});
    return element;
}

TEST_F(TextTest, JsonRoundTripKeepsTheTextAndItsPath)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CurveObject* c = curve(a, GeoPoint2D(5, 5), b);
    TextVYN text;
    text.setPath({a, c, b});
    text.setLetterSize(24);
    text.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text.setAngle(33);
    text.setContent(QStringLiteral("ab\ncd"));
    text.setCenter(GeoPoint2D(7, 8));

    const XJsonObject json = text.toJson(true);
    TextVYN read;
    read.fromJson(json, true);
    EXPECT_EQ(read.content(), text.content());
    EXPECT_EQ(read.letterSize(), 24);
    EXPECT_EQ(read.alignment(), text.alignment());
    EXPECT_EQ(read.angle(), 33.0);
    EXPECT_EQ(read.center()->x(), 7.0);
    EXPECT_DOUBLE_EQ(read.width(), text.width());
    const QListEx<CDbObjetVYN*> path = read.path();
    ASSERT_EQ(path.size(), 3);
    EXPECT_EQ(path.at(1)->Num_ID(), c->Num_ID());
    const QListEx<CDbPointVYN*> pts = read.pathPoints(), original = text.pathPoints();
    ASSERT_EQ(pts.size(), original.size());
    for (int i = 0; i < pts.size(); ++i)
        EXPECT_NEAR(pts.at(i)->y(), original.at(i)->y(), 1e-9);
}

TEST_F(TextTest, JsonContentFlagGuardsBoxAndContent)
{
    TextVYN text;
    text.setContent(QStringLiteral("abc"));
    const XJsonObject without = text.toJson(false);
    EXPECT_FALSE(without.contains(QStringLiteral("content")));
    EXPECT_FALSE(without.contains(QStringLiteral("width")));
    EXPECT_FALSE(without.contains(QStringLiteral("height")));
    EXPECT_TRUE(without.contains(QStringLiteral("path")));

    TextVYN target;
    target.setContent(QStringLiteral("kept"));
    const double w = target.width();
    target.fromJson(without, false);
    EXPECT_EQ(target.content(), QStringLiteral("kept"));
    EXPECT_EQ(target.width(), w);

    // A stored width that disagrees with the content is recomputed.
    XJsonObject wrong = text.toJson(true);
    wrong.insert(QStringLiteral("width"), 999.0);
    TextVYN read;
    read.fromJson(wrong, true);
    EXPECT_DOUBLE_EQ(read.width(), text.width());
}

TEST_F(TextTest, JsonPathReadsCurvesBetweenTheirPoints)
{
    const XJsonArray path{pointElement(0, 0), curveElement(4321), pointElement(10, 0)};
    QListEx<CDbObjetVYN*> objects = TextVYN::fromJsonPath(path);
    ASSERT_EQ(objects.size(), 3);
    auto* c = dynamic_cast<CurveObject*>(objects.at(1));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Num_ID(), CDbID(4321));
    EXPECT_EQ(c->endPoint(CDbGeoObjetVYN::begin), objects.at(0));
    EXPECT_EQ(c->endPoint(CDbGeoObjetVYN::end), objects.at(2));
    for (CDbObjetVYN* o : objects)
        delete o;

    // A trailing curve gets an end point read from an empty object: the origin.
    objects = TextVYN::fromJsonPath(XJsonArray{pointElement(3, 4), curveElement(77)});
    ASSERT_EQ(objects.size(), 3);
    auto* end = dynamic_cast<CDbPointVYN*>(objects.at(2));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->x(), 0.0);
    EXPECT_EQ(end->y(), 0.0);
    for (CDbObjetVYN* o : objects)
        delete o;
}

TEST_F(TextTest, JsonMalformedPathIsRefusedAndTheTextKeepsItsPath)
{
    TextVYN text;
    straightPath(text, 10);
    const XJsonArray bad[] = {
        XJsonArray{curveElement(1), pointElement(1, 1)},
        XJsonArray{pointElement(0, 0), curveElement(1), curveElement(2), pointElement(1, 1)},
    };
    for (const XJsonArray& path : bad) {
        EXPECT_THROW(TextVYN::fromJsonPath(path), AssertionError);
        XJsonObject json = text.toJson(false);
        json.insert(QStringLiteral("path"), path);
        EXPECT_THROW(text.fromJson(json, false), AssertionError);
        EXPECT_EQ(text.path().size(), 2);
    }

    // A good read replaces the whole path (the old objects are freed).
    XJsonObject json = text.toJson(false);
    json.insert(QStringLiteral("path"), XJsonArray{pointElement(0, 0)});
    text.fromJson(json, false);
    EXPECT_EQ(text.path().size(), 1);
}

TEST_F(TextTest, JsonPathRefusesObjectsOfOtherKinds)
{
    OtherObject other;
    try {
        TextVYN::toJsonPath({point(0, 0), &other});
        FAIL() << "no error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Unexpected Data");
    }
}

} // namespace
} // namespace VynSystem
