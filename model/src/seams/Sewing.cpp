// Seams: their fields and defaults, the copies made when pieces are copied, the lines
// they own, and the class-wide creator that decides which seam class the model makes.
#include "model/Sewing.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/SeekingObjectVYN.h"

#include <cmath>

namespace VynSystem {

namespace {

// Two widths closer than this are the same width: stored values carry rounding noise.
constexpr double kVariableWidthTolerance = 1e-12;
// Scale factors closer than this make a uniform scale, which the widths follow.
constexpr double kUniformScaleTolerance = 1e-5;
const auto kCloneModelMissing = QStringLiteral("Seam ids are carried over by the clone model");

// Hands each control point of the seam's internal curve to `move`; the chain links
// getVector lays through them are cleared as the walk passes.
template <class Move>
void forEachControlPoint(CDbPointVYN* first, Move move)
{
    for (CDbPointVYN* control = first; control;) {
        CDbPointVYN* following = control->next();
        control->setNext(nullptr);
        move(control);
        control = following;
    }
}

// Checked before the base copies anything from the model.
const Sewing* requiredModel(const GabaritObject* source, const GabaritObject* target, const Sewing* model)
{
    VYN_REQUIRE(source && target && model);
    return model;
}

} // namespace

CreatorSewing* Sewing::s_createur = nullptr;

CDbCreateSewingSpecific<SewingStandard> creatorSewingStandard;
CDbCreateSewingSpecific<CDbSewingPatt> g_Createur_Coutures_Patt;

CreatorSewing::~CreatorSewing() = default;

// --- Creation ----------------------------------------------------------------------------------

void Sewing::setCreator(CreatorSewing* creator)
{
    s_createur = creator;
}

CreatorSewing* Sewing::getCreator()
{
    VYN_REQUIRE(s_createur);
    return s_createur;
}

Sewing* Sewing::createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model, CDbPointVYN* side1,
                             CDbPointVYN* side2, DbCopy mode)
{
    return getCreator()->createSewing(source, target, model, side1, side2, mode);
}

Sewing* Sewing::createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode)
{
    return getCreator()->createSewing(source, target, model, mode);
}

Sewing* Sewing::createSewing(CDbPointVYN* side1, CDbPointVYN* side2)
{
    return getCreator()->createSewing(side1, side2);
}

Sewing* Sewing::createSewing()
{
    return getCreator()->createSewing();
}

// --- Construction ------------------------------------------------------------------------------

Sewing::Sewing()
{
    initializeSewing();
}

Sewing::Sewing(CDbPointVYN* side1, CDbPointVYN* side2)
{
    initializeSewing();
    OwnedLine segment(LineObject::newLine());
    segment->setPointFirst(side1);
    segment->setPointEnd(side2);
    m_internalSegment = std::move(segment);
    m_borderVector1 = side1;
    m_borderVector2 = side2;
}

Sewing::Sewing(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode)
    : CDbObjetVYN(requiredModel(source, target, model), mode)
{
    initializeSewing();
    const bool byContourPosition = mode == kNewId;
    CDbPointVYN* side1 =
        model->m_borderVector1 ? source->vectorEquivalent(target, model->m_borderVector1, byContourPosition) : nullptr;
    CDbPointVYN* side2 =
        model->m_borderVector2 ? source->vectorEquivalent(target, model->m_borderVector2, byContourPosition) : nullptr;
    initializeCopy(source, target, model, side1, side2, mode);
}

Sewing::Sewing(const GabaritObject* source, GabaritObject* target, Sewing* model, CDbPointVYN* side1,
               CDbPointVYN* side2, DbCopy mode)
    : CDbObjetVYN(requiredModel(source, target, model), mode)
{
    initializeSewing();
    initializeCopy(source, target, model, side1, side2, mode);
}

Sewing::Sewing(const Sewing& other)
    : CDbObjetVYN(other),
      m_borderVector1(other.m_borderVector1),
      m_borderVector2(other.m_borderVector2),
      m_value1(other.m_value1),
      m_value2(other.m_value2),
      m_selection(other.m_selection),
      m_followNotch(other.m_followNotch),
      m_lockContour(other.m_lockContour),
      m_notchForValue1(other.m_notchForValue1),
      m_notchForValue2(other.m_notchForValue2),
      m_status(other.m_status),
      m_multiple(other.m_multiple),
      m_libraryIndex(other.m_libraryIndex)
{
    // A member-wise copy would share the owned lines and free them twice: each copy gets
    // its own lines (and curves) on the same end points.
    if (const LineObject* segment = other.getInternalSegment())
        m_internalSegment.reset(new LineObject(segment, segment->getV1(), segment->getV2(), kKeepId));
    if (const LineObject* sewingLine = other.getInternalSewing())
        m_internalSewing.reset(new LineObject(sewingLine, sewingLine->getV1(), sewingLine->getV2(), kKeepId));
}

