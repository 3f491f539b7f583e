// Which points a curve hangs on: end replacement, reversal, emptying the stored, the
// ends of a copied internal line, removal from a line or outline, and the registry
// through which each side installs the concrete curve class that create() builds.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <algorithm>

namespace VynSystem {

namespace {

// One slot per create() signature; the document constructed last fills them.
CurveObject::Implementations& factorySlots()
{
    static CurveObject::Implementations factories;
    return factories;
}

} // namespace

// --- Registry --------------------------------------------------------------------------

void CurveObject::registerImplementationP0(const boost::function<CurveObject*()>& factory)
{
    factorySlots().p0 = factory;
}

void CurveObject::registerImplementationP3A(
    const boost::function<CurveObject*(CDbPointVYN*, const GeoPoint2D&, CDbPointVYN*)>& factory)
{
    factorySlots().p3a = factory;
}

CurveObject::Implementations CurveObject::implementations() { return factorySlots(); }

void CurveObject::setImplementations(const Implementations& factories) { factorySlots() = factories; }

// --- Ends ------------------------------------------------------------------------------

void CurveObject::setEndPoint(CDbGeoObjetVYN::e_Cote side, CDbPointVYN* point)
{
    if (side != CDbGeoObjetVYN::begin && side != CDbGeoObjetVYN::end)
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    VYN_REQUIRE(pointNumber() > 0);
    // Stored as given: callers hand over points of the outline without a type change,
    // and setNullCurve-like uses pass null on purpose.
    QVector<CDbPointVYN*>& stored = storedPoints();
    if (side == CDbGeoObjetVYN::begin)
        stored[0] = point;
    else
        stored[pointNumber() - 1] = point;
}

bool CurveObject::replaceVector(const CDbPointVYN* old, CDbPointVYN* replacement)
{
    VYN_REQUIRE(old != nullptr && replacement != nullptr);
    if (endPoint(CDbGeoObjetVYN::begin) == old) {
        setEndPoint(CDbGeoObjetVYN::begin, replacement);
        return true;
    }
    if (endPoint(CDbGeoObjetVYN::end) == old) {
        setEndPoint(CDbGeoObjetVYN::end, replacement);
        return true;
    }
    return false;
}

void CurveObject::replaceVectorInCurve(CDbPointVYN* old, CDbPointVYN* replacement, double tolerance)
{
    if (old == replacement)
        return;
    // The position of old is read, and the replacement becomes an end: neither may be null.
    VYN_REQUIRE(old != nullptr && replacement != nullptr);
    // Only one end moves: on a closed curve both ends match and the start wins.
    for (const auto side : {CDbGeoObjetVYN::begin, CDbGeoObjetVYN::end}) {
        const CDbPointVYN* current = endPoint(side);
        if (current != nullptr && PointGeometry::equalVectorDelta(current, old, tolerance)) {
            setEndPoint(side, replacement);
            return;
        }
    }
}

// --- Reversal and emptying ---------------------------------------------------------------

void CurveObject::reverse()
{
    QVector<CDbPointVYN*>& stored = storedPoints();
    std::reverse(stored.begin(), stored.end());
}

void CurveObject::reverseOrderVectors()
{
    const short n = pointNumber();
    // Checked before the first exchange, so that a refusal leaves the curve whole
    // (the pairwise exchange would otherwise fail with one end already written).
    for (short i = 1; i <= n; ++i) {
        if (getCurvePointByIndex(i) == nullptr)
            VYN_THROW(AssertionError, QStringLiteral("v == 0 || i < 1 || i > pointNumber()"));
    }
    if (n >= 2
        && (getCurvePointByIndex(1)->type() == PointFeature::TypeCurve
            || getCurvePointByIndex(n)->type() == PointFeature::TypeCurve))
        VYN_THROW(FatalError, QStringLiteral("Wrong index"));

    for (short i = 1; i <= n / 2; ++i) {
        const short mirror = static_cast<short>(n + 1 - i);
        CDbPointVYN* low = getCurvePointByIndex(i);
        CDbPointVYN* high = getCurvePointByIndex(mirror);
        setCurvePointByIndex(high, i);
        setCurvePointByIndex(low, mirror);
    }
}

void CurveObject::setNullCurve()
{
    QVector<CDbPointVYN*>& stored = storedPoints();
    std::fill(stored.begin(), stored.end(), nullptr);
}

// --- Copied lines ------------------------------------------------------------------------

void CurveObject::initializesAccordingLinkSource(const LineObject& source, const LineObject& target, DbCopy)
{
    const CurveObject* sourceCurve = source.getCurveLine();
    VYN_REQUIRE(sourceCurve != nullptr);
    const CDbPointVYN* sourceStart = sourceCurve->endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* sourceEnd = sourceCurve->endPoint(CDbGeoObjetVYN::end);
    const bool sameWay = sourceStart == source.getV1() && sourceEnd == source.getV2();
    const bool otherWay = sourceEnd == source.getV1() && sourceStart == source.getV2();
    VYN_REQUIRE(sameWay || otherWay);
    const QVector<CDbPointVYN*> sourceControls = sourceCurve->controlPoints();
    const QVector<CDbPointVYN*>& controls = controlPoints();
    VYN_REQUIRE(controls.size() >= sourceControls.size());
    for (int i = 0; i < sourceControls.size(); ++i)
        VYN_REQUIRE(sourceControls[i] == nullptr || controls[i] != nullptr);

    setEndPoint(CDbGeoObjetVYN::begin, sameWay ? target.getV1() : target.getV2());
    setEndPoint(CDbGeoObjetVYN::end, sameWay ? target.getV2() : target.getV1());
    for (int i = 0; i < sourceControls.size(); ++i) {
        if (sourceControls[i] != nullptr)
            controls[i]->setSelection(sourceControls[i]->getVectorSelection());
    }
}

// --- Removal and clone hook ----------------------------------------------------------------

void CurveObject::removeControlPoint(CDbGroupObject* piece, GabaritObject* outline, LineObject* line)
{
    if (line != nullptr) {
        line->removedAndDestroyCurveLine();
        return;
    }
    if (outline != nullptr) {
        // The outline destroys this curve: nothing of it may be used afterwards.
        CurveObject* self = this;
        outline->removeAndDestroyContourCurve(piece, &self);
    }
}

bool CurveObject::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                             const CDbProvideParams&)
{
    VYN_THROW(FatalError, QStringLiteral("Wrong context"));
}

} // namespace VynSystem
