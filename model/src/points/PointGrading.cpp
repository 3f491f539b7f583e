// Grading operations of a point: where it stands in a size of the nest, the two
// grading forms (five per-break increments or one offset per size) and the lossless
// conversions between them, interpolation along a path, re-mapping to a new nest,
// evolution offsets and the transforms of the grading. The stored position is the
// base; every graded position is that position plus an increment sum or an offset.
#include "model/CDbPointVYN.h"

#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/Matrix2D.h"
#include "model/PointGeometry.h"
#include "model/SizeParam.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace VynSystem {

namespace {

constexpr double kGradingTolerance = 1e-5;
// Two gradings read as the same rule when every value differs by less than this.
constexpr double kSameGradingTolerance = 0.03;
// Graded bounding rectangles are grown by this much on every side.
constexpr double kGradedRectMargin = 1.3;
// Thresholds of the orientation factor: below them a projection is too weak to decide a side.
constexpr double kOrientationDecisionThreshold = 0.1;

constexpr short kXSmall = 1;
constexpr short kSmall = 2;
constexpr short kMedium = 3;
constexpr short kLarge = 4;
constexpr short kXLarge = 5;

bool isNullVector(const GeoPoint2D& v)
{
    return std::fabs(v.x()) <= kGradingTolerance && std::fabs(v.y()) <= kGradingTolerance;
}

bool sameWithin(const GeoPoint2D& a, const GeoPoint2D& b, double tolerance)
{
    return std::fabs(a.x() - b.x()) < tolerance && std::fabs(a.y() - b.y()) < tolerance;
}

const GeoPoint2D& increment(const RegularGradation& regular, short sizeBreak)
{
    return regular.getGradation(t_1_Based(sizeBreak));
}

// Size number s (1-based) of an irregular record.
const GeoPoint2D& offsetOfSize(const IrregularGradationData& irregular, short size)
{
    return irregular.getGradation(t_0_Based(t_1_Based(size)));
}

// Regular increments spread over the sizes of the nest, walking out from the medium:
// a step into a smaller break subtracts going up and adds going down, a step into a
// larger break the opposite. Computed whole before the target is written.
void expandRegularGrading(const RegularGradation& regular, const GradationData* nest,
                          IrregularGradationData* target)
{
    VYN_REQUIRE(nest != nullptr && target != nullptr);
    const short count = nest->gradationNum();
    const short medium = nest->mediumIndex();
    VYN_REQUIRE(target->size() == count);
    VYN_REQUIRE(medium >= 1 && medium <= count);

    std::vector<GeoPoint2D> offsets(static_cast<size_t>(count));
    auto at = [&offsets](short size) -> GeoPoint2D& { return offsets[static_cast<size_t>(size - 1)]; };
    at(medium) = increment(regular, kMedium);
    for (short s = static_cast<short>(medium + 1); s <= count; ++s) {
        const short b = nest->getBreak(t_0_Based(t_1_Based(s)));
        VYN_REQUIRE(b == kXSmall || b == kSmall || b == kLarge || b == kXLarge);
        at(s) = b <= kSmall ? at(s - 1) - increment(regular, b) : at(s - 1) + increment(regular, b);
    }
    for (short s = static_cast<short>(medium - 1); s >= 1; --s) {
        const short b = nest->getBreak(t_0_Based(t_1_Based(s)));
        VYN_REQUIRE(b == kXSmall || b == kSmall || b == kLarge || b == kXLarge);
        at(s) = b <= kSmall ? at(s + 1) + increment(regular, b) : at(s + 1) - increment(regular, b);
    }

    target->setIndexMedium(t_1_Based(medium));
    for (short k = 0; k < count; ++k)
        target->setGradation(t_0_Based(k), offsets[static_cast<size_t>(k)]);
}

// The increments that reproduce the offsets, or false when two steps of one break
// differ. Breaks that occur in no size keep the values of `regular`.
bool reduceToRegular(const IrregularGradationData& irregular, const GradationData* nest, RegularGradation* result)
{
    RegularGradation table = *result;
    const short count = irregular.size();
    const short medium = irregular.indexMedium().To_Short_1_Based();
    VYN_REQUIRE(medium <= count);
    table.setGradation(t_1_Based(kMedium), offsetOfSize(irregular, medium));

    bool seen[kXLarge + 1] = {false, false, false, false, false, false};
    bool verdict = true;
    auto check = [&](short b, const GeoPoint2D& v) {
        if (!seen[b]) {
            table.setGradation(t_1_Based(b), v);
            seen[b] = true;
        } else {
            verdict = PointGeometry::equalVector(v, increment(table, b));
        }
    };
    for (short s = static_cast<short>(medium + 1); s <= count && verdict; ++s) {
        const GeoPoint2D d = offsetOfSize(irregular, s) - offsetOfSize(irregular, s - 1);
        const short b = nest->getBreak(t_0_Based(t_1_Based(s)));
        if (b == kXSmall || b == kSmall)
            check(b, -d);
        else if (b == kLarge || b == kXLarge)
            check(b, d);
    }
    for (short s = static_cast<short>(medium - 1); s >= 1 && verdict; --s) {
        const GeoPoint2D d = offsetOfSize(irregular, s) - offsetOfSize(irregular, s + 1);
        const short b = nest->getBreak(t_0_Based(t_1_Based(s)));
        if (b == kXSmall || b == kSmall)
            check(b, d);
        else if (b == kLarge || b == kXLarge)
            check(b, -d);
    }
    if (verdict)
        *result = table;
    return verdict;
}

// (1 - r) a + r b on the axes the mode selects; `kept` is the target's present value.
double interpolateAxis(double a, double b, double r, bool interpolated, bool zeroed, double kept)
{
    if (zeroed)
        return 0.0;
    if (!interpolated)
        return kept;
    return (1.0 - r) * a + r * b;
}

GeoPoint2D interpolateValue(short mode, const GeoPoint2D& a, const GeoPoint2D& b, double r,
                            const GeoPoint2D& kept)
{
    // 0 both; 1 x, y zero; 2 x, y kept; 3 x zero, y; 4 y, x kept.
    const bool xInterpolated = mode == 0 || mode == 1 || mode == 2;
    const bool yInterpolated = mode == 0 || mode == 3 || mode == 4;
    return GeoPoint2D(interpolateAxis(a.x(), b.x(), r, xInterpolated, mode == 3, kept.x()),
                      interpolateAxis(a.y(), b.y(), r, yInterpolated, mode == 1, kept.y()));
}

// A point's irregular offsets under the nest, expanded from its regular increments
// when it has none.
std::unique_ptr<IrregularGradationData> irregularView(const CDbPointVYN& point, const GradationData* nest)
{
    auto view = std::make_unique<IrregularGradationData>(nest->gradationNum());
    if (point.isIrregular())
        *view = *point.irregularGradation();
    else if (view->size() > 0)
        point.generatesGradationIrregular(nest, view.get());
    return view;
}

// Deletes a scratch copy of a point through the model.
struct PointDeleter {
    void operator()(CDbPointVYN* point) const
    {
        if (point != nullptr)
            CDbPointVYN::destroyVectorObject(&point);
    }
};
using ScratchPoint = std::unique_ptr<CDbPointVYN, PointDeleter>;

// +1 or -1: the side of the requested direction on which a grading value is laid.
double orientationFactor(const GeoPoint2D& v, const CDbPointVYN& self, const CDbPointVYN* direction,
                         const CDbPointVYN* a, const CDbPointVYN* b)
{
    if (b != nullptr || a == nullptr)
        return b->dotProduct(v) > 0.0 ? 1.0 : -1.0;
    if (v.module() <= kGradingTolerance)
        return 1.0;
    GeoPoint2D u;
    PointGeometry::directorUnit(self, *a, &u);
    const GeoPoint2D q(-u.y(), u.x());
    const double d1 = q.dotProduct(*direction);
    const double d2 = q.dotProduct(v);
    if (std::fabs(d1) > kOrientationDecisionThreshold && std::fabs(d2) > kOrientationDecisionThreshold)
        return (d1 < 0.0) == (d2 < 0.0) ? 1.0 : -1.0;
    return u.dotProduct(v) < 0.0 ? 1.0 : -1.0;
}

// Unit normal of the line ab (b turned about a by a quarter turn); refuses a == b.
GeoPoint2D unitNormalOf(const GeoPoint2D& a, const GeoPoint2D& b)
{
    const GeoPoint2D turned = b.rotated(1.0, 0.0, a);
    const GeoPoint2D normal = turned - a;
    VYN_REQUIRE(normal.module() > kGradingTolerance);
    return normal / normal.module();
}

// Of the two displacements of the given length along the normal, the one that takes
// p away from (or towards) the origin point.
GeoPoint2D displacementFrom(const GeoPoint2D& origin, const GeoPoint2D& p, const GeoPoint2D& normal,
                            double length, bool away)
{
    const GeoPoint2D plus = normal * length;
    const GeoPoint2D minus = -plus;
    const bool plusIsFarther = origin.distance(p + plus) >= origin.distance(p + minus);
    return plusIsFarther == away ? plus : minus;
}

GeoPoint2D positionInSize(const CDbPointVYN& point, const SizeParam& size)
{
    if (size.nest == nullptr)
        return point.position();
    GeoPoint2D out;
    point.transferGradationInAbsolute(size.size, size.nest, &out);
    return out;
}

} // namespace

