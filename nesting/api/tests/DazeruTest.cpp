// The nesting job document: what is accepted, what the job holds after reading,
// the MARKER results written back and the result file beside the request.
#include "nesting/api/Dazeru.h"
#include "nesting/api/GeometricShape.h"
#include "nesting/api/MarkerInfo.h"
#include "nesting/api/MatchingInfo.h"
#include "nesting/api/NesterPreferences.h"
#include "nesting/api/SectionInfo.h"
#include "nesting/api/Stencil.h"

#include "JobDocumentFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QTemporaryDir>

using namespace VynSystem;
using namespace LayApiTest;

namespace {

int shapeCount(const Dazeru& job)
{
    int count = 0;
    for (const Stencil* stencil : job.stencils())
        count += stencil->geometricShapes().size();
    return count;
}

QVector<GeometricShape*> allShapes(const Dazeru& job)
{
    QVector<GeometricShape*> shapes;
    for (const Stencil* stencil : job.stencils())
        shapes += stencil->geometricShapes();
    return shapes;
}

QDomElement rootOf(const QByteArray& document)
{
    QDomDocument parsed;
    parsed.setContent(document);
    return parsed.documentElement();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

const QString kTwoStencils = QStringLiteral(
    "<STENCILS><STENCIL ID='1'><POLYGON ID='11'/><POLYGON ID='12'/><POLYGON ID='13'/></STENCIL>"
    "<STENCIL ID='2'><POLYGON ID='21'/><POLYGON ID='22'/></STENCIL></STENCILS>");

// Makes the working folder a temporary one while it lives.
class WorkingFolder {
public:
    WorkingFolder()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_temporary.path());
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    QString path() const { return m_temporary.path(); }

private:
    QTemporaryDir m_temporary;
    QString m_previous;
};

} // namespace

TEST(Dazeru, RefusesDocumentsThatAreNotNestingJobs)
{
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"no document type", "<MARKER_DOCUMENT><STENCILS><STENCIL><POLYGON/></STENCIL></STENCILS></MARKER_DOCUMENT>"},
        {"another document type", "<!DOCTYPE vynaex2><MARKER_DOCUMENT><STENCILS><STENCIL/></STENCILS></MARKER_DOCUMENT>"},
        {"another root", "<!DOCTYPE vynaex><MARKER><STENCILS><STENCIL/></STENCILS></MARKER>"},
        {"not well-formed", "<!DOCTYPE vynaex><MARKER_DOCUMENT><STENCILS></MARKER_DOCUMENT>"},
        {"empty", ""},
        {"not XML", "\x89PNG\r\n\x1a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dazeru job;
        EXPECT_FALSE(job.parseMarkerData(c.data));
        EXPECT_TRUE(job.stencils().isEmpty());
        EXPECT_TRUE(job.applyMarkerData(QStringLiteral("engine"), 0.5, false).isEmpty());
    }
}

TEST(Dazeru, ReadsFabricStencilsAndConstraintsBetweenComments)
{
    Dazeru job;
    ASSERT_TRUE(job.parseMarkerData(jobDocument(
        "<!-- the fabric --><FABRIC><WIDTH>150</WIDTH><SPREAD>TUBULAR</SPREAD></FABRIC>" + kTwoStencils +
        "<!-- constraints --><CONSTRAINT><PREFERENCES><TIME_LIMIT>60</TIME_LIMIT></PREFERENCES>"
        "<SECTIONS INTERLOCK='1.5'><SECTION><RANG>1</RANG></SECTION></SECTIONS>"
        "<MATCHINGS><MATCHING><TYPE>3</TYPE></MATCHING><OTHER/><MATCHING><TYPE>4</TYPE></MATCHING></MATCHINGS>"
        "</CONSTRAINT>")));
    EXPECT_EQ(job.markerInfo()->width(), 150.0);
    EXPECT_EQ(job.markerInfo()->foldType(), quint32(MarkerInfo::Tubular));
    ASSERT_EQ(job.stencils().size(), 2);
    EXPECT_EQ(job.stencils().at(0)->geometricShapes().size(), 3);
    EXPECT_EQ(job.stencils().at(1)->geometricShapes().size(), 2);
    EXPECT_EQ(job.preferences()->timeLimit(), 60.0);
    EXPECT_EQ(job.sectionInfos()->interLock(), 1.5);
    EXPECT_EQ(job.sectionInfos()->sectionInfo().size(), 1);
    ASSERT_EQ(job.matchingInfo().size(), 2);
    EXPECT_EQ(job.matchingInfo().at(0)->matchType(), 3);
    EXPECT_EQ(job.matchingInfo().at(1)->matchType(), 4);
}

