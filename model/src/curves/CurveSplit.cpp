// How a curve meets lines and other curves, and how it is cut in two. Crossings are
// computed on the polyline of stored points; a cut keeps the quadratic shape by de
// Casteljau's construction on the single control point, the stored points standing
// at equal parameter steps (point k at (k - 1) / (n - 1)).
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "geometry/Line2D.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"

#include <algorithm>
#include <memory>

namespace VynSystem {

namespace {

// Deletes a scratch point through the model.
struct PointDeleter {
    void operator()(CDbPointVYN* point) const
    {
        if (point != nullptr)
            CDbPointVYN::destroyVectorObject(&point);
    }
};
using ScratchPoint = std::unique_ptr<CDbPointVYN, PointDeleter>;

// A half under construction: deleted (with its own intermediate and control points,
// never its ends) unless handed over.
using PendingCurve = std::unique_ptr<CurveObject>;

// Parameter fraction of `at` along segment (p, q); a zero-length segment counts as 0.
double fractionAlong(const GeoPoint2D& p, const GeoPoint2D& q, const GeoPoint2D& at)
{
    const double length = p.distance(q);
    return length > 0.0 ? p.distance(at) / length : 0.0;
}

bool xWithin(double x, double a, double b) { return x >= std::min(a, b) && x <= std::max(a, b); }

} // namespace

// --- Crossings with lines --------------------------------------------------------------------

bool CurveObject::interCurveAxis(const GeoPoint2D& a, const GeoPoint2D& b, GeoPoint2D* out)
{
    VYN_REQUIRE(out != nullptr);
    for (short i = 1; i < pointNumber(); ++i) {
        const CDbPointVYN* p = getCurvePointByIndex(i);
        const CDbPointVYN* q = getCurvePointByIndex(static_cast<short>(i + 1));
        if (PointGeometry::isParallelLine(&a, &b, p, q))
            continue;
        PointGeometry::interLine(&a, &b, p, q, out);
        if (PointGeometry::IsBetween(p, out, q))
            return true;
    }
    return false;
}

bool CurveObject::interCurveSegment(CDbPointVYN* a, CDbPointVYN* b)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    ScratchPoint crossing(CDbPointVYN::newTemporaryVector());
    for (short i = 1; i < pointNumber(); ++i) {
        const CDbPointVYN* p = getCurvePointByIndex(i);
        const CDbPointVYN* q = getCurvePointByIndex(static_cast<short>(i + 1));
        if (!PointGeometry::isInterPossible(a, b, p, q) || PointGeometry::isParallelLine(a, b, p, q))
            continue;
        PointGeometry::interLine(a, b, p, q, crossing.get());
        if (PointGeometry::IsBetween(a, crossing.get(), b) && PointGeometry::IsBetween(p, crossing.get(), q))
            return true;
    }
    return false;
}

void CurveObject::intersectionCurveSegment(CDbPointVYN* a, CDbPointVYN* b, t_Liste_Possedante<CDbPointVYN>& points)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    if (!getCurveBounding().intersect(GeoLine2D(*a, *b)))
        return;
    GeoPoint2D crossing;
    for (short i = 1; i < pointNumber(); ++i) {
        const CDbPointVYN* p = getCurvePointByIndex(i);
        const CDbPointVYN* q = getCurvePointByIndex(static_cast<short>(i + 1));
        if (!PointGeometry::interSegments(p, q, a, b, &crossing))
            continue;
        // A crossing at a stored point is met on both segments that share it.
        if (PointGeometry::isVectorSamePosition(crossing, points))
            continue;
        points.append(CDbPointVYN::create());
        *points.last() = crossing;
    }
}

// --- Crossings with curves -------------------------------------------------------------------

void CurveObject::intersectionCurves(CurveObject* other, t_Liste_Possedante<CDbPointVYN>& points)
{
    VYN_REQUIRE(other != nullptr);
    if (!getCurveBounding().intersect(other->getCurveBounding(), true))
        return;
    ScratchPoint crossing(CDbPointVYN::create());
    for (short i = 1; i < pointNumber(); ++i) {
        const CDbPointVYN* p = getCurvePointByIndex(i);
        const CDbPointVYN* q = getCurvePointByIndex(static_cast<short>(i + 1));
        const GeoRectangle ownSpan(*p, *q);
        for (short j = 1; j < other->pointNumber(); ++j) {
            const CDbPointVYN* r = other->getCurvePointByIndex(j);
            const CDbPointVYN* s = other->getCurvePointByIndex(static_cast<short>(j + 1));
            if (!ownSpan.intersect(GeoRectangle(*r, *s), true))
                continue;
            if (!PointGeometry::interSegments(p, q, r, s, crossing.get()))
                continue;
            if (!PointGeometry::isVectorSamePosition(*crossing, points))
                points.append(crossing->copyTheVector());
        }
    }
}

// --- Cutting ---------------------------------------------------------------------------------