// ---- positions

void CDbPointVYN::getOffsetGrade(const NumberBreakIndex& size, GeoPoint2D* out) const
{
    VYN_REQUIRE(out != nullptr);
    const RegularGradation& r = m_regularGradation;
    const double x = this->x() + increment(r, kMedium).x() + size.stepsXSmall * increment(r, kXSmall).x()
        + size.stepsSmall * increment(r, kSmall).x() + size.stepsLarge * increment(r, kLarge).x()
        + size.stepsXLarge * increment(r, kXLarge).x();
    const double y = this->y() + increment(r, kMedium).y() + size.stepsXSmall * increment(r, kXSmall).y()
        + size.stepsSmall * increment(r, kSmall).y() + size.stepsLarge * increment(r, kLarge).y()
        + size.stepsXLarge * increment(r, kXLarge).y();
    out->setXY(x, y);
}

GeoPoint2D CDbPointVYN::getVectorGradeMediumRegular() const
{
    return position() + increment(m_regularGradation, kMedium);
}

GeoPoint2D CDbPointVYN::getVectorGradeMediumIrregular() const
{
    VYN_REQUIRE(isIrregular());
    return position()
        + offsetOfSize(*m_irregularGradation, m_irregularGradation->indexMedium().To_Short_1_Based());
}

GeoPoint2D CDbPointVYN::getVectorGradeMedium() const
{
    return isIrregular() ? getVectorGradeMediumIrregular() : getVectorGradeMediumRegular();
}

void CDbPointVYN::transferGradationInMedium(GeoPoint2D* out) const
{
    VYN_REQUIRE(out != nullptr);
    const GeoPoint2D medium = getVectorGradeMedium();
    out->setXY(medium.x(), medium.y());
}

