// Reading one MATCHING element.
#include "nesting/api/MatchingInfo.h"

#include "ElementValues.h"

#include <QDomElement>

namespace VynSystem {

using namespace JobDocument;

namespace {
constexpr int kNoStencil = -1;
} // namespace

class MatchingInfoPrivate {
public:
    explicit MatchingInfoPrivate(MatchingInfo* info);

    void parseType(const QDomElement& element) { matchType = readInteger(element); }
    void parseProperty(const QDomElement& element) { matchProperty = readInteger(element); }
    void parseStencilOne(const QDomElement& element) { stencilOne = readInteger(element); }
    void parseStencilAnother(const QDomElement& element) { stencilAnother = readInteger(element); }
    void parsePointOne(const QDomElement& element) { pointOne = readElementPoint(element); }
    void parsePointAnother(const QDomElement& element) { pointAnother = readElementPoint(element); }
    void parseOffset(const QDomElement& element) { offset = readElementPoint(element); }
    void parseSwatchDistance(const QDomElement& element) { swatchDistance = readElementPoint(element); }

    int matchType = 0;
    int matchProperty = 0;
    int stencilOne = kNoStencil;
    int stencilAnother = kNoStencil;
    QPointF pointOne;
    QPointF pointAnother;
    QPointF offset;
    QPointF swatchDistance;
    HandlerTable<MatchingInfoPrivate> handlers;
    MatchingInfo* const q;
};

MatchingInfoPrivate::MatchingInfoPrivate(MatchingInfo* info)
    : q(info)
{
    handlers.insert(QStringLiteral("TYPE"), &MatchingInfoPrivate::parseType);
    handlers.insert(QStringLiteral("PROPERTY"), &MatchingInfoPrivate::parseProperty);
    handlers.insert(QStringLiteral("REFERENCE_STENCIL_ONE_ID"), &MatchingInfoPrivate::parseStencilOne);
    handlers.insert(QStringLiteral("REFERENCE_STENCIL_ANOTHER_ID"), &MatchingInfoPrivate::parseStencilAnother);
    handlers.insert(QStringLiteral("MATCH_POINT_ONE"), &MatchingInfoPrivate::parsePointOne);
    handlers.insert(QStringLiteral("MATCH_POINT_ANOTHER"), &MatchingInfoPrivate::parsePointAnother);
    handlers.insert(QStringLiteral("MATCH_OFFSET"), &MatchingInfoPrivate::parseOffset);
    handlers.insert(QStringLiteral("SWATCH_DISTANCE"), &MatchingInfoPrivate::parseSwatchDistance);
}

MatchingInfo::MatchingInfo()
    : d(new MatchingInfoPrivate(this))
{
}

MatchingInfo::~MatchingInfo() = default;

void MatchingInfo::parseMatchingInfo(const QDomElement& matching)
{
    dispatchChildElements(matching, *d, d->handlers);
}

int MatchingInfo::matchType() const { return d->matchType; }
int MatchingInfo::matchProperty() const { return d->matchProperty; }
int MatchingInfo::matchOne() const { return d->stencilOne; }
int MatchingInfo::matchAnother() const { return d->stencilAnother; }
QPointF MatchingInfo::matchPointOne() const { return d->pointOne; }
QPointF MatchingInfo::matchPointAnother() const { return d->pointAnother; }
QPointF MatchingInfo::matchOffset() const { return d->offset; }
QPointF MatchingInfo::swatchDistance() const { return d->swatchDistance; }

} // namespace VynSystem
