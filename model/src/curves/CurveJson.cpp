// A curve's identity carried over from another curve, and its JSON form: the base data
// directly in the curve object, the spline flag, the control points and, given an
// outline, the contour indices of its stored points.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/SplineObject.h"

#include <QSet>
#include <QString>

#include <memory>

namespace VynSystem {

namespace {

const QString kIsSplineKey = QStringLiteral("is_spline");
const QString kControlPointsKey = QStringLiteral("control_points");
const QString kPointNumberKey = QStringLiteral("point_number");

// The n-th contour point (n >= 1), counting on around the ring past its last point.
CDbPointVYN* contourPointCycle(const GabaritObject& outline, short n)
{
    const short count = outline.gabaritContourVectorQty();
    if (count == 0)
        VYN_THROW(FormatError, QStringLiteral("A curve names a point of an outline without contour"));
    CDbPointVYN* point = outline.gabaritContourVectors();
    for (short step = 1; step < (n - 1) % count + 1; ++step)
        point = point->next();
    return point;
}

} // namespace

// --- Identity ------------------------------------------------------------------------------

void CurveObject::copyID(const CurveObject& source)
{
    Set_Num_ID(source.Num_ID());
    if (m_controlPoints.size() == source.m_controlPoints.size()) {
        for (int i = 0; i < m_controlPoints.size(); ++i) {
            CDbPointVYN* mine = m_controlPoints.at(i);
            const CDbPointVYN* theirs = source.m_controlPoints.at(i);
            if (mine != nullptr && theirs != nullptr)
                mine->Set_Num_ID(theirs->Num_ID());
        }
    }
    IteratorCurvePoints mineWalk(*this, IteratorCurvePoints::IntermediatePoints, IteratorCurvePoints::StartToEnd);
    IteratorCurvePoints theirWalk(source, IteratorCurvePoints::IntermediatePoints, IteratorCurvePoints::StartToEnd);
    CDbPointVYN* mine = nullptr;
    CDbPointVYN* theirs = nullptr;
    while (mineWalk.next(mine) && theirWalk.next(theirs)) {
        // An empty slot has nothing to take or to give.
        if (mine != nullptr && theirs != nullptr)
            mine->Set_Num_ID(theirs->Num_ID());
    }
}

// --- JSON form -----------------------------------------------------------------------------

XJsonObject CurveObject::toJson(const GabaritObject* outline) const
{
    // Unlike the other objects, a curve carries its base data at its own level.
    XJsonObject json = CDbObjetVYN::toJson();
    json.insert(kIsSplineKey, isSpline());

    const QVector<CDbPointVYN*> controls = controlPoints();
    XJsonArray controlArray;
    for (const CDbPointVYN* control : controls) {
        VYN_REQUIRE(control != nullptr);
        controlArray.append(control->toJson());
    }
    json.insert(kControlPointsKey, controlArray);

    if (outline != nullptr) {
        XJsonArray indices;
        for (short k = 1; k <= pointNumber(); ++k)
            indices.append(static_cast<int>(outline->gabaritGetContourIndex(getCurvePointByIndex(k))));
        json.insert(kPointNumberKey, indices);
    }
    return json;
}

CurveObject* CurveObject::fromJson(const XJsonObject& json, GabaritObject* outline)
{
    const XJsonValue controlsValue = json.value(kControlPointsKey);
    if (!controlsValue.isUndefined() && !controlsValue.isArray())
        VYN_THROW(FormatError, QStringLiteral("The control points of a curve are not a list"));
    const XJsonValue numbersValue = json.value(kPointNumberKey);
    if (outline != nullptr && !numbersValue.isUndefined() && !numbersValue.isArray())
        VYN_THROW(FormatError, QStringLiteral("The contour points of a curve are not a list"));

    // Held until handed out: any refusal below frees the curve and every point it holds.
    const bool spline = json.value(kIsSplineKey).toBool(false);
    std::unique_ptr<CurveObject> read(spline ? new SplineObject() : create());
    read->destroyControlPoints();

    for (const XJsonValue& element : controlsValue.toArray()) {
        if (!element.isObject())
            VYN_THROW(FormatError, QStringLiteral("A control point of a curve is not an object"));
        // Owned by the curve before it reads, so a failed read frees it too.
        CDbPointVYN* control = CDbPointVYN::newVectorObject();
        read->m_controlPoints.append(control);
        control->fromJson(element.toObject());
        if (spline)
            control->setType(PointFeature::TypeOrdinary);
    }
    read->CDbObjetVYN::fromJson(json);

    if (outline == nullptr)
        return read.release();

    QListEx<CDbPointVYN*> points;
    QSet<const CDbPointVYN*> seen;
    bool unusable = false;
    for (const XJsonValue& element : numbersValue.toArray()) {
        const auto n = static_cast<short>(element.toInt(0));
        if (n < 1) {
            unusable = true;
            continue;
        }
        CDbPointVYN* point = contourPointCycle(*outline, n);
        // The curve owns its intermediate points: one named twice would be freed twice.
        if (seen.contains(point))
            VYN_THROW(FormatError, QStringLiteral("A curve names the same contour point twice"));
        seen.insert(point);
        points.append(point);
    }
    // A curve marked unusable never reaches the outline, even with no point left: it
    // would have no ends.
    if (unusable)
        return nullptr;
    if (points.isEmpty())
        return read.release();
    if (points.first()->type() == PointFeature::TypeCurve || points.last()->type() == PointFeature::TypeCurve)
        VYN_INVALID_OPERATION();

    read->setEndPoint(CDbGeoObjetVYN::begin, points.first());
    read->setEndPoint(CDbGeoObjetVYN::end, points.last());
    CurveObject* built = create(read.get(), kKeepId, points);
    // The ends were only lent: the read curve goes without touching them.
    read->setNullCurve();
    return built;
}

} // namespace VynSystem