void CDbPointVYN::transferGradationInAbsoluteSpeed(const NumberBreakIndex& size, GeoPoint2D* out) const
{
    VYN_REQUIRE(out != nullptr);
    if (!isIrregular()) {
        getOffsetGrade(size, out);
        return;
    }
    const GeoPoint2D graded = position() + offsetOfSize(*m_irregularGradation, size.sizeIndex);
    out->setXY(graded.x(), graded.y());
}

void CDbPointVYN::transferGradationInAbsolute(short size, const GradationData* nest, GeoPoint2D* out) const
{
    VYN_REQUIRE(out != nullptr);
    if (!GradationData::isGradationNestDefined(nest)) {
        const GeoPoint2D medium = getVectorGradeMediumRegular();
        out->setXY(medium.x(), medium.y());
        return;
    }
    VYN_REQUIRE(size >= 1 && size <= nest->gradationNum());
    if (!isIrregular()) {
        getOffsetGrade(nest->getNumberBreakIndex(size), out);
        return;
    }
    const GeoPoint2D graded = position() + offsetOfSize(*m_irregularGradation, size);
    out->setXY(graded.x(), graded.y());
}

GeoPoint2D CDbPointVYN::getVectorGradedPos(const GradationData* nest, short size) const
{
    VYN_REQUIRE(nest != nullptr);
    const GeoPoint2D position(x(), y());
    if (!nest->isGradationNestDefined())
        return size == 0 ? getVectorGradeMediumRegular() : position;
    // Size 0 names no size of a defined nest, for either form.
    VYN_REQUIRE(size >= 1 && size <= nest->gradationNum());
    if (isIrregular()) {
        VYN_REQUIRE(size <= m_irregularGradation->size());
        return position + offsetOfSize(*m_irregularGradation, size);
    }
    GeoPoint2D out;
    getOffsetGrade(nest->getNumberBreakIndex(size), &out);
    return out;
}

GeoPoint2D CDbPointVYN::vectorGetPosXYFromSize(const GradationData* nest, short size, double* x, double* y) const
{
    VYN_REQUIRE(nest != nullptr && x != nullptr && y != nullptr);
    VYN_REQUIRE(size >= 0 && size <= nest->gradationNum());
    GeoPoint2D result(this->x(), this->y());
    if (size > 0) {
        if (isIrregular()) {
            VYN_REQUIRE(size <= m_irregularGradation->size());
            result = result + offsetOfSize(*m_irregularGradation, size);
        } else {
            // An undefined nest gives zero step counts: the medium position.
            NumberBreakIndex steps;
            steps.sizeIndex = size;
            if (nest->isGradationNestDefined())
                steps = nest->getNumberBreakIndex(size);
            getOffsetGrade(steps, &result);
        }
    }
    *x = result.x();
    *y = result.y();
    return result;
}

GeoRectangle CDbPointVYN::getVectorBoundRectInGradation(const GradationData* nest) const
{
    VYN_REQUIRE(nest != nullptr);
    GeoRectangle rect;
    short last = nest->gradationNum();
    if (last == 0) {
        rect.include(getVectorGradedPos(nest, 0));
    } else {
        if (isIrregular())
            last = std::min(last, m_irregularGradation->size());
        for (short s = 1; s <= last; ++s)
            rect.include(getVectorGradedPos(nest, s));
    }
    rect.expand(kGradedRectMargin, kGradedRectMargin);
    return rect;
}

GeoRectangle GradationData::getVectorBoundRectInGrading(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    GeoRectangle rect;
    rect.include(point->getVectorGradedPos(this, gradationNum()));
    rect.include(point->getVectorGradedPos(this, m_sizes.isEmpty() ? 0 : 1));
    rect.expand(kGradedRectMargin, kGradedRectMargin);
    return rect;
}

// ---- comparisons

bool CDbPointVYN::equalVectorDeltaMedium(const GeoPoint2D* p, double delta) const
{
    VYN_REQUIRE(p != nullptr);
    return sameWithin(getVectorGradeMedium(), *p, delta);
}

bool CDbPointVYN::gradationVectorNull() const
{
    if (isIrregular()) {
        for (short k = 0; k < m_irregularGradation->size(); ++k) {
            if (!isNullVector(m_irregularGradation->getGradation(t_0_Based(k))))
                return false;
        }
        return true;
    }
    for (short b = kXSmall; b <= kXLarge; ++b) {
        if (!isNullVector(increment(m_regularGradation, b)))
            return false;
    }
    return true;
}

bool CDbPointVYN::equalVectorGradation(const CDbPointVYN* other) const
{
    VYN_REQUIRE(other != nullptr);
    if (isIrregular() != other->isIrregular())
        return false;
    if (isIrregular()) {
        const IrregularGradationData& mine = *m_irregularGradation;
        const IrregularGradationData& theirs = *other->m_irregularGradation;
        VYN_REQUIRE(mine.size() == theirs.size());
        for (short k = 0; k < mine.size(); ++k) {
            if (!sameWithin(mine.getGradation(t_0_Based(k)), theirs.getGradation(t_0_Based(k)),
                            kSameGradingTolerance))
                return false;
        }
        return true;
    }
    for (short b = kXSmall; b <= kXLarge; ++b) {
        if (!sameWithin(increment(m_regularGradation, b), increment(other->m_regularGradation, b),
                        kSameGradingTolerance))
            return false;
    }
    return true;
}

