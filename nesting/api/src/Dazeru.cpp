// The nesting job document: reading the request into the objects an engine reads,
// and writing their placements back as the MARKER element of the same document.
#include "nesting/api/Dazeru.h"

#include "nesting/api/GeometricShape.h"
#include "nesting/api/MarkerInfo.h"
#include "nesting/api/MatchingInfo.h"
#include "nesting/api/NesterPreferences.h"
#include "nesting/api/SectionInfo.h"
#include "nesting/api/Stencil.h"

#include "ElementValues.h"
#include "XmlSafety.h"

#include "core/DefaultLogger.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace VynSystem {

using namespace JobDocument;

namespace {

const QString kDocumentTypeName = QStringLiteral("vynaex");
const QString kRootTag = QStringLiteral("MARKER_DOCUMENT");
const QString kMarkerTag = QStringLiteral("MARKER");
constexpr double kNoEfficiency = -1.0;
constexpr int kIndentSpaces = 2;
constexpr int kAngleSignificantDigits = 7;
constexpr LogLevel kFailureLogLevel = 2;

QString translated(const char* text)
{
    return QCoreApplication::translate("VynSystem::Dazeru", text);
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Ten decimals at any magnitude, locale-free.
QString formatFixed10(double value)
{
    return QString::asprintf("%2.10f", value);
}

void appendTextElement(QDomDocument& document, QDomElement& parent, const QString& tag, const QString& text)
{
    QDomElement element = document.createElement(tag);
    element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
}

// "folder/cut.xml" gives "folder/cut_Res.xml"; the base name stops at the first dot.
QString resultFilePath(const QString& requestPath)
{
    const QFileInfo request(requestPath);
    return request.path() + QLatin1Char('/') + request.baseName() + QStringLiteral("_Res.") + request.completeSuffix();
}

} // namespace

class MarkerPrivate {
public:
    explicit MarkerPrivate(Dazeru* job);
    ~MarkerPrivate();

    void parseFabric(const QDomElement& element) { markerInfo.parseMarkerInfo(element); }
    void parseStencils(const QDomElement& element);
    void parseConstraint(const QDomElement& element) { dispatchChildElements(element, *this, handlers); }
    void parsePreferences(const QDomElement& element) { preferences.parsePreferences(element); }
    void parseMatchings(const QDomElement& element);
    void parseSections(const QDomElement& element) { sectionInfos.parseSectionInfos(element); }

    QDomElement instanceElement(const GeometricShape& shape);

    NesterPreferences preferences;
    MarkerInfo markerInfo;
    SectionInfos sectionInfos;
    QVector<MatchingInfo*> matchings;
    QVector<Stencil*> stencils;
    QString fileName;
    QDomDocument document;
    double efficiency = kNoEfficiency;
    HandlerTable<MarkerPrivate> handlers;
    Dazeru* const q;
};

MarkerPrivate::MarkerPrivate(Dazeru* job)
    : q(job)
{
    handlers.insert(QStringLiteral("FABRIC"), &MarkerPrivate::parseFabric);
    handlers.insert(QStringLiteral("STENCILS"), &MarkerPrivate::parseStencils);
    handlers.insert(QStringLiteral("CONSTRAINT"), &MarkerPrivate::parseConstraint);
    handlers.insert(QStringLiteral("PREFERENCES"), &MarkerPrivate::parsePreferences);
    handlers.insert(QStringLiteral("MATCHINGS"), &MarkerPrivate::parseMatchings);
    handlers.insert(QStringLiteral("SECTIONS"), &MarkerPrivate::parseSections);
}

MarkerPrivate::~MarkerPrivate()
{
    qDeleteAll(matchings);
    qDeleteAll(stencils);
}

void MarkerPrivate::parseStencils(const QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(QStringLiteral("STENCIL")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("STENCIL"))) {
        std::unique_ptr<Stencil> stencil(new Stencil);
        stencil->parseStencil(child);
        stencils.append(stencil.release());
    }
}

void MarkerPrivate::parseMatchings(const QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(QStringLiteral("MATCHING")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("MATCHING"))) {
        std::unique_ptr<MatchingInfo> matching(new MatchingInfo);
        matching->parseMatchingInfo(child);
        matchings.append(matching.release());
    }
}