TEST(Dazeru, PreferencesUnderTheRootAndInConstraintLaterWins)
{
    const struct {
        const char* name;
        QString body;
        double timeLimit;
    } cases[] = {
        {"root first", QStringLiteral("<PREFERENCES><TIME_LIMIT>10</TIME_LIMIT></PREFERENCES>"
                                      "<CONSTRAINT><PREFERENCES><TIME_LIMIT>20</TIME_LIMIT></PREFERENCES></CONSTRAINT>"),
         20.0},
        {"constraint first", QStringLiteral("<CONSTRAINT><PREFERENCES><TIME_LIMIT>20</TIME_LIMIT></PREFERENCES></CONSTRAINT>"
                                            "<PREFERENCES><TIME_LIMIT>10</TIME_LIMIT></PREFERENCES>"),
         10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dazeru job;
        ASSERT_TRUE(job.parseMarkerData(jobDocument(c.body)));
        EXPECT_EQ(job.preferences()->timeLimit(), c.timeLimit);
    }
}

TEST(Dazeru, ASecondDocumentAppendsStencils)
{
    Dazeru job;
    ASSERT_TRUE(job.parseMarkerData(jobDocument(kTwoStencils)));
    ASSERT_TRUE(job.parseMarkerData(jobDocument(QStringLiteral("<STENCILS><STENCIL><POLYGON ID='31'/></STENCIL></STENCILS>"))));
    EXPECT_EQ(job.stencils().size(), 3);
    EXPECT_EQ(shapeCount(job), 6);
}

TEST(Dazeru, ShirtsJobParsesToOneShapePerCopy)
{
    const EsicupInstance shirts = readEsicupInstance(QStringLiteral("shirts.xml"));
    ASSERT_EQ(shirts.items.size(), 8);
    ASSERT_EQ(shirts.copyCount(), 99);
    ASSERT_EQ(shirts.boardWidth, 40.0);

    Dazeru job;
    ASSERT_TRUE(job.parseMarkerData(vynaexDocument(shirts)));
    EXPECT_EQ(job.markerInfo()->width(), 40.0);
    ASSERT_EQ(job.stencils().size(), shirts.items.size());
    EXPECT_EQ(shapeCount(job), 99);
    int expectedId = 0;
    for (int stencil = 0; stencil < shirts.items.size(); ++stencil) {
        const EsicupItem& item = shirts.items.at(stencil);
        const QVector<GeometricShape*> shapes = job.stencils().at(stencil)->geometricShapes();
        ASSERT_EQ(shapes.size(), item.quantity);
        for (const GeometricShape* shape : shapes) {
            EXPECT_EQ(shape->id(), ++expectedId);
            ASSERT_EQ(shape->vertexCount(), item.outline.size());
            for (int vertex = 0; vertex < item.outline.size(); ++vertex) {
                EXPECT_EQ(shape->coordinates()[2 * vertex], item.outline.at(vertex).x());
                EXPECT_EQ(shape->coordinates()[2 * vertex + 1], item.outline.at(vertex).y());
            }
        }
    }
}

TEST(Dazeru, EfficiencyIsMinusOneBeforeAnyApply)
{
    Dazeru job;
    EXPECT_EQ(job.efficiency(), -1.0);
    ASSERT_TRUE(job.parseMarkerData(jobDocument(kTwoStencils)));
    EXPECT_EQ(job.efficiency(), -1.0);
    job.applyMarkerData(QStringLiteral("engine"), 0.75, true);
    EXPECT_EQ(job.efficiency(), 0.75);
}

TEST(Dazeru, ResultsHaveOneInstancePerShapeInStencilOrder)
{
    Dazeru job;
    ASSERT_TRUE(job.parseMarkerData(jobDocument(QStringLiteral("<FABRIC><WIDTH>150</WIDTH></FABRIC>") + kTwoStencils)));
    const QVector<GeometricShape*> shapes = allShapes(job);
    ASSERT_EQ(shapes.size(), 5);
    shapes[0]->setPlaced(true);
    shapes[0]->setTotalTranslate(QPointF(3.5, -12.25));
    shapes[0]->setRotationAngle(90);
    shapes[0]->setFlipped(1);
    shapes[0]->setFolded(2);
    shapes[1]->setPlaced(true);
    shapes[1]->setRotationAngle(0.000012345678);
    shapes[1]->setTotalTranslate(QPointF(123456789.125, 0));
    // shapes[2..4] are not placed and keep their values.

    const QDomElement root = rootOf(job.applyMarkerData(QStringLiteral("Shelf"), 0.8125, true));
    const QDomElement marker = root.firstChildElement(QStringLiteral("MARKER"));
    ASSERT_FALSE(marker.isNull());
    EXPECT_TRUE(marker.nextSiblingElement().isNull()); // appended last
    EXPECT_EQ(marker.attribute(QStringLiteral("ENGINE_NAME")), QStringLiteral("Shelf"));
    EXPECT_EQ(marker.attribute(QStringLiteral("EFFICIENCY")).toDouble(), 0.8125);
    EXPECT_EQ(marker.attribute(QStringLiteral("FLIP_FIRST")), QStringLiteral("TRUE"));

    const struct {
        const char* index;
        const char* placed;
        const char* angle;
        const char* flip;
        const char* tubular;
        const char* x;
        const char* y;
    } expected[] = {
        {"11", "TRUE", "90", "1", "2", "3.5000000000", "-12.2500000000"},
        {"12", "TRUE", "1.234568e-05", "0", "0", "123456789.1250000000", "0.0000000000"},
        {"13", "FALSE", "0", "0", "0", "0.0000000000", "0.0000000000"},
        {"21", "FALSE", "0", "0", "0", "0.0000000000", "0.0000000000"},
        {"22", "FALSE", "0", "0", "0", "0.0000000000", "0.0000000000"},
    };
    QDomElement instance = marker.firstChildElement();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        ASSERT_EQ(instance.tagName(), QStringLiteral("INSTANCE"));
        QStringList tags;
        for (QDomElement child = instance.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            tags << child.tagName();
        EXPECT_EQ(tags, QStringList({"INDEX", "PLACED", "FIXPOSITION", "ANGLE", "FLIP", "TUBULAR", "TRANSLATION"}));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("INDEX")).text(), QLatin1String(e.index));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("PLACED")).text(), QLatin1String(e.placed));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("FIXPOSITION")).text(), QStringLiteral("FALSE"));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("ANGLE")).text(), QLatin1String(e.angle));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("FLIP")).text(), QLatin1String(e.flip));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("TUBULAR")).text(), QLatin1String(e.tubular));
        const QDomElement translation = instance.firstChildElement(QStringLiteral("TRANSLATION"));
        EXPECT_EQ(translation.firstChildElement(QStringLiteral("X")).text(), QLatin1String(e.x));
        EXPECT_EQ(translation.firstChildElement(QStringLiteral("Y")).text(), QLatin1String(e.y));
        instance = instance.nextSiblingElement();
    }
    EXPECT_TRUE(instance.isNull());
    // The request stays as it was read, ahead of the results.
    EXPECT_EQ(root.firstChildElement().tagName(), QStringLiteral("FABRIC"));
}