bool CDbPointVYN::vectorsHaveSameGradation(const CDbPointVYN& other) const
{
    if (m_gradingLibIndex != other.m_gradingLibIndex)
        return false;
    if (m_gradingLibIndex != -1) {
        const float mine[4] = {m_libA11, m_libA12, m_libA21, m_libA22};
        const float theirs[4] = {other.m_libA11, other.m_libA12, other.m_libA21, other.m_libA22};
        for (int i = 0; i < 4; ++i) {
            if (std::fabs(static_cast<double>(mine[i]) - static_cast<double>(theirs[i])) > kGradingTolerance)
                return false;
        }
    }
    return equalVectorGradation(&other);
}

// ---- the two forms

void CDbPointVYN::generatesGradationIrregular(const GradationData& nest, IrregularGradationData* out) const
{
    VYN_REQUIRE(out != nullptr);
    if (isIrregular()) {
        *out = *m_irregularGradation;
        return;
    }
    VYN_REQUIRE(nest.gradationNum() == out->size());
    if (out->size() > 0)
        expandRegularGrading(m_regularGradation, &nest, out);
}

void CDbPointVYN::generatesGradationIrregular(const GradationData* nest, IrregularGradationData* out) const
{
    VYN_REQUIRE(nest != nullptr && out != nullptr);
    VYN_REQUIRE(nest->gradationNum() == out->size());
    if (out->size() > 0)
        expandRegularGrading(m_regularGradation, nest, out);
}

void CDbPointVYN::setVectorInIrregular(CDbPointVYN* point, const GradationData* nest)
{
    VYN_REQUIRE(nest != nullptr);
    if (point == nullptr || point->isIrregular())
        return;
    std::unique_ptr<IrregularGradationData> record(newIrregularGradation(nest->gradationNum()));
    point->generatesGradationIrregular(nest, record.get());
    record->setTemporary(true);
    point->m_irregularGradation = record.release();
}

void CDbPointVYN::transformGradationInRegular(const GradationData* nest)
{
    VYN_REQUIRE(nest != nullptr);
    if (!isIrregular())
        return;
    // A record of another count than the nest cannot be read break by break.
    VYN_REQUIRE(m_irregularGradation->size() == nest->gradationNum());
    RegularGradation reduced = m_regularGradation;
    const bool reducible = reduceToRegular(*m_irregularGradation, nest, &reduced);
    m_irregularGradation->setTemporary(false);
    if (!reducible)
        return;
    m_regularGradation = reduced;
    destroyIrregularGradation(&m_irregularGradation);
    if (gradationVectorNull())
        resetInfoLib();
}

void CDbPointVYN::tryResetGradationInRegular(const GradationData* nest)
{
    VYN_REQUIRE(isIrregular());
    VYN_REQUIRE(GradationData::isGradationNestDefined(nest));
    if (m_irregularGradation->isTemporary())
        transformGradationInRegular(nest);
}

void CDbPointVYN::resetInfoLib()
{
    m_gradingLibIndex = -1;
    m_libA11 = 1.0f;
    m_libA12 = 0.0f;
    m_libA21 = 0.0f;
    m_libA22 = 1.0f;
}

void CDbPointVYN::transferAbsoluteInGradation(const GeoPoint2D& position, short size)
{
    VYN_REQUIRE(isIrregular());
    VYN_REQUIRE(size >= 1 && size <= m_irregularGradation->size());
    m_irregularGradation->setGradation(t_0_Based(t_1_Based(size)), position - this->position());
}

// ---- evolution: showing an irregular point in another size

void CDbPointVYN::swapEvolutionMedium(CDbPointVYN* point, short sizeNumber)
{
    if (point == nullptr)
        return;
    VYN_REQUIRE(point->isIrregular());
    IrregularGradationData& record = *point->m_irregularGradation;
    VYN_REQUIRE(!record.isInverted());
    VYN_REQUIRE(sizeNumber >= 1 && sizeNumber <= record.size());
    const GeoPoint2D stored(point->x(), point->y());
    const GeoPoint2D shown = stored + offsetOfSize(record, sizeNumber);
    record.setMediumTemp(stored);
    record.setInvertIndex(sizeNumber);
    point->setXY(shown.x(), shown.y());
}

void CDbPointVYN::recalculateEvolution(CDbPointVYN* point, short sizeNumber)
{
    if (point == nullptr)
        return;
    VYN_REQUIRE(point->isIrregular());
    IrregularGradationData& record = *point->m_irregularGradation;
    VYN_REQUIRE(record.invertIndex() == sizeNumber);
    VYN_REQUIRE(sizeNumber >= 1 && sizeNumber <= record.size());
    const GeoPoint2D stored = record.mediumTemp();
    record.setGradation(t_0_Based(t_1_Based(sizeNumber)), point->position() - stored);
    point->setXY(stored.x(), stored.y());
    record.cancelInvert();
}

// ---- copy: per axis, replacing or adding, per size when either point is graded per size

void CDbPointVYN::copyAllGradation(CDbPointVYN* target) const
{
    copyGradationWithOptions(target, nullptr, true, true, false);
}

