// Fabric, preferences, matchings and sections read from their elements.
#include "nesting/api/MarkerInfo.h"
#include "nesting/api/MatchingInfo.h"
#include "nesting/api/NesterPreferences.h"
#include "nesting/api/SectionInfo.h"

#include "JobDocumentFixture.h"

#include <gtest/gtest.h>

#include <QDomElement>

using namespace VynSystem;
using LayApiTest::elementDocument;

TEST(MarkerInfo, SpreadGivesTheFoldType)
{
    const struct {
        const char* fabric;
        quint32 foldType;
    } cases[] = {
        {"<FABRIC/>", MarkerInfo::SingleLayer},
        {"<FABRIC><SPREAD>TUBULAR</SPREAD></FABRIC>", MarkerInfo::Tubular},
        {"<FABRIC><SPREAD>BOOKFOLD_ALIGN_TOP</SPREAD></FABRIC>", MarkerInfo::BookFoldAlignedTop},
        {"<FABRIC><SPREAD>BOOKFOLD_BOTTOM</SPREAD></FABRIC>", MarkerInfo::BookFold},
        {"<FABRIC><SPREAD>tubular</SPREAD></FABRIC>", MarkerInfo::SingleLayer},
        {"<FABRIC><SPREAD>SINGULAR</SPREAD></FABRIC>", MarkerInfo::SingleLayer},
        {"<FABRIC><SPREAD>TUBULAR</SPREAD><SPREAD>SINGULAR</SPREAD></FABRIC>", MarkerInfo::SingleLayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fabric);
        MarkerInfo info;
        info.parseMarkerInfo(elementDocument(QLatin1String(c.fabric)).documentElement());
        EXPECT_EQ(info.foldType(), c.foldType);
    }
}

TEST(MarkerInfo, ReadsTheFabricAndRaisesASmallGap)
{
    MarkerInfo info;
    info.parseMarkerInfo(elementDocument(QStringLiteral(
        "<FABRIC><WIDTH>150.5</WIDTH><TILT>2</TILT><TILT_STEP>0.5</TILT_STEP><SPACE_TOP>1</SPACE_TOP>"
        "<SPACE_BOTTOM>1.5</SPACE_BOTTOM><SPACE_LEFT>abc</SPACE_LEFT><GAP X='0' Y='0.5'/>"
        "<REP_OFFSET X='1' Y='2'/><REPETITION X='30' Y='-4'/></FABRIC>")).documentElement());
    EXPECT_EQ(info.width(), 150.5);
    EXPECT_EQ(info.maxTilt(), 2.0);
    EXPECT_EQ(info.tiltStep(), 0.5);
    EXPECT_EQ(info.spaceTop(), 1.0);
    EXPECT_EQ(info.spaceBottom(), 1.5);
    EXPECT_EQ(info.spaceLeft(), 0.0);
    EXPECT_EQ(info.fabricGap(), QPointF(0.01, 0.5));
    EXPECT_EQ(info.stripeOffset(), QPointF(1, 2));
    EXPECT_EQ(info.strip(), QPointF(30, -4));
    EXPECT_EQ(MarkerInfo().fabricGap(), QPointF(0, 0)); // raised only when read
}

TEST(NesterPreferences, TimeLimitAndFinishEarlyTakeOnlyPositiveNumbers)
{
    const struct {
        const char* preferences;
        double timeLimit;
        double timePerPiece;
        double finishEarly;
        double maxWait;
    } cases[] = {
        {"<PREFERENCES/>", 6000.0, 0.0, 100.0, 0.0},
        {"<PREFERENCES><TIME_LIMIT>0</TIME_LIMIT><MAX_EFFICIENCY>0</MAX_EFFICIENCY></PREFERENCES>", 6000.0, 0.0, 100.0, 0.0},
        {"<PREFERENCES><TIME_LIMIT>-5</TIME_LIMIT><MAX_EFFICIENCY>-1</MAX_EFFICIENCY></PREFERENCES>", 6000.0, 0.0, 100.0, 0.0},
        {"<PREFERENCES><TIME_LIMIT>abc</TIME_LIMIT><TIME_PER_PIECE>abc</TIME_PER_PIECE></PREFERENCES>", 6000.0, 0.0, 100.0, 0.0},
        {"<PREFERENCES><TIME_LIMIT>120</TIME_LIMIT><TIME_PER_PIECE>2.5</TIME_PER_PIECE>"
         "<MAX_EFFICIENCY>87.5</MAX_EFFICIENCY><MAX_NOIMPROV>30</MAX_NOIMPROV></PREFERENCES>",
         120.0, 2.5, 87.5, 30.0},
        // A later value wins only when it is positive.
        {"<PREFERENCES><TIME_LIMIT>120</TIME_LIMIT><TIME_LIMIT>0</TIME_LIMIT><TIME_LIMIT>60</TIME_LIMIT></PREFERENCES>",
         60.0, 0.0, 100.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences);
        NesterPreferences preferences;
        preferences.parsePreferences(elementDocument(QLatin1String(c.preferences)).documentElement());
        EXPECT_EQ(preferences.timeLimit(), c.timeLimit);
        EXPECT_EQ(preferences.timePerPiece(), c.timePerPiece);
        EXPECT_EQ(preferences.percentageToFinishEarly(), c.finishEarly);
        EXPECT_EQ(preferences.maxWaitForNewSolution(), c.maxWait);
    }
}