Sewing::~Sewing() = default;

void Sewing::initializeSewing()
{
    // Constructors call this before any line exists, so nothing is held to release.
    m_borderVector1 = nullptr;
    m_borderVector2 = nullptr;
    m_value1 = 0.0;
    m_value2 = 0.0;
    m_selection = false;
    m_followNotch = false;
    m_lockContour = false;
    m_notchForValue1 = false;
    m_notchForValue2 = false;
    m_status = SewingExternal;
    m_nextSewing = nullptr;
    m_multiple = false;
    m_libraryIndex = -1;
}

void Sewing::initializeCopy(const GabaritObject* source, GabaritObject* target, const Sewing* model,
                            CDbPointVYN* side1, CDbPointVYN* side2, DbCopy mode)
{
    VYN_REQUIRE(source && target && model);
    // Both copies first: a failure in the second leaves this seam as it was.
    OwnedLine segment = model->m_internalSegment ? copyLine(*model->m_internalSegment, source, target, mode)
                                                 : OwnedLine();
    OwnedLine sewingLine = model->m_internalSewing ? copyLine(*model->m_internalSewing, source, target, mode)
                                                   : OwnedLine();
    m_internalSegment = std::move(segment);
    m_internalSewing = std::move(sewingLine);
    m_selection = model->m_selection;
    m_multiple = model->m_multiple;
    m_followNotch = model->m_followNotch;
    m_lockContour = model->m_lockContour;
    m_value1 = model->m_value1;
    m_value2 = model->m_value2;
    m_notchForValue1 = model->m_notchForValue1;
    m_notchForValue2 = model->m_notchForValue2;
    m_status = model->m_status;
    m_libraryIndex = model->m_libraryIndex;
    m_borderVector1 = side1;
    m_borderVector2 = side2;
    m_nextSewing = nullptr;
}

Sewing::OwnedLine Sewing::copyLine(const LineObject& line, const GabaritObject* source, const GabaritObject* target,
                                   DbCopy mode)
{
    return OwnedLine(new LineObject(line, source, target, mode));
}

void Sewing::LineDisposer::operator()(LineObject* line) const
{
    // The curve's intermediate and control points are the seam's own; the curve's ends
    // and the line's ends are points of the outline and survive.
    line->removedAndDestroyCurveLine();
    line->setPointFirst(nullptr);
    line->setPointEnd(nullptr);
    line->setNext(nullptr);
    LineObject::destoryLine(&line);
}

// --- Lines and points --------------------------------------------------------------------------

QListEx<CDbObjetVYN*> Sewing::subObjects() const
{
    QListEx<CDbObjetVYN*> objects;
    for (LineObject* line : {m_internalSegment.get(), m_internalSewing.get()}) {
        if (!line)
            continue;
        objects.append(line);
        objects.append(line->subObjects());
    }
    return objects;
}

void Sewing::repairInternalSegmentInverse(GabaritObject* outline)
{
    VYN_REQUIRE(outline);
    // Needs the seam's orientation status and its neighbours by border point.
    VYN_THROW(UnsupportedFeature, QStringLiteral("Seam orientation is not computed yet"));
}

void Sewing::setInternalSegment(LineObject* segment)
{
    if (segment != m_internalSegment.get())
        m_internalSegment.reset(segment);
}

CurveObject* Sewing::getInternalCurve() const
{
    return m_internalSegment ? m_internalSegment->getCurveLine() : nullptr;
}

CDbPointVYN* Sewing::getVector(ePositionSewing position, eCoteSewing side) const
{
    const LineObject* segment = m_internalSegment.get();
    const LineObject* sewingLine = m_internalSewing.get();
    switch (position) {
    case PositionInternal:
        return requireSide(segment ? segment->getV1() : nullptr, segment ? segment->getV2() : nullptr, side);
    case PositionBorder:
        return requireSide(m_borderVector1, m_borderVector2, side);
    case PositionInternalSewing:
        return requireSide(sewingLine ? sewingLine->getV1() : nullptr, sewingLine ? sewingLine->getV2() : nullptr,
                           side);
    case PositionCurve:
        return chainControlPoints();
    }
    VYN_INVALID_OPERATION();
}

CDbPointVYN* Sewing::requireSide(CDbPointVYN* first, CDbPointVYN* second, eCoteSewing side) const
{
    VYN_REQUIRE(side == Side1 || side == Side2);
    return side == Side1 ? first : second;
}