void CDbPointVYN::copyGradationWithOptions(CDbPointVYN* target, const GradationData* nest, bool copyX, bool copyY,
                                           bool add) const
{
    VYN_REQUIRE(target != nullptr);
    if (target == this && !add)
        return;
    const bool full = copyX && copyY && !add;
    // Every refusal comes before the target changes.
    if (isIrregular() && target->isIrregular())
        VYN_REQUIRE(m_irregularGradation->size() == target->m_irregularGradation->size());
    std::unique_ptr<IrregularGradationData> newTargetRecord;
    std::unique_ptr<IrregularGradationData> expandedSource;
    if (isIrregular() && !target->isIrregular()) {
        newTargetRecord.reset(newIrregularGradation(m_irregularGradation->size()));
        if (full)
            newTargetRecord->setIndexMedium(m_irregularGradation->indexMedium());
        else
            target->generatesGradationIrregular(nest, newTargetRecord.get());
    } else if (!isIrregular() && target->isIrregular() && !full) {
        expandedSource.reset(newIrregularGradation(target->m_irregularGradation->size()));
        generatesGradationIrregular(nest, expandedSource.get());
    }

    target->setCtrlAutoGrade(isCtrlAutoGrade());
    if (full) {
        target->m_gradingLibIndex = m_gradingLibIndex;
        target->setLibTransform(m_libA11, m_libA12, m_libA21, m_libA22);
    } else {
        target->resetInfoLib();
    }
    if (newTargetRecord)
        target->m_irregularGradation = newTargetRecord.release();
    else if (!isIrregular() && target->isIrregular() && full)
        destroyIrregularGradation(&target->m_irregularGradation);

    auto merged = [=](const GeoPoint2D& mine, const GeoPoint2D& theirs) {
        const double x = copyX ? (add ? mine.x() + theirs.x() : theirs.x()) : mine.x();
        const double y = copyY ? (add ? mine.y() + theirs.y() : theirs.y()) : mine.y();
        return GeoPoint2D(x, y);
    };
    if (target->isIrregular()) {
        const IrregularGradationData& source = expandedSource ? *expandedSource : *m_irregularGradation;
        IrregularGradationData& own = *target->m_irregularGradation;
        for (short k = 0; k < own.size(); ++k)
            own.setGradation(t_0_Based(k), merged(own.getGradation(t_0_Based(k)), source.getGradation(t_0_Based(k))));
        return;
    }
    for (short b = kXSmall; b <= kXLarge; ++b) {
        target->m_regularGradation.setGradation(
            t_1_Based(b), merged(increment(target->m_regularGradation, b), increment(m_regularGradation, b)));
    }
}

void CDbPointVYN::setGradingIrregular(const IrregularGradationData* source)
{
    VYN_REQUIRE(source != nullptr);
    if (source == m_irregularGradation)
        return;
    if (isIrregular() && m_irregularGradation->size() != source->size())
        destroyIrregularGradation(&m_irregularGradation);
    if (!isIrregular())
        m_irregularGradation = newIrregularGradation(source->size());
    copyIrregularGradation(*source, m_irregularGradation);
    resetInfoLib();
}

void CDbPointVYN::destroyVectorInRegular()
{
    if (isIrregular() && m_irregularGradation->isTemporary())
        destroyIrregularGradation(&m_irregularGradation);
}

void CDbPointVYN::setGradationVectorZero()
{
    m_regularGradation.cancelRegularGrad();
    resetInfoLib();
    if (isIrregular())
        destroyIrregularGradation(&m_irregularGradation);
}

void CDbPointVYN::createEvolutionInOnlyMedium(CDbPointVYN* point, short sizeNumber)
{
    if (point == nullptr)
        return;
    VYN_REQUIRE(point->isIrregular());
    IrregularGradationData& record = *point->m_irregularGradation;
    VYN_REQUIRE(sizeNumber >= 1 && sizeNumber <= record.size());
    const GeoPoint2D shift = offsetOfSize(record, sizeNumber);
    for (short k = 0; k < record.size(); ++k)
        record.setGradation(t_0_Based(k), record.getGradation(t_0_Based(k)) - shift);
    point->setXY(point->x() + shift.x(), point->y() + shift.y());
}

// ---- desizing: the stored shape moves to another size

void CDbPointVYN::transferDesizing(const NumberBreakIndex& size)
{
    GeoPoint2D move;
    if (isIrregular()) {
        move = offsetOfSize(*m_irregularGradation, size.sizeIndex);
    } else {
        GeoPoint2D graded;
        getOffsetGrade(size, &graded);
        move = graded - position();
    }
    setXY(x() + move.x(), y() + move.y());
    m_desizingX = static_cast<float>(move.x());
    m_desizingY = static_cast<float>(move.y());
}

void CDbPointVYN::cancelsDesizingVector(bool keep)
{
    if (!keep)
        setXY(x() - m_desizingX, y() - m_desizingY);
    m_desizingX = 0.0f;
    m_desizingY = 0.0f;
}

// ---- transforms of the grading (the stored position never moves)

void CDbPointVYN::rotationGradation(const Matrix2D& matrix)
{
    rotationGradation(matrix(0, 0), matrix(0, 1), matrix(1, 0), matrix(1, 1));
}

void CDbPointVYN::rotationGradation(double a11, double a12, double a21, double a22)
{
    auto apply = [=](const GeoPoint2D& v) {
        return GeoPoint2D(a11 * v.x() + a12 * v.y(), a21 * v.x() + a22 * v.y());
    };
    if (isIrregular()) {
        for (short k = 0; k < m_irregularGradation->size(); ++k)
            m_irregularGradation->setGradation(t_0_Based(k), apply(m_irregularGradation->getGradation(t_0_Based(k))));
    } else {
        for (short b = kXSmall; b <= kXLarge; ++b)
            m_regularGradation.setGradation(t_1_Based(b), apply(increment(m_regularGradation, b)));
    }
    const GeoPoint2D desizing = apply(GeoPoint2D(m_desizingX, m_desizingY));
    m_desizingX = static_cast<float>(desizing.x());
    m_desizingY = static_cast<float>(desizing.y());
    if (m_gradingLibIndex != -1) {
        const GeoPoint2D row1 = apply(GeoPoint2D(m_libA11, m_libA12));
        const GeoPoint2D row2 = apply(GeoPoint2D(m_libA21, m_libA22));
        m_libA11 = static_cast<float>(row1.x());
        m_libA12 = static_cast<float>(row1.y());
        m_libA21 = static_cast<float>(row2.x());
        m_libA22 = static_cast<float>(row2.y());
    }
}

