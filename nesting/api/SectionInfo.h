// The sections of a marker (the SECTIONS element and its SECTION children): zones
// along the marker to which shapes are bound by their section group.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QObject>
#include <QPointF>
#include <QVector>

#include <memory>

class QDomElement;

namespace VynSystem {

class SectionInfoPrivate;
class SectionInfosPrivate;

class LAYAPI_EXPORT SectionInfo : public QObject {
public:
    SectionInfo();
    ~SectionInfo() override;

    void parseSectionInfo(const QDomElement& section);

    int rang() const;
    // From (x) and to (y).
    QPointF zone() const;

private:
    friend class SectionInfoPrivate;
    std::unique_ptr<SectionInfoPrivate> d;
};

class LAYAPI_EXPORT SectionInfos : public QObject {
public:
    SectionInfos();
    ~SectionInfos() override;

    // Reading again appends sections.
    void parseSectionInfos(const QDomElement& sections);

    // In document order; the sections stay owned by this object.
    QVector<SectionInfo*> sectionInfo() const;
    double interLock() const;
    // Whether the sections run vertically.
    bool colorShade() const;

private:
    friend class SectionInfosPrivate;
    std::unique_ptr<SectionInfosPrivate> d;
};

} // namespace VynSystem