CDbPointVYN* Sewing::chainControlPoints() const
{
    const CurveObject* curve = getInternalCurve();
    if (!curve)
        return nullptr;
    CDbPointVYN* first = nullptr;
    CDbPointVYN* previous = nullptr;
    for (CDbPointVYN* control : curve->controlPoints()) {
        if (!control)
            continue;
        if (previous)
            previous->setNext(control);
        else
            first = control;
        control->setNext(nullptr);
        previous = control;
    }
    return first;
}

// --- Transforms ---------------------------------------------------------------------------------

void Sewing::Translation(const GeoPoint2D* offset)
{
    VYN_REQUIRE(offset != nullptr);
    forEachControlPoint(getVector(PositionCurve, SideNone), [offset](CDbPointVYN* control) {
        control->setXY(control->x() + offset->x(), control->y() + offset->y());
    });
}

void Sewing::Rotation(double a, double b, const GeoPoint2D& centre)
{
    forEachControlPoint(getVector(PositionCurve, SideNone), [a, b, &centre](CDbPointVYN* control) {
        control->GeoPoint2D::rotate(a, b, centre);
        control->rotationGradation(a, b);
    });
}

void Sewing::symmetryX()
{
    forEachControlPoint(getVector(PositionCurve, SideNone), [](CDbPointVYN* control) {
        control->PointFeature::symmetryX();
        control->symmetryGradationX();
    });
}

void Sewing::Scale(double sx, double sy)
{
    if (std::abs(sx - sy) > kUniformScaleTolerance)
        return;
    m_value1 *= sx;
    m_value2 *= sx;
}

void Sewing::reverseAfterSymmetry()
{
    std::swap(m_borderVector1, m_borderVector2);
    std::swap(m_value1, m_value2);
    std::swap(m_notchForValue1, m_notchForValue2);
    if (m_internalSegment)
        m_internalSegment->reverse();
}

// --- Lookups and ids ---------------------------------------------------------------------------

Sewing* Sewing::getSewingByEquivalentVectorInternalID(const GabaritObject& outline, const Sewing& seam)
{
    const LineObject* segment = seam.getInternalSegment();
    if (!segment || !segment->getV1() || !segment->getV2())
        return nullptr;
    CDbPointVYN* first = nullptr;
    CDbPointVYN* second = nullptr;
    if (!SeekingObjectVYN::objectAccordingID(&outline, segment->getV1()->Num_ID(), &first)
        || !SeekingObjectVYN::objectAccordingID(&outline, segment->getV2()->Num_ID(), &second))
        return nullptr;
    for (Sewing* candidate = outline.getFirstSewing(); candidate; candidate = candidate->getNextSewing()) {
        const LineObject* line = candidate->getInternalSegment();
        if (line && line->getV1() == first && line->getV2() == second)
            return candidate;
    }
    return nullptr;
}

Sewing* Sewing::getAdjacentSewingByInternalVector(const GabaritObject* outline, eCoteSewing side) const
{
    VYN_REQUIRE(outline != nullptr);
    const CDbPointVYN* own = getVector(PositionInternal, side);
    if (!own)
        return nullptr;
    const eCoteSewing other = getOtherCote(side);
    for (Sewing* candidate = outline->getFirstSewing(); candidate; candidate = candidate->getNextSewing()) {
        if (candidate->getVector(PositionInternal, other) == own)
            return candidate;
    }
    return nullptr;
}

CurveObject* Sewing::getContourCurve(const GabaritObject* outline) const
{
    VYN_REQUIRE(outline != nullptr);
    if (!m_borderVector1 || !m_borderVector2)
        return nullptr;
    for (CurveObject* curve = outline->getFirstCurve(); curve; curve = curve->next()) {
        const CDbPointVYN* start = curve->endPoint(CDbGeoObjetVYN::begin);
        const CDbPointVYN* end = curve->endPoint(CDbGeoObjetVYN::end);
        if ((start == m_borderVector1 && end == m_borderVector2) || (start == m_borderVector2 && end == m_borderVector1))
            return curve;
    }
    return nullptr;
}