void CDbPointVYN::rotationGradation(double sinA, double cosA)
{
    // Counterclockwise by the angle of that sine and cosine.
    Matrix2D rotation;
    rotation(0, 0) = cosA;
    rotation(0, 1) = -sinA;
    rotation(1, 0) = sinA;
    rotation(1, 1) = cosA;
    rotationGradation(rotation);
}

void CDbPointVYN::symmetryGradationX()
{
    scaleGradation(1.0, -1.0);
    m_desizingY = -m_desizingY;
    if (m_gradingLibIndex != -1) {
        m_libA12 = -m_libA12;
        m_libA22 = -m_libA22;
    }
}

void CDbPointVYN::symmetryGradationY()
{
    scaleGradation(-1.0, 1.0);
    m_desizingX = -m_desizingX;
    if (m_gradingLibIndex != -1) {
        m_libA11 = -m_libA11;
        m_libA21 = -m_libA21;
    }
}

void CDbPointVYN::simulateNormalToGradation(const GradationData* nest, const CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    GeoPoint2D sum;
    if (point->isIrregular()) {
        VYN_REQUIRE(GradationData::isGradationNestDefined(nest));
        const IrregularGradationData& record = *point->m_irregularGradation;
        const short medium = record.indexMedium().To_Short_1_Based();
        for (short s = 1; s <= record.size(); ++s)
            sum += s < medium ? -offsetOfSize(record, s) : offsetOfSize(record, s);
    } else if (GradationData::isGradationNestDefined(nest)) {
        // Each size weighs its distance from the nearer end of the nest, signed by
        // the side of the medium its break lies on.
        double weights[kXLarge + 1] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        const short count = nest->gradationNum();
        const short medium = nest->mediumIndex();
        for (short j = 1; j <= count; ++j) {
            const short b = nest->getBreak(t_0_Based(t_1_Based(j)));
            if (b < kXSmall || b > kXLarge)
                continue;
            const double sign = b < kMedium ? -1.0 : 1.0;
            if (j < medium)
                weights[b] += sign * j;
            else if (j > medium)
                weights[b] += sign * (count - j + 1);
        }
        for (short b = kXSmall; b <= kXLarge; ++b)
            sum += increment(point->m_regularGradation, b) * weights[b];
    }
    const double length = sum.module();
    if (length <= kGradingTolerance)
        setXY(0.0, 1.0);
    else
        setXY(sum.x() / length, sum.y() / length);
}

void CDbPointVYN::scaleGradation(double sx, double sy)
{
    if (isIrregular()) {
        for (short k = 0; k < m_irregularGradation->size(); ++k)
            m_irregularGradation->scaleGradation(t_0_Based(k), sx, sy);
    } else {
        for (short b = kXSmall; b <= kXLarge; ++b)
            m_regularGradation.scaleGradation(t_1_Based(b), sx, sy);
    }
}

void CDbPointVYN::adjustOrientationGradation(CDbPointVYN* direction, CDbPointVYN* a, CDbPointVYN* b,
                                             const GradationData* nest)
{
    VYN_REQUIRE(direction != nullptr);
    // Without a reference point the side is read from b, which must then be given.
    VYN_REQUIRE(b != nullptr || a != nullptr);
    auto laidAlong = [&](const GeoPoint2D& v) {
        return orientationFactor(v, *this, direction, a, b) * v.module() * direction->position();
    };
    if (isIrregular()) {
        if (!GradationData::isGradationNestDefined(nest))
            return;
        for (short k = 0; k < m_irregularGradation->size(); ++k)
            m_irregularGradation->setGradation(t_0_Based(k), laidAlong(m_irregularGradation->getGradation(t_0_Based(k))));
        return;
    }
    for (short i = kXSmall; i <= kXLarge; ++i)
        m_regularGradation.setGradation(t_1_Based(i), laidAlong(increment(m_regularGradation, i)));
}

void CDbPointVYN::gradingProjection(CDbPointVYN* a, CDbPointVYN* b)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    // A line through two coinciding points has no direction to project on.
    VYN_REQUIRE(!PointGeometry::equalVector(*a, *b));
    const GeoPoint2D base(x(), y());
    auto projected = [&](const GeoPoint2D& value) {
        const GeoPoint2D graded = base + value;
        GeoPoint2D foot;
        PointGeometry::Projection(&graded, a, b, &foot);
        return foot - base;
    };
    if (isIrregular()) {
        for (short k = 0; k < m_irregularGradation->size(); ++k)
            m_irregularGradation->setGradation(t_0_Based(k), projected(m_irregularGradation->getGradation(t_0_Based(k))));
    } else {
        for (short i = kXSmall; i <= kXLarge; ++i)
            m_regularGradation.setGradation(t_1_Based(i), projected(increment(m_regularGradation, i)));
    }
    resetInfoLib();
}

// ---- interpolation along a path