QDomElement MarkerPrivate::instanceElement(const GeometricShape& shape)
{
    QDomElement instance = document.createElement(QStringLiteral("INSTANCE"));
    appendTextElement(document, instance, QStringLiteral("INDEX"), QString::number(shape.id()));
    appendTextElement(document, instance, QStringLiteral("PLACED"), flagText(shape.placed()));
    appendTextElement(document, instance, QStringLiteral("FIXPOSITION"), flagText(shape.fixPosition()));
    appendTextElement(document, instance, QStringLiteral("ANGLE"), QString::number(shape.angle(), 'g', kAngleSignificantDigits));
    appendTextElement(document, instance, QStringLiteral("FLIP"), QString::number(shape.fliped()));
    appendTextElement(document, instance, QStringLiteral("TUBULAR"), QString::number(shape.folded()));
    QDomElement translation = document.createElement(QStringLiteral("TRANSLATION"));
    appendTextElement(document, translation, QStringLiteral("X"), formatFixed10(shape.position().x()));
    appendTextElement(document, translation, QStringLiteral("Y"), formatFixed10(shape.position().y()));
    instance.appendChild(translation);
    return instance;
}

Dazeru::Dazeru()
    : d(new MarkerPrivate(this))
{
}

Dazeru::~Dazeru() = default;

bool Dazeru::parseMarker(const QString& path)
{
    d->fileName = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray data = file.readAll();
    file.close();
    return parseMarkerData(data);
}

// Every check runs on a document of its own: a refused one leaves the job as it was.
bool Dazeru::parseMarkerData(const QByteArray& data)
{
    const QString refusal = xmlRefusalReason(data);
    if (!refusal.isEmpty()) {
        DefaultLogger(kFailureLogLevel) << translated("Nesting job refused:") << refusal << endLine;
        return false;
    }
    QDomDocument document;
    QString error;
    int line = 0;
    if (!document.setContent(data, false, &error, &line)) {
        DefaultLogger(kFailureLogLevel) << translated("Nesting job refused:") << QStringLiteral("line %1: %2").arg(line).arg(error) << endLine;
        return false;
    }
    if (document.doctype().name() != kDocumentTypeName)
        return false;
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != kRootTag)
        return false;
    d->document = document;
    dispatchChildElements(root, *d, d->handlers);
    return true;
}

NesterPreferences* Dazeru::preferences() const { return &d->preferences; }
MarkerInfo* Dazeru::markerInfo() const { return &d->markerInfo; }
SectionInfos* Dazeru::sectionInfos() const { return &d->sectionInfos; }
QVector<MatchingInfo*> Dazeru::matchingInfo() const { return d->matchings; }
QVector<Stencil*> Dazeru::stencils() const { return d->stencils; }
double Dazeru::efficiency() const { return d->efficiency; }

QByteArray Dazeru::applyMarkerData(const QString& engineName, double efficiency, bool flipFirst)
{
    QDomElement root = d->document.documentElement();
    if (root.isNull())
        return QByteArray();
    // Results of earlier runs go, however many there were.
    for (QDomElement old = root.firstChildElement(kMarkerTag); !old.isNull(); old = root.firstChildElement(kMarkerTag))
        root.removeChild(old);

    QDomElement marker = d->document.createElement(kMarkerTag);
    marker.setAttribute(QStringLiteral("ENGINE_NAME"), engineName);
    marker.setAttribute(QStringLiteral("EFFICIENCY"), efficiency);
    marker.setAttribute(QStringLiteral("FLIP_FIRST"), flagText(flipFirst));
    root.appendChild(marker);
    d->efficiency = efficiency;

    for (const Stencil* stencil : qAsConst(d->stencils)) {
        for (const GeometricShape* shape : stencil->geometricShapes())
            marker.appendChild(d->instanceElement(*shape));
    }
    return d->document.toByteArray(kIndentSpaces);
}

void Dazeru::applyMarker(const QString& engineName, double efficiency, bool flipFirst)
{
    const QByteArray result = applyMarkerData(engineName, efficiency, flipFirst);
    // Without a request file there is no place beside it: never the working folder.
    if (d->fileName.isEmpty()) {
        DefaultLogger(kFailureLogLevel) << translated("No nesting job file: the results are not saved.") << endLine;
        return;
    }
    if (result.isEmpty()) {
        DefaultLogger(kFailureLogLevel) << translated("No nesting job document: the results are not saved.") << endLine;
        return;
    }
    const QString path = resultFilePath(d->fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(result) != result.size() || !file.commit()) {
        DefaultLogger(kFailureLogLevel) << translated("Cannot save the nesting results") << path << file.errorString() << endLine;
    }
}

} // namespace VynSystem