TEST(MatchingInfo, StencilReferencesDefaultToNoneAndReadAsIntegers)
{
    MatchingInfo absent;
    absent.parseMatchingInfo(elementDocument(QStringLiteral("<MATCHING/>")).documentElement());
    EXPECT_EQ(absent.matchOne(), -1);
    EXPECT_EQ(absent.matchAnother(), -1);

    MatchingInfo read;
    read.parseMatchingInfo(elementDocument(QStringLiteral(
        "<MATCHING><TYPE>2</TYPE><PROPERTY>5</PROPERTY><REFERENCE_STENCIL_ONE_ID>x</REFERENCE_STENCIL_ONE_ID>"
        "<REFERENCE_STENCIL_ANOTHER_ID>4</REFERENCE_STENCIL_ANOTHER_ID><MATCH_POINT_ONE X='1' Y='2'/>"
        "<MATCH_POINT_ANOTHER X='3' Y='q'/><MATCH_OFFSET X='-1.5' Y='0.25'/><SWATCH_DISTANCE X='10' Y='20'/>"
        "</MATCHING>")).documentElement());
    EXPECT_EQ(read.matchType(), 2);
    EXPECT_EQ(read.matchProperty(), 5);
    EXPECT_EQ(read.matchOne(), 0);
    EXPECT_EQ(read.matchAnother(), 4);
    EXPECT_EQ(read.matchPointOne(), QPointF(1, 2));
    EXPECT_EQ(read.matchPointAnother(), QPointF(3, 0));
    EXPECT_EQ(read.matchOffset(), QPointF(-1.5, 0.25));
    EXPECT_EQ(read.swatchDistance(), QPointF(10, 20));
}

TEST(SectionInfos, ReadsSectionsOnlyWithANumericInterlock)
{
    SectionInfos sections;
    sections.parseSectionInfos(elementDocument(QStringLiteral(
        "<SECTIONS INTERLOCK='2.5' VERTICAL='TRUE'>"
        "<SECTION><RANG>2</RANG><ZONE FROM='10' TO='20'/></SECTION><OTHER/>"
        "<SECTION><RANG>1</RANG><ZONE FROM='0'/></SECTION></SECTIONS>")).documentElement());
    EXPECT_EQ(sections.interLock(), 2.5);
    EXPECT_TRUE(sections.colorShade());
    const QVector<SectionInfo*> read = sections.sectionInfo();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(0)->rang(), 2);
    EXPECT_EQ(read.at(0)->zone(), QPointF(10, 20));
    EXPECT_EQ(read.at(1)->rang(), 1);
    EXPECT_EQ(read.at(1)->zone(), QPointF(0, 0));

    // Reading again appends.
    sections.parseSectionInfos(elementDocument(QStringLiteral(
        "<SECTIONS INTERLOCK='1' VERTICAL='FALSE'><SECTION><RANG>3</RANG></SECTION></SECTIONS>")).documentElement());
    EXPECT_EQ(sections.sectionInfo().size(), 3);
    EXPECT_FALSE(sections.colorShade());

    const char* const withoutInterlock[] = {
        "<SECTIONS VERTICAL='TRUE'><SECTION/></SECTIONS>",
        "<SECTIONS INTERLOCK='wide' VERTICAL='TRUE'><SECTION/></SECTIONS>",
    };
    for (const char* xml : withoutInterlock) {
        SCOPED_TRACE(xml);
        SectionInfos none;
        none.parseSectionInfos(elementDocument(QLatin1String(xml)).documentElement());
        EXPECT_EQ(none.interLock(), 0.0);
        EXPECT_FALSE(none.colorShade());
        EXPECT_TRUE(none.sectionInfo().isEmpty());
    }
}