TEST(Dazeru, EarlierMarkersAreIgnoredAndReplacedNotDuplicated)
{
    const QString oldMarker = QStringLiteral("<MARKER ENGINE_NAME='old'><INSTANCE><INDEX>99</INDEX></INSTANCE></MARKER>");
    for (int oldMarkers : {1, 2}) {
        SCOPED_TRACE(oldMarkers);
        Dazeru job;
        ASSERT_TRUE(job.parseMarkerData(jobDocument(kTwoStencils + oldMarker.repeated(oldMarkers))));
        EXPECT_EQ(shapeCount(job), 5);
        for (int apply = 0; apply < 2; ++apply) {
            const QDomElement root = rootOf(job.applyMarkerData(QStringLiteral("new"), 0.5, false));
            QStringList engines;
            for (QDomElement m = root.firstChildElement(QStringLiteral("MARKER")); !m.isNull();
                 m = m.nextSiblingElement(QStringLiteral("MARKER")))
                engines << m.attribute(QStringLiteral("ENGINE_NAME"));
            EXPECT_EQ(engines, QStringList{QStringLiteral("new")});
            EXPECT_EQ(root.firstChildElement(QStringLiteral("MARKER")).elementsByTagName(QStringLiteral("INSTANCE")).size(), 5);
        }
    }
}

