// The spline follow of point moves: the control points of a spline that holds a
// moving point move with it, each by the share of the move its place along the
// spline gives it.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/SplineObject.h"

#include <cmath>

namespace VynSystem {

namespace {
// Lengths closer than this are the same length.
constexpr double kSameLength = 1e-12;
} // namespace

void CDbGroupObject::shiftSplineInnerPoints(SplineObject* spline, CDbPointVYN* point, const GeoPoint2D& shift)
{
    VYN_REQUIRE(spline != nullptr && point != nullptr);
    const QVector<CDbPointVYN*> controls = spline->controlPoints();
    if (controls.isEmpty() || !spline->isVectorInCurve(point, true, false, true))
        return;
    CDbPointVYN* start = spline->endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* end = spline->getOtherEndPoint(start);
    const double toPoint = spline->getLengthByPosition(start, point);
    const double total = spline->getLengthByPosition(start, end);

    if (std::fabs(total - toPoint) <= kSameLength) {
        // p is the far end: every control follows by its length from the other end.
        if (std::fabs(toPoint) <= kSameLength)
            return;
        CDbPointVYN* reference = point == start ? spline->endPoint(CDbGeoObjetVYN::end) : start;
        QVector<GeoPoint2D> offsets;
        for (CDbPointVYN* control : controls)
            offsets.append(shift * (spline->getLengthByPosition(reference, control) / toPoint));
        for (int i = 0; i < controls.size(); ++i)
            *controls[i] += offsets.at(i);
        return;
    }
    const int index = controls.indexOf(point);
    const double before = toPoint;
    const double after = total - toPoint;
    // Worked out whole before any control moves: lengths are measured on the spline as it is.
    QVector<GeoPoint2D> offsets(controls.size(), GeoPoint2D(0, 0));
    for (int i = 0; i < controls.size(); ++i) {
        if (i == index)
            continue;
        if (index >= 0 && i < index) {
            if (std::fabs(before) <= kSameLength)
                return;
            offsets[i] = shift * (spline->getLengthByPosition(start, controls.at(i)) / before);
        } else if (index < 0 || i > index) {
            if (std::fabs(after) <= kSameLength)
                return;
            offsets[i] = shift * (spline->getLengthByPosition(end, controls.at(i)) / after);
        }
    }
    for (int i = 0; i < controls.size(); ++i)
        *controls[i] += offsets.at(i);
}

} // namespace VynSystem
