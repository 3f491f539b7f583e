// Moving a curve's intermediate points into and out of the outline's contour
// ring, and the frame-set storage format of pattern files by version.
#include "model/CurveManip.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritManip.h"
#include "model/GabaritObject.h"

namespace VynSystem {

namespace {

// Points 2..n-1 from the start towards the end.
QVector<CDbPointVYN*> intermediatePoints(const CurveObject& curve)
{
    QVector<CDbPointVYN*> points;
    IteratorCurvePoints walk(curve, IteratorCurvePoints::IntermediatePoints, IteratorCurvePoints::StartToEnd, nullptr);
    CDbPointVYN* point = nullptr;
    while (walk.next(point))
        points.append(point);
    return points;
}

} // namespace

void CurveManip::insertPointsInterior(CurveObject* curve, GabaritObject* outline)
{
    VYN_REQUIRE(curve != nullptr && outline != nullptr);
    CDbPointVYN* start = curve->endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* end = curve->endPoint(CDbGeoObjetVYN::end);
    // Everything is checked before the first insertion, so that a refusal leaves
    // the ring as it was.
    VYN_REQUIRE(start != nullptr && end != nullptr && start->isConsecutive(end));
    VYN_REQUIRE(outline->isVectorContour(start));
    const QVector<CDbPointVYN*> points = intermediatePoints(*curve);
    for (const CDbPointVYN* point : points)
        VYN_REQUIRE(point != nullptr && point->next() == nullptr && point->previous() == nullptr);

    CDbPointVYN* previous = start;
    for (CDbPointVYN* point : points) {
        outline->gabaritAddContourVectorBetween(point, previous, end, nullptr);
        previous = point;
    }
}

void CurveManip::detachPointsInterior(CurveObject* curve, GabaritObject* outline)
{
    VYN_REQUIRE(curve != nullptr && outline != nullptr);
    const QVector<CDbPointVYN*> points = intermediatePoints(*curve);
    for (const CDbPointVYN* point : points)
        VYN_REQUIRE(point != nullptr && outline->isVectorContour(point));
    for (CDbPointVYN* point : points)
        GabaritManip::detachVectorFromContour(outline, point);
}

eFormatsSets getFrameSetFormatByPatternVersion(int version)
{
    if (version < 310)
        return eFrameSetsNone;
    if (version <= 4100)
        return eFrameSets310;
    if (version == 4101)
        return eFrameSets4101;
    if (version < 5000)
        return eFrameSets4102;
    if (version < 6000)
        return eFrameSets5000;
    return eFrameSets6000;
}

} // namespace VynSystem