void CurveObject::splitsCurvePositionControl(CDbPointVYN* at, short segment, CurveObject* first,
                                             CurveObject* second)
{
    VYN_REQUIRE(at != nullptr && first != nullptr && second != nullptr);
    const short n = pointNumber();
    VYN_REQUIRE(n >= 2 && segment >= 1 && segment < n);
    const CDbPointVYN* start = endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* control = controlPoint();
    const CDbPointVYN* end = endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(start != nullptr && control != nullptr && end != nullptr);
    VYN_REQUIRE(first->controlPoint() != nullptr && second->controlPoint() != nullptr);

    const double u =
        ((segment - 1)
         + fractionAlong(*getCurvePointByIndex(segment), *getCurvePointByIndex(static_cast<short>(segment + 1)), *at))
        / (n - 1);
    // De Casteljau: the halves' controls sit at the fraction u of S-C and of C-E.
    PointGeometry::vectorManagementUnitDist(start, u * start->distance(*control), control, start,
                                            first->controlPoint());
    PointGeometry::vectorManagementUnitDist(control, u * control->distance(*end), end, control,
                                            second->controlPoint());
}

void CurveObject::splitCurve(CDbPointVYN* at, CurveObject** first, CurveObject** second)
{
    VYN_REQUIRE(at != nullptr && first != nullptr && second != nullptr);
    const short n = pointNumber();
    VYN_REQUIRE(n >= 2);
    for (short i = 1; i <= n; ++i)
        VYN_REQUIRE(getCurvePointByIndex(i) != nullptr);
    // The cut point becomes an end of both halves: one of this curve's own points would
    // be destroyed with it, and a cut at an end leaves a half of zero length.
    for (short i = 2; i < n; ++i)
        VYN_REQUIRE(getCurvePointByIndex(i) != at);
    VYN_REQUIRE(!controlPoints().contains(at));
    VYN_REQUIRE(!PointGeometry::equalVector(*at, *endPoint(CDbGeoObjetVYN::begin))
                && !PointGeometry::equalVector(*at, *endPoint(CDbGeoObjetVYN::end)));

    // The segment is found before anything is made, so a refusal leaves nothing behind.
    short segment = 0;
    for (short i = 1; i < n && segment == 0; ++i) {
        if (PointGeometry::IsBetween(getCurvePointByIndex(i), at, getCurvePointByIndex(static_cast<short>(i + 1))))
            segment = i;
    }
    for (short i = 1; i < n && segment == 0; ++i) {
        const CDbPointVYN* p = getCurvePointByIndex(i);
        const CDbPointVYN* q = getCurvePointByIndex(static_cast<short>(i + 1));
        // No line through a segment of zero length: nothing to project on.
        if (PointGeometry::equalVector(*p, *q))
            continue;
        if (xWithin(at->projected(*p, *q).x(), p->x(), q->x()))
            segment = i;
    }
    VYN_REQUIRE(segment != 0);

    PendingCurve head(duplicate(false, true, kNewId));
    PendingCurve tail(duplicate(false, true, kNewId));
    head->setEndPoint(CDbGeoObjetVYN::begin, endPoint(CDbGeoObjetVYN::begin));
    head->setEndPoint(CDbGeoObjetVYN::end, at);
    tail->setEndPoint(CDbGeoObjetVYN::begin, at);
    tail->setEndPoint(CDbGeoObjetVYN::end, endPoint(CDbGeoObjetVYN::end));
    splitsCurvePositionControl(at, segment, head.get(), tail.get());
    head->calculateCurve();
    tail->calculateCurve();

    *first = head.release();
    *second = tail.release();
    emptyAndDestroyCurve(this);
}

void CurveObject::splitCurveGradation(CDbPointVYN* at, CurveObject** first, CurveObject** second)
{
    VYN_REQUIRE(at != nullptr && first != nullptr && second != nullptr);
    const CDbPointVYN* control = controlPoint();
    VYN_REQUIRE(control != nullptr);

    // Taken before the cut: the cut destroys this curve's control point.
    const RegularGradation regular = control->regularGradation();
    ScratchPoint irregular;
    if (control->isIrregular()) {
        irregular.reset(CDbPointVYN::newTemporaryVector());
        control->copyAllGradation(irregular.get());
    }

    splitCurve(at, first, second);

    for (CurveObject* half : {*first, *second}) {
        CDbPointVYN* halfControl = half->controlPoint();
        if (irregular)
            irregular->copyAllGradation(halfControl);
        else
            halfControl->regularGradation() = regular;
    }
}

bool CurveObject::splitCurve(CDbGroupObject* piece, GabaritObject* outline, CurveObject* curve, CDbPointVYN* at,
                             const GradationData* nest, bool flag, const GeoPoint2D* position, CurveObject** first,
                             CurveObject** second, bool* result)
{
    VYN_REQUIRE(outline != nullptr && curve != nullptr && at != nullptr);
    VYN_REQUIRE(first != nullptr && second != nullptr);
    *first = nullptr;
    *second = nullptr;
    // With a piece, the seams would have to be rebuilt around the new contour point,
    // which the seam code does not do yet: refuse before the side cuts anything.
    if (piece != nullptr && (outline->getFirstSewing() != nullptr || outline->getFirstSewingCorner() != nullptr))
        VYN_THROW(UnsupportedFeature, QStringLiteral("Seam corners cannot follow a cut contour curve yet"));

    // The halves replace the curve in this outline's chain: a curve of another chain
    // would leave them there with no way back.
    VYN_REQUIRE(curve->getCurveIndexOnGabarit(outline) != 0);

    if (!curve->splitCurveGraded(at, nest, flag, position, first, second, result))
        return false;
    VYN_REQUIRE(*first != nullptr && *second != nullptr);

    outline->addCurve(*first);
    outline->addCurve(*second);
    outline->removeCurve(curve);
    emptyAndDestroyCurve(curve);
    // Without seams (checked above) the corner rebuild has nothing to do.
    return true;
}

} // namespace VynSystem