void CDbPointVYN::procedureGradeVector(short mode, const CDbPointVYN* p1, CDbPointVYN* target, const CDbPointVYN* p2,
                                       const GradationData* nest, double part, double total)
{
    VYN_REQUIRE(p1 != nullptr && target != nullptr && p2 != nullptr);
    VYN_REQUIRE(mode >= 0 && mode <= 4);
    if (total < part) {
        VYN_REQUIRE(part - total <= kGradingTolerance);
        part = total;
    }
    // Both ends on one spot: the target takes the first end's grading rather than 0/0.
    const double r = total == 0.0 ? 0.0 : part / total;

    const bool irregularPath = nest != nullptr && (p1->isIrregular() || p2->isIrregular());
    if (irregularPath) {
        const short count = nest->gradationNum();
        VYN_REQUIRE(nest->isGradationNestDefined());
        VYN_REQUIRE(!p1->isIrregular() || p1->irregularGradation()->size() == count);
        VYN_REQUIRE(!p2->isIrregular() || p2->irregularGradation()->size() == count);
        const std::unique_ptr<IrregularGradationData> first = irregularView(*p1, nest);
        const std::unique_ptr<IrregularGradationData> second = irregularView(*p2, nest);
        if (target->isIrregular() && target->m_irregularGradation->size() != count)
            destroyIrregularGradation(&target->m_irregularGradation);
        if (!target->isIrregular()) {
            target->m_irregularGradation = newIrregularGradation(count);
            target->m_irregularGradation->setIndexMedium(t_1_Based(nest->mediumIndex()));
        }
        IrregularGradationData& record = *target->m_irregularGradation;
        for (short k = 0; k < count; ++k) {
            const t_0_Based at(k);
            record.setGradation(at, interpolateValue(mode, first->getGradation(at), second->getGradation(at), r,
                                                     record.getGradation(at)));
        }
    } else {
        if (target->isIrregular())
            destroyIrregularGradation(&target->m_irregularGradation);
        for (short b = kXSmall; b <= kXLarge; ++b) {
            target->m_regularGradation.setGradation(
                t_1_Based(b), interpolateValue(mode, increment(p1->m_regularGradation, b),
                                               increment(p2->m_regularGradation, b), r,
                                               increment(target->m_regularGradation, b)));
        }
    }
    const GeoPoint2D desizing =
        interpolateValue(mode, GeoPoint2D(p1->m_desizingX, p1->m_desizingY), GeoPoint2D(p2->m_desizingX, p2->m_desizingY),
                         r, GeoPoint2D(target->m_desizingX, target->m_desizingY));
    target->m_desizingX = static_cast<float>(desizing.x());
    target->m_desizingY = static_cast<float>(desizing.y());

    // Only a comparable pair is compared: two irregular records of other counts are not.
    const bool comparable = target->isIrregular() != p1->isIrregular()
        || !target->isIrregular() || target->irregularGradation()->size() == p1->irregularGradation()->size();
    if (comparable && target->equalVectorGradation(p1)) {
        target->m_gradingLibIndex = p1->m_gradingLibIndex;
        target->m_libA11 = p1->m_libA11;
        target->m_libA12 = p1->m_libA12;
        target->m_libA21 = p1->m_libA21;
        target->m_libA22 = p1->m_libA22;
    } else {
        target->resetInfoLib();
    }
}

void CDbPointVYN::procedureGradeVectorWithOrientation(short mode, CDbPointVYN* p1, CDbPointVYN* target,
                                                      CDbPointVYN* p2, const GradationData* nest, double part,
                                                      double total, CDbPointVYN* reference, CDbPointVYN* orient1,
                                                      CDbPointVYN* orient2)
{
    VYN_REQUIRE(p1 != nullptr && target != nullptr && p2 != nullptr);
    VYN_REQUIRE(reference != nullptr && orient1 != nullptr && orient2 != nullptr);
    const ScratchPoint first(create(p1, kNewId));
    const ScratchPoint second(create(p2, kNewId));
    first->adjustOrientationGradation(reference, orient1, nullptr, nest);
    second->adjustOrientationGradation(reference, orient2, nullptr, nest);
    procedureGradeVector(mode, first.get(), target, second.get(), nest, part, total);
}

// ---- re-mapping to a new nest

void CDbPointVYN::adjustGradationIrregularNewNest(const GradationData* newNest, const GradationData* oldNest)
{
    const short newCount = newNest != nullptr ? newNest->gradationNum() : 0;
    if (!isIrregular() && oldNest != nullptr && oldNest->gradationNum() > newCount)
        setVectorInIrregular(this, oldNest);
    if (!isIrregular())
        return;
    if (!GradationData::isGradationNestDefined(newNest)) {
        destroyIrregularGradation(&m_irregularGradation);
        return;
    }

    const IrregularGradationData& old = *m_irregularGradation;
    const short oldCount = old.size();
    const short oldMedium = old.indexMedium().To_Short_1_Based();
    const short newMedium = newNest->mediumIndex();
    // A record of one offset (or none) extrapolates as a constant.
    const GeoPoint2D zero;
    const GeoPoint2D g0 = oldCount >= 1 ? old.getGradation(t_0_Based(0)) : zero;
    const GeoPoint2D g1 = oldCount >= 2 ? old.getGradation(t_0_Based(1)) : g0;
    const GeoPoint2D gL = oldCount >= 1 ? old.getGradation(t_0_Based(static_cast<short>(oldCount - 1))) : zero;
    const GeoPoint2D gL1 = oldCount >= 2 ? old.getGradation(t_0_Based(static_cast<short>(oldCount - 2))) : gL;
    const bool oldNestLarger = oldNest != nullptr && oldNest->gradationNum() > newCount;

    std::unique_ptr<IrregularGradationData> remapped(newIrregularGradation(newCount));
    remapped->setIndexMedium(t_1_Based(newMedium));
    for (short i = 1; i <= newCount; ++i) {
        // The old size at the same distance from the medium.
        const int b = oldMedium - newMedium + i;
        GeoPoint2D value;
        if (b < 1) {
            value = g0 + (1 - b) * (g0 - g1);
        } else if (b > oldCount) {
            value = gL + (b - oldCount) * (gL - gL1);
        } else {
            value = old.getGradation(t_0_Based(static_cast<short>(b - 1)));
            if (oldNestLarger) {
                const int match = oldNest->sizes().indexOf(newNest->getGradationInfo(i));
                if (match >= 0 && match < oldCount)
                    value = old.getGradation(t_0_Based(static_cast<short>(match)));
            }
        }
        remapped->setGradation(t_0_Based(t_1_Based(i)), value);
    }
    destroyIrregularGradation(&m_irregularGradation);
    m_irregularGradation = remapped.release();
    resetInfoLib();
    transformGradationInRegular(newNest);
}

