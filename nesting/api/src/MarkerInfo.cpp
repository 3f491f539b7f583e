// Reading the FABRIC element.
#include "nesting/api/MarkerInfo.h"

#include "ElementValues.h"

#include <QDomElement>

#include <algorithm>

namespace VynSystem {

using namespace JobDocument;

namespace {
// Engines divide by the gap: a zero or negative one is raised to this.
constexpr double kSmallestFabricGap = 0.01;
} // namespace

class MarkerInfoPrivate {
public:
    explicit MarkerInfoPrivate(MarkerInfo* info);

    void parseWidth(const QDomElement& element) { width = readReal(element); }
    void parseSpread(const QDomElement& element);
    void parseGap(const QDomElement& element);
    void parseStripeOffset(const QDomElement& element) { stripeOffset = readElementPoint(element); }
    void parseRepetition(const QDomElement& element) { strip = readElementPoint(element); }
    void parseTilt(const QDomElement& element) { maxTilt = readReal(element); }
    void parseTiltStep(const QDomElement& element) { tiltStep = readReal(element); }
    void parseSpaceTop(const QDomElement& element) { spaceTop = readReal(element); }
    void parseSpaceBottom(const QDomElement& element) { spaceBottom = readReal(element); }
    void parseSpaceLeft(const QDomElement& element) { spaceLeft = readReal(element); }

    quint32 foldType = MarkerInfo::SingleLayer;
    double width = 0.0;
    double maxTilt = 0.0;
    double tiltStep = 0.0;
    double spaceTop = 0.0;
    double spaceBottom = 0.0;
    double spaceLeft = 0.0;
    QPointF fabricGap;
    QPointF stripeOffset;
    QPointF strip;
    HandlerTable<MarkerInfoPrivate> handlers;
    MarkerInfo* const q;
};

MarkerInfoPrivate::MarkerInfoPrivate(MarkerInfo* info)
    : q(info)
{
    handlers.insert(QStringLiteral("WIDTH"), &MarkerInfoPrivate::parseWidth);
    handlers.insert(QStringLiteral("SPREAD"), &MarkerInfoPrivate::parseSpread);
    handlers.insert(QStringLiteral("GAP"), &MarkerInfoPrivate::parseGap);
    handlers.insert(QStringLiteral("REP_OFFSET"), &MarkerInfoPrivate::parseStripeOffset);
    handlers.insert(QStringLiteral("REPETITION"), &MarkerInfoPrivate::parseRepetition);
    handlers.insert(QStringLiteral("TILT"), &MarkerInfoPrivate::parseTilt);
    handlers.insert(QStringLiteral("TILT_STEP"), &MarkerInfoPrivate::parseTiltStep);
    handlers.insert(QStringLiteral("SPACE_TOP"), &MarkerInfoPrivate::parseSpaceTop);
    handlers.insert(QStringLiteral("SPACE_BOTTOM"), &MarkerInfoPrivate::parseSpaceBottom);
    handlers.insert(QStringLiteral("SPACE_LEFT"), &MarkerInfoPrivate::parseSpaceLeft);
}

// The writers use "TUBULAR", "BOOKFOLD_BOTTOM" and "BOOKFOLD_ALIGN_TOP"; anything else is a single layer.
void MarkerInfoPrivate::parseSpread(const QDomElement& element)
{
    const QString spread = element.text();
    foldType = MarkerInfo::SingleLayer;
    if (spread == QLatin1String("TUBULAR"))
        foldType = MarkerInfo::Tubular;
    else if (spread.startsWith(QLatin1String("BOOKFOLD_")))
        foldType = spread.endsWith(QLatin1String("TOP")) ? MarkerInfo::BookFoldAlignedTop : MarkerInfo::BookFold;
}

void MarkerInfoPrivate::parseGap(const QDomElement& element)
{
    const QPointF gap = readElementPoint(element);
    fabricGap = QPointF(std::max(gap.x(), kSmallestFabricGap), std::max(gap.y(), kSmallestFabricGap));
}

MarkerInfo::MarkerInfo()
    : d(new MarkerInfoPrivate(this))
{
}

MarkerInfo::~MarkerInfo() = default;

void MarkerInfo::parseMarkerInfo(const QDomElement& fabric)
{
    dispatchChildElements(fabric, *d, d->handlers);
}

quint32 MarkerInfo::foldType() const { return d->foldType; }
double MarkerInfo::width() const { return d->width; }
double MarkerInfo::maxTilt() const { return d->maxTilt; }
double MarkerInfo::tiltStep() const { return d->tiltStep; }
double MarkerInfo::spaceTop() const { return d->spaceTop; }
double MarkerInfo::spaceBottom() const { return d->spaceBottom; }
double MarkerInfo::spaceLeft() const { return d->spaceLeft; }
QPointF MarkerInfo::fabricGap() const { return d->fabricGap; }
QPointF MarkerInfo::stripeOffset() const { return d->stripeOffset; }
QPointF MarkerInfo::strip() const { return d->strip; }

} // namespace VynSystem