TEST(Dazeru, ApplyMarkerSavesTheResultBesideTheRequest)
{
    const struct {
        const char* request;
        const char* result;
    } cases[] = {
        {"cut.xml", "cut_Res.xml"},
        {"lay.job.xml", "lay_Res.job.xml"},
        {"plain", "plain_Res."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        QTemporaryDir folder;
        const QString request = folder.filePath(QLatin1String(c.request));
        ASSERT_TRUE(writeFile(request, jobDocument(kTwoStencils)));
        Dazeru job;
        ASSERT_TRUE(job.parseMarker(request));
        job.applyMarker(QStringLiteral("Shelf"), 0.5, false);
        const QByteArray saved = readFile(folder.filePath(QLatin1String(c.result)));
        EXPECT_EQ(saved, job.applyMarkerData(QStringLiteral("Shelf"), 0.5, false));
        EXPECT_EQ(rootOf(saved).firstChildElement(QStringLiteral("MARKER")).elementsByTagName(QStringLiteral("INSTANCE")).size(), 5);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // the request and its result only
    }
}

TEST(Dazeru, ApplyMarkerReplacesAnEarlierResultWhole)
{
    QTemporaryDir folder;
    const QString request = folder.filePath(QStringLiteral("cut.xml"));
    const QString result = folder.filePath(QStringLiteral("cut_Res.xml"));
    ASSERT_TRUE(writeFile(request, jobDocument(kTwoStencils)));
    ASSERT_TRUE(writeFile(result, QByteArray(1 << 16, 'x')));
    Dazeru job;
    ASSERT_TRUE(job.parseMarker(request));
    job.applyMarker(QStringLiteral("Shelf"), 0.5, false);
    EXPECT_EQ(readFile(result), job.applyMarkerData(QStringLiteral("Shelf"), 0.5, false));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"cut.xml", "cut_Res.xml"}));
}

TEST(Dazeru, ApplyMarkerWithoutAFileNameWritesNothingAndLogs)
{
    WorkingFolder working;
    Dazeru job;
    ASSERT_TRUE(job.parseMarkerData(jobDocument(kTwoStencils)));
    CapturedLog log;
    job.applyMarker(QStringLiteral("Shelf"), 0.5, false);
    EXPECT_TRUE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("No nesting job file")));
    EXPECT_EQ(job.efficiency(), 0.5); // the results are still in the document
}