// ---- locked medium

bool CDbPointVYN::isLockMediumValid(const GradationData* nest) const
{
    VYN_REQUIRE(nest != nullptr);
    if (!nest->isMediumLocked())
        return true;
    if (isIrregular()
        && !isNullVector(offsetOfSize(*m_irregularGradation, m_irregularGradation->indexMedium().To_Short_1_Based())))
        return false;
    return isNullVector(increment(m_regularGradation, kMedium));
}

void CDbPointVYN::forceLockMedium(const GradationData* nest)
{
    if (isLockMediumValid(nest))
        return;
    if (isIrregular())
        m_irregularGradation->setGradation(t_0_Based(m_irregularGradation->indexMedium()), GeoPoint2D(0.0, 0.0));
    else
        m_regularGradation.setGradation(t_1_Based(kMedium), GeoPoint2D(0.0, 0.0));
}

// ---- evolution offsets

void CDbPointVYN::changeSegmentEvolution(CDbPointVYN* p, double delta, double length)
{
    VYN_REQUIRE(p != nullptr);
    // The share of a zero-length path is undefined.
    VYN_REQUIRE(length != 0.0);
    const GeoPoint2D self(x(), y());
    const double distance = self.distance(*p);
    const double share = distance / length * delta;
    double ex = m_evolutionX;
    double ey = m_evolutionY;
    if (share != 0.0 && distance > 0.0) {
        ex += share * (p->x() - self.x()) / distance;
        ey += share * (p->y() - self.y()) / distance;
    }
    p->setEvolution(static_cast<float>(ex), static_cast<float>(ey));
}

void CDbPointVYN::changeSegmentEvolution2(CDbPointVYN* p, CDbPointVYN* a, CDbPointVYN* b, double factor)
{
    VYN_REQUIRE(p != nullptr && a != nullptr && b != nullptr);
    const GeoPoint2D normal = unitNormalOf(*a, *b);
    const GeoPoint2D self(x(), y());
    const double h = PointGeometry::distanceAlongAnAxis(true, &self, p, a, b);
    double change = h * (factor - 1.0);
    if (factor < 1.0 && h < std::fabs(change))
        change = -h;
    const GeoPoint2D move = displacementFrom(self, *p, normal, std::fabs(change), factor > 1.0);
    p->setEvolution(static_cast<float>(m_evolutionX + move.x()), static_cast<float>(m_evolutionY + move.y()));
}

void CDbPointVYN::changeSegmentEvolutionControl(CDbPointVYN* p, CDbPointVYN* a, CDbPointVYN* b, double x)
{
    VYN_REQUIRE(p != nullptr && a != nullptr && b != nullptr);
    const GeoPoint2D normal = unitNormalOf(*a, *b);
    const GeoPoint2D self(this->x(), this->y());
    const double along = PointGeometry::distanceAlongAnAxis(false, &self, p, a, b);
    const double present = PointGeometry::distanceAlongAnAxis(true, &self, p, a, b);
    const double wanted = self.distance(*p) + x;
    const double target = along >= wanted ? 0.0 : std::sqrt(wanted * wanted - along * along);
    const double change = target - present;
    const GeoPoint2D move = displacementFrom(self, *p, normal, std::fabs(change), x > 0.0);
    p->setEvolution(static_cast<float>(m_evolutionX + move.x()), static_cast<float>(m_evolutionY + move.y()));
}

void CDbPointVYN::vectorDistributeEvolution()
{
    setXY(x() + static_cast<double>(m_evolutionX), y() + static_cast<double>(m_evolutionY));
    m_evolutionX = 0.0f;
    m_evolutionY = 0.0f;
}

// ---- automatic grading and distances

void CDbPointVYN::treatAutomaticGrading(const GradationData* nest, CDbGroupObject* piece)
{
    Q_UNUSED(nest);
    VYN_REQUIRE(piece != nullptr);
    if (m_autoGradingInfo == nullptr)
        return;
    VYN_THROW(UnsupportedFeature, QStringLiteral("Automatic grading records are not available"));
}

double CDbPointVYN::point2SegmentGradeDist(const CDbPointVYN& a, const CDbPointVYN& b, const GeoPoint2D& p,
                                          const SizeParam& size)
{
    const GeoPoint2D first = positionInSize(a, size);
    const GeoPoint2D second = positionInSize(b, size);
    return PointGeometry::vectorToSegmentDistance(&p, &first, &second);
}

double CDbPointVYN::distancefromVectorToImplicitListSegments(const QListEx<CDbPointVYN*>& list,
                                                             const SizeParam& size) const
{
    double nearest = std::numeric_limits<double>::max();
    if (list.size() < 2)
        return nearest;
    for (const CDbPointVYN* point : list)
        VYN_REQUIRE(point != nullptr);
    const GeoPoint2D self = positionInSize(*this, size);
    for (int i = 0; i + 1 < list.size(); ++i)
        nearest = std::min(nearest, point2SegmentGradeDist(*list.at(i), *list.at(i + 1), self, size));
    return nearest;
}

} // namespace VynSystem
