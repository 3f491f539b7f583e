// A nesting job document ("vynaex", root MARKER_DOCUMENT): the fabric, the stencils
// with their shapes, the constraints and preferences an engine reads, and the
// MARKER element of results written back into the document beside the request.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

namespace VynSystem {

class MarkerInfo;
class MarkerPrivate;
class MatchingInfo;
class NesterPreferences;
class SectionInfos;
class Stencil;

class LAYAPI_EXPORT Dazeru : public QObject {
public:
    Dazeru();
    ~Dazeru() override;

    // Remembers the path for the result file, then reads and parses the file.
    bool parseMarker(const QString& path);
    // A second document appends its stencils, matchings and sections and
    // overwrites the other settings.
    bool parseMarkerData(const QByteArray& data);

    // Everything handed out stays owned by the job.
    NesterPreferences* preferences() const;
    MarkerInfo* markerInfo() const;
    SectionInfos* sectionInfos() const;
    QVector<MatchingInfo*> matchingInfo() const;
    QVector<Stencil*> stencils() const;

    // Replaces the document's MARKER results by what the shapes hold now and returns
    // the document serialised; empty when no document was parsed.
    QByteArray applyMarkerData(const QString& engineName, double efficiency, bool flipFirst);
    // As applyMarkerData, then saves the result beside the request ("cut.xml" gives "cut_Res.xml").
    void applyMarker(const QString& engineName, double efficiency, bool flipFirst);
    // The last efficiency applied; -1 before.
    double efficiency() const;

private:
    friend class MarkerPrivate;
    std::unique_ptr<MarkerPrivate> d;
};

} // namespace VynSystem