TEST(Dazeru, UnwritableResultIsLogged)
{
    QTemporaryDir folder;
    const QString request = folder.filePath(QStringLiteral("cut.xml"));
    ASSERT_TRUE(writeFile(request, jobDocument(kTwoStencils)));
    // A folder where the result file should go: it cannot be replaced by a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("cut_Res.xml")));
    Dazeru job;
    ASSERT_TRUE(job.parseMarker(request));
    CapturedLog log;
    job.applyMarker(QStringLiteral("Shelf"), 0.5, false);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot save the nesting results")));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("cut_Res.xml"))).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("cut.xml")});
}

TEST(Dazeru, ParseMarkerRemembersThePathEvenWhenTheFileIsMissing)
{
    QTemporaryDir folder;
    Dazeru job;
    EXPECT_FALSE(job.parseMarker(folder.filePath(QStringLiteral("missing.xml"))));
    // A document read afterwards from memory still saves beside the missing request.
    ASSERT_TRUE(job.parseMarkerData(jobDocument(kTwoStencils)));
    job.applyMarker(QStringLiteral("Shelf"), 0.5, false);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("missing_Res.xml"))));
}

TEST(Dazeru, EntityDeclarationsAreRefusedBeforeExpansion)
{
    // Ten levels of ten references: 10^10 copies if expanded.
    QString declarations = QStringLiteral("<!ENTITY e0 \"laugh\">");
    for (int level = 1; level <= 10; ++level)
        declarations += QStringLiteral("<!ENTITY e%1 \"%2\">").arg(level).arg(QStringLiteral("&e%1;").arg(level - 1).repeated(10));
    const QByteArray nested = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE vynaex [%1]>"
                                             "<MARKER_DOCUMENT><FABRIC><WIDTH>&e10;</WIDTH></FABRIC></MARKER_DOCUMENT>")
                                  .arg(declarations)
                                  .toUtf8();
    const QByteArray single = "<!DOCTYPE vynaex [<!ENTITY w \"40\">]><MARKER_DOCUMENT><FABRIC><WIDTH>&w;</WIDTH>"
                              "</FABRIC></MARKER_DOCUMENT>";
    const QByteArray parameter = "<!DOCTYPE vynaex [<!ENTITY % p \"<!ENTITY w '40'>\"> %p;]><MARKER_DOCUMENT>"
                                 "<FABRIC><WIDTH>40</WIDTH></FABRIC></MARKER_DOCUMENT>";
    for (const QByteArray& data : {nested, single, parameter}) {
        SCOPED_TRACE(data.left(60).toStdString());
        Dazeru job;
        ASSERT_TRUE(job.parseMarkerData(jobDocument(kTwoStencils)));
        CapturedLog log;
        EXPECT_FALSE(job.parseMarkerData(data));
        EXPECT_TRUE(log.contains(QStringLiteral("entity")));
        EXPECT_EQ(job.markerInfo()->width(), 0.0);
        // The job read before is untouched, results included.
        EXPECT_EQ(rootOf(job.applyMarkerData(QStringLiteral("e"), 0.5, false)).elementsByTagName(QStringLiteral("INSTANCE")).size(), 5);
    }
}

TEST(Dazeru, RunawayNestingIsRefused)
{
    const int depth = 100000;
    const QByteArray deep = "<!DOCTYPE vynaex><MARKER_DOCUMENT>" + QByteArray("<CONSTRAINT>").repeated(depth) +
                            QByteArray("</CONSTRAINT>").repeated(depth) + "</MARKER_DOCUMENT>";
    Dazeru job;
    EXPECT_FALSE(job.parseMarkerData(deep));
    // A job a few levels deep is read.
    EXPECT_TRUE(job.parseMarkerData(jobDocument(QStringLiteral("<CONSTRAINT><CONSTRAINT><PREFERENCES><TIME_LIMIT>5</TIME_LIMIT>"
                                                               "</PREFERENCES></CONSTRAINT></CONSTRAINT>"))));
    EXPECT_EQ(job.preferences()->timeLimit(), 5.0);
}
