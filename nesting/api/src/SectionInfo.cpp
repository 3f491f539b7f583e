// Reading the SECTIONS element and its SECTION children. A SECTIONS element
// without a numeric INTERLOCK is not a section list: nothing else of it is read.
#include "nesting/api/SectionInfo.h"

#include "ElementValues.h"

#include <QDomElement>

namespace VynSystem {

using namespace JobDocument;

class SectionInfoPrivate {
public:
    explicit SectionInfoPrivate(SectionInfo* info);

    void parseRang(const QDomElement& element) { rang = readInteger(element); }
    void parseZone(const QDomElement& element);

    int rang = 0;
    QPointF zone;
    HandlerTable<SectionInfoPrivate> handlers;
    SectionInfo* const q;
};

SectionInfoPrivate::SectionInfoPrivate(SectionInfo* info)
    : q(info)
{
    handlers.insert(QStringLiteral("RANG"), &SectionInfoPrivate::parseRang);
    handlers.insert(QStringLiteral("ZONE"), &SectionInfoPrivate::parseZone);
}

void SectionInfoPrivate::parseZone(const QDomElement& element)
{
    zone = QPointF(realAttribute(element, QStringLiteral("FROM")), realAttribute(element, QStringLiteral("TO")));
}

SectionInfo::SectionInfo()
    : d(new SectionInfoPrivate(this))
{
}

SectionInfo::~SectionInfo() = default;

void SectionInfo::parseSectionInfo(const QDomElement& section)
{
    dispatchChildElements(section, *d, d->handlers);
}

int SectionInfo::rang() const { return d->rang; }
QPointF SectionInfo::zone() const { return d->zone; }

class SectionInfosPrivate {
public:
    explicit SectionInfosPrivate(SectionInfos* infos);
    ~SectionInfosPrivate() { qDeleteAll(sections); }

    void parseSection(const QDomElement& element);

    QVector<SectionInfo*> sections;
    double interlock = 0.0;
    bool vertical = false;
    HandlerTable<SectionInfosPrivate> handlers;
    SectionInfos* const q;
};

SectionInfosPrivate::SectionInfosPrivate(SectionInfos* infos)
    : q(infos)
{
    handlers.insert(QStringLiteral("SECTION"), &SectionInfosPrivate::parseSection);
}

void SectionInfosPrivate::parseSection(const QDomElement& element)
{
    std::unique_ptr<SectionInfo> section(new SectionInfo);
    section->parseSectionInfo(element);
    sections.append(section.release());
}

SectionInfos::SectionInfos()
    : d(new SectionInfosPrivate(this))
{
}

SectionInfos::~SectionInfos() = default;

void SectionInfos::parseSectionInfos(const QDomElement& sections)
{
    bool isNumber = false;
    d->interlock = realAttribute(sections, QStringLiteral("INTERLOCK"), &isNumber);
    if (!isNumber)
        return;
    d->vertical = flagAttribute(sections, QStringLiteral("VERTICAL"));
    dispatchChildElements(sections, *d, d->handlers);
}

QVector<SectionInfo*> SectionInfos::sectionInfo() const { return d->sections; }
double SectionInfos::interLock() const { return d->interlock; }
bool SectionInfos::colorShade() const { return d->vertical; }

} // namespace VynSystem