void Sewing::copyID(Sewing* other)
{
    VYN_REQUIRE(other != nullptr);
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

void Sewing::cloneSewingsCopyPointsIDFrontiere(Sewing* other, const GabaritObject* otherOutline,
                                               GabaritObject* ownOutline)
{
    VYN_REQUIRE(other && otherOutline && ownOutline);
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

void Sewing::cloneSewingsCopyContourID(Sewing* other, const GabaritObject* otherOutline, GabaritObject* ownOutline)
{
    VYN_REQUIRE(other && otherOutline && ownOutline);
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

bool Sewing::getIsVariable() const
{
    return !m_multiple && std::abs(m_value1 - m_value2) > kVariableWidthTolerance;
}

// --- SewingStandard ----------------------------------------------------------------------------

SewingStandard::SewingStandard(CDbPointVYN* side1, CDbPointVYN* side2) : Sewing(side1, side2) {}

SewingStandard::SewingStandard(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode)
    : Sewing(source, target, model, mode)
{
}

SewingStandard::SewingStandard(const GabaritObject* source, GabaritObject* target, Sewing* model,
                               CDbPointVYN* side1, CDbPointVYN* side2, DbCopy mode)
    : Sewing(source, target, model, side1, side2, mode)
{
}

SewingStandard::~SewingStandard() = default;

// --- CDbSewingPatt -----------------------------------------------------------------------------

CDbSewingPatt::CDbSewingPatt(CDbPointVYN* side1, CDbPointVYN* side2) : Sewing(side1, side2) {}

CDbSewingPatt::CDbSewingPatt(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode)
    : Sewing(source, target, model, mode)
{
    addMembers(source, target, model);
}

CDbSewingPatt::CDbSewingPatt(const GabaritObject* source, GabaritObject* target, Sewing* model,
                             CDbPointVYN* side1, CDbPointVYN* side2, DbCopy mode)
    : Sewing(source, target, model, side1, side2, mode)
{
    addMembers(source, target, model);
}

CDbSewingPatt::CDbSewingPatt(const CDbSewingPatt& other)
    : Sewing(other), m_externalVector1(other.m_externalVector1), m_externalVector2(other.m_externalVector2)
{
}

CDbSewingPatt::~CDbSewingPatt() = default;

CDbSewingPatt* CDbSewingPatt::castSewingPatt(Sewing* sewing)
{
    auto* seam = dynamic_cast<CDbSewingPatt*>(sewing);
    VYN_REQUIRE(seam != nullptr);
    return seam;
}

void CDbSewingPatt::vectorsExternalsToNULL()
{
    m_externalVector1 = nullptr;
    m_externalVector2 = nullptr;
}

void CDbSewingPatt::vectorsExternalToFrontier()
{
    m_externalVector1 = getVector(PositionBorder, Side1);
    m_externalVector2 = getVector(PositionBorder, Side2);
}

void CDbSewingPatt::vectorsFrontierToExternal()
{
    setBorderVectors(m_externalVector1, m_externalVector2);
}

void CDbSewingPatt::vectorsFrontierToInternal()
{
    setBorderVectors(getVector(PositionInternal, Side1), getVector(PositionInternal, Side2));
}

CDbPointVYN* CDbSewingPatt::getExternalVector(eCoteSewing side) const
{
    VYN_REQUIRE(side == Side1 || side == Side2);
    return side == Side1 ? m_externalVector1 : m_externalVector2;
}

void CDbSewingPatt::setExternalVector(eCoteSewing side, CDbPointVYN* point)
{
    VYN_REQUIRE(side == Side1 || side == Side2);
    (side == Side1 ? m_externalVector1 : m_externalVector2) = point;
}

void CDbSewingPatt::reverseAfterSymmetry()
{
    Sewing::reverseAfterSymmetry();
    std::swap(m_externalVector1, m_externalVector2);
}

void CDbSewingPatt::addMembers(const GabaritObject* source, GabaritObject* target, const Sewing* model)
{
    VYN_REQUIRE(source && target && model);
    CDbPointVYN* external1 = nullptr;
    CDbPointVYN* external2 = nullptr;
    // A marker seam has no cut-line points to carry over.
    if (const auto* patternModel = dynamic_cast<const CDbSewingPatt*>(model)) {
        if (patternModel->m_externalVector1)
            external1 = target->vectorEquivalentOf(source, patternModel->m_externalVector1);
        if (patternModel->m_externalVector2)
            external2 = target->vectorEquivalentOf(source, patternModel->m_externalVector2);
    }
    m_externalVector1 = external1;
    m_externalVector2 = external2;
}

} // namespace VynSystem

namespace VynSystem {

bool Sewing::refersToInternalPoint(const CDbPointVYN* point) const
{
    const LineObject* segment = m_internalSegment.get();
    return point && segment && (segment->getV1() == point || segment->getV2() == point);
}

bool Sewing::refersToInternalSewingPoint(const CDbPointVYN* point) const
{
    const LineObject* line = m_internalSewing.get();
    return point && line && (line->getV1() == point || line->getV2() == point);
}

void Sewing::replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (oldPoint && newPoint && refersToInternalPoint(oldPoint))
        m_internalSegment->replaceVector(oldPoint, newPoint);
}

void Sewing::replaceInternalSewingPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (oldPoint && newPoint && refersToInternalSewingPoint(oldPoint))
        m_internalSewing->replaceVector(oldPoint, newPoint);
}

} // namespace VynSystem
