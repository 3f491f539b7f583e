// Internal lines: construction, copies and ownership of the curve and the trait, the
// chain link, geometry and end queries, comparison and style, selection, curve
// management and the JSON form. Clone propagation waits for the clone model.
#include "model/LineObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"
#include "model/SeekingObjectVYN.h"
#include "model/SplineObject.h"

#include <QString>

#include <utility>

namespace VynSystem {

namespace {

const QString kCloneModelMissing = QStringLiteral("Line clone propagation comes with the clone model");

const QString kBaseDataKey = QStringLiteral("base_data");
const QString kIndexV1Key = QStringLiteral("index_v1");
const QString kIndexV2Key = QStringLiteral("index_v2");
const QString kCurveKey = QStringLiteral("curve");
const QString kTypeKey = QStringLiteral("type");
const QString kTraitInfoKey = QStringLiteral("trait_info");

// The source is checked before the base copies anything from it.
const LineObject* requiredSource(const LineObject* source)
{
    VYN_REQUIRE(source);
    return source;
}

// The point of the piece with the stored id. The full point search: a line may end on
// a contour point or on a curve's intermediate point (the reader turns the latter into a
// corner), which a search of the internal points and controls alone would never find.
CDbPointVYN* findPointFromIndex(const XJsonObject& ref, CDbGroupObject& piece)
{
    CDbID id;
    id.fromJson(ref);
    CDbPointVYN* point = nullptr;
    GabaritObject* outline = nullptr;
    if (id.isZero() || !SeekingObjectVYN::objectAccordingID(&piece, id, &point, &outline) || point == nullptr)
        VYN_THROW(AssertionError, "Unexpected Data");
    return point;
}

bool positionsEqual(const CDbPointVYN* a, const CDbPointVYN* b)
{
    return a != nullptr && b != nullptr && PointGeometry::equalVector(*a, *b);
}

} // namespace

// --- Construction and destruction ---------------------------------------------------------

LineObject::LineObject() : m_traitInfo(std::make_unique<TraitInfo>()) {}

LineObject::LineObject(CurveObject* curve)
{
    VYN_REQUIRE(curve);
    m_curve = CurveObject::create(curve, true, true, kNewId);
    m_v1 = m_curve->endPoint(CDbGeoObjetVYN::begin);
    m_v2 = m_curve->endPoint(CDbGeoObjetVYN::end);
    setGeoFlags(m_curve->geoFlags());
    m_traitInfo = std::make_unique<TraitInfo>();
}

LineObject::LineObject(const LineObject* source, CDbPointVYN* first, CDbPointVYN* second, DbCopy mode)
    : CDbGeoObjetVYN(requiredSource(source), mode)
{
    copyFrom(*source, first, second, mode);
}

LineObject::LineObject(const LineObject& source, const GabaritObject* sourceOutline,
                       const GabaritObject* targetOutline, DbCopy mode)
    : CDbGeoObjetVYN(&source, mode)
{
    VYN_REQUIRE(sourceOutline && targetOutline);
    const bool byIndex = mode == kNewId;
    CDbPointVYN* first = source.m_v1 ? sourceOutline->vectorEquivalent(targetOutline, source.m_v1, byIndex) : nullptr;
    CDbPointVYN* second =
        source.m_v2 ? sourceOutline->vectorEquivalent(targetOutline, source.m_v2, byIndex) : nullptr;
    copyFrom(source, first, second, mode);
}

LineObject::LineObject(const LineObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece,
                       DbCopy mode)
    : CDbGeoObjetVYN(requiredSource(source), mode)
{
    VYN_REQUIRE(sourcePiece && targetPiece && source->m_v1 && source->m_v2);
    const bool byStructure = mode == kNewId;
    CDbPointVYN* first = sourcePiece->vectorEquivalent(targetPiece, source->m_v1, byStructure);
    CDbPointVYN* second = sourcePiece->vectorEquivalent(targetPiece, source->m_v2, byStructure);
    VYN_REQUIRE(first && second);
    // The mirror update needs the mirror model: refused before anything is built, so the
    // target's chain never holds a line whose construction failed.
    if (targetPiece->isMirror() && mode == kNewId)
        VYN_THROW(UnsupportedFeature, QStringLiteral("Copying a line into a mirrored piece comes with the mirror model"));
    copyFrom(*source, first, second, mode);
    try {
        targetPiece->addLineEnd(this);
    } catch (...) {
        // The object is not constructed: its destructor will not run, the curve is ours.
        removedAndDestroyCurveLine();
        throw;
    }
}

LineObject::~LineObject()
{
    // A destructor cannot refuse: destoryLine checks that the line is detached before
    // deleting. A line deleted some other way (a temporary, an unwound copy) still owns
    // its curve, which would otherwise leak: it goes as removedAndDestroyCurveLine does.
    if (m_curve) {
        try {
            removedAndDestroyCurveLine();
        } catch (...) {
            // A chained curve is refused: leaking it is safer than throwing here.
        }
    }
}

LineObject* LineObject::newLine()
{
    return new LineObject();
}

void LineObject::destoryLine(LineObject** line)
{
    VYN_REQUIRE(line && *line);
    LineObject* doomed = *line;
    VYN_REQUIRE(!doomed->m_v1 && !doomed->m_v2 && !doomed->m_curve && !doomed->m_next);
    delete doomed;
    *line = nullptr;
}

LineObject* LineObject::copyLine()
{
    // The ends are free-standing copies: build them first so a refusal leaks nothing.
    std::unique_ptr<CDbPointVYN> first(m_v1 ? m_v1->copyTheVector() : nullptr);
    std::unique_ptr<CDbPointVYN> second(m_v2 ? m_v2->copyTheVector() : nullptr);
    auto copy = new LineObject(this, first.get(), second.get(), kNewId);
    first.release();
    second.release();
    return copy;
}

void LineObject::copyFrom(const LineObject& source, CDbPointVYN* first, CDbPointVYN* second, DbCopy mode)
{
    m_linkType = 0;
    m_next = nullptr;
    m_curve = nullptr;
    setGeoFlags(0);
    m_v1 = first;
    m_v2 = second;
    std::unique_ptr<TraitInfo> trait = std::make_unique<TraitInfo>();
    if (source.m_traitInfo)
        trait->copyTraitInfo(*source.m_traitInfo);
    if (source.m_curve) {
        CurveObject* curve = source.m_curve->duplicate(false, true, mode);
        try {
            curve->initializesAccordingLinkSource(source, *this, mode);
        } catch (...) {
            // The copy's ends are not its own: empty its slots before destroying it.
            CurveObject::emptyAndDestroyCurve(curve);
            throw;
        }
        m_curve = curve;
    }
    m_linkType = source.m_linkType;
    setGeoFlags(source.geoFlags());
    m_traitInfo = std::move(trait);
}

// --- Root and geometric-object operations ---------------------------------------------------

QListEx<CDbObjetVYN*> LineObject::subObjects() const
{
    QListEx<CDbObjetVYN*> objects;
    if (m_curve) {
        objects.append(m_curve);
        objects.append(m_curve->subObjects());
    }
    return objects;
}

bool LineObject::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

bool LineObject::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

bool LineObject::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

bool LineObject::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

bool LineObject::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                             const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

bool LineObject::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*,
                                    const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

void LineObject::destroyCloneElementParamsInstant()
{
    VYN_THROW(UnsupportedFeature, kCloneModelMissing);
}

CDbPointVYN* LineObject::endPoint(CDbGeoObjetVYN::e_Cote side) const
{
    if (side != begin && side != end)
        VYN_THROW(AssertionError, "!(Le_Cote == begin || Le_Cote == end)");
    return side == begin ? m_v1 : m_v2;
}

void LineObject::setEndPoint(CDbGeoObjetVYN::e_Cote side, CDbPointVYN* point)
{
    VYN_REQUIRE(point);
    if (side == begin)
        m_v1 = point;
    else if (side == end)
        m_v2 = point;
}

void LineObject::reverse()
{
    // The curve first: if it refuses, the ends stay as they were.
    if (m_curve)
        m_curve->reverse();
    std::swap(m_v1, m_v2);
}

// --- JSON form ----------------------------------------------------------------------------

XJsonObject LineObject::toJson(const CDbGroupObject*) const
{
    // An end is written as its id: a line without ends could not be read back.
    VYN_REQUIRE(m_v1 && m_v2);
    XJsonObject json;
    json.insert(kBaseDataKey, CDbObjetVYN::toJson());
    json.insert(kIndexV1Key, m_v1->Num_ID().toJson());
    json.insert(kIndexV2Key, m_v2->Num_ID().toJson());
    if (m_curve)
        json.insert(kCurveKey, m_curve->toJson(static_cast<const GabaritObject*>(nullptr)));
    json.insert(kTypeKey, static_cast<int>(m_linkType));
    json.insert(kTraitInfoKey, m_traitInfo ? m_traitInfo->toJson() : TraitInfo().toJson());
    return json;
}

void LineObject::fromJson(const XJsonObject& json, CDbGroupObject& piece)
{
    // Everything that can refuse is done first: a refused line leaves itself and the
    // piece as they were.
    CDbPointVYN* first = findPointFromIndex(json.value(kIndexV1Key).toObject(), piece);
    CDbPointVYN* second = findPointFromIndex(json.value(kIndexV2Key).toObject(), piece);
    std::unique_ptr<CurveObject> curve;
    if (json.contains(kCurveKey)) {
        const XJsonValue curveValue = json.value(kCurveKey);
        if (!curveValue.isObject())
            VYN_THROW(FormatError, QStringLiteral("The curve of a line is not an object"));
        curve.reset(CurveObject::fromJson(curveValue.toObject(), nullptr));
    }
    auto trait = std::make_unique<TraitInfo>();
    trait->fromJson(json.value(kTraitInfoKey).toObject());
    const auto linkType = static_cast<qint16>(json.value(kTypeKey).toInt(0));

    // A curve's intermediate point cannot end a line: the line gets its own corner there.
    std::unique_ptr<CDbPointVYN> corners[2];
    CDbPointVYN** ends[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        if ((*ends[i])->type() != PointFeature::TypeCurve)
            continue;
        corners[i].reset(CDbPointVYN::create(*ends[i], kNewId));
        corners[i]->setType(PointFeature::TypeCorner);
        *ends[i] = corners[i].get();
    }
    // A curve never frees its ends, so an unwinding curve leaves the piece's points be.
    if (curve) {
        curve->setEndPoint(CDbGeoObjetVYN::begin, first);
        curve->setEndPoint(CDbGeoObjetVYN::end, second);
        curve->allocateInternalPoints();
    }

    CDbObjetVYN::fromJson(json.value(kBaseDataKey).toObject());
    for (std::unique_ptr<CDbPointVYN>& corner : corners) {
        if (!corner)
            continue;
        piece.groupAddVector(corner.get());
        corner.release();
    }
    // The curve held before goes whether the read line has a curve or is straight.
    removedAndDestroyCurveLine();
    m_v1 = first;
    m_v2 = second;
    m_curve = curve.release();
    m_linkType = linkType;
    m_traitInfo = std::move(trait);
}

void LineObject::copyID(LineObject* other)
{
    VYN_REQUIRE(other);
    Set_Num_ID(other->Num_ID());
    if (m_curve && other->m_curve)
        m_curve->copyID(*other->m_curve);
}

// --- Accessors ----------------------------------------------------------------------------

void LineObject::setV1(CDbPointVYN* point)
{
    VYN_REQUIRE(point);
    m_v1 = point;
}

void LineObject::setV2(CDbPointVYN* point)
{
    VYN_REQUIRE(point);
    m_v2 = point;
}

void LineObject::setV1AndV2(CDbPointVYN* first, CDbPointVYN* second)
{
    m_v1 = first;
    m_v2 = second;
}

CDbPointVYN* LineObject::getV1OrV2(short which) const
{
    if (which == 1)
        return m_v1;
    if (which == 2)
        return m_v2;
    return nullptr;
}

std::unique_ptr<TraitInfo> LineObject::setTraitInfo(std::unique_ptr<TraitInfo> trait)
{
    std::swap(m_traitInfo, trait);
    return trait;
}

// --- Geometry -----------------------------------------------------------------------------

double LineObject::length()
{
    if (m_curve)
        return m_curve->length();
    VYN_REQUIRE(m_v1 && m_v2);
    return m_v1->distance(*m_v2);
}

GeoRectangle LineObject::getLineRectBounding()
{
    if (m_curve)
        return m_curve->getCurveBounding();
    VYN_REQUIRE(m_v1 && m_v2);
    return m_v1->getVectorsBoundRect(m_v2);
}

bool LineObject::isNull()
{
    VYN_REQUIRE(m_v1 && m_v2);
    return m_v1->x() == m_v2->x() && m_v1->y() == m_v2->y();
}

bool LineObject::vectorisonThisLink(const GeoPoint2D* p, double tolerance)
{
    VYN_REQUIRE(p);
    if (m_curve)
        return m_curve->includedInCurve(p, tolerance, nullptr, nullptr);
    VYN_REQUIRE(m_v1 && m_v2);
    return PointGeometry::betweenDelta(m_v1, p, m_v2, tolerance);
}

void LineObject::intersectionLines(const LineObject* other, t_Liste_Possedante<CDbPointVYN>& points)
{
    VYN_REQUIRE(other);
    if (m_curve && other->m_curve) {
        m_curve->intersectionCurves(other->m_curve, points);
        return;
    }
    if (m_curve) {
        m_curve->intersectionCurveSegment(other->m_v1, other->m_v2, points);
        return;
    }
    if (other->m_curve) {
        other->m_curve->intersectionCurveSegment(m_v1, m_v2, points);
        return;
    }
    VYN_REQUIRE(m_v1 && m_v2 && other->m_v1 && other->m_v2);
    const std::unique_ptr<CDbPointVYN> crossing(CDbPointVYN::create());
    if (PointGeometry::interSegments(m_v1, m_v2, other->m_v1, other->m_v2, crossing.get())
        && !PointGeometry::isVectorSamePosition(*crossing, points))
        points.append(crossing->copyTheVector());
}

LineObject* LineObject::havingIntersection(const QListEx<LineObject*>& lines)
{
    for (LineObject* line : lines) {
        if (line == nullptr)
            continue;
        t_Liste_Possedante<CDbPointVYN> crossings;
        line->intersectionLines(this, crossings);
        if (crossings.size() >= 2)
            return line;
        if (crossings.size() == 1) {
            const CDbPointVYN* at = crossings.first();
            const bool endOfOther = positionsEqual(at, line->m_v1) || positionsEqual(at, line->m_v2);
            const bool endOfThis = positionsEqual(at, m_v1) || positionsEqual(at, m_v2);
            if (!(endOfOther && endOfThis))
                return line;
        }
    }
    return nullptr;
}

// --- Ends and points ------------------------------------------------------------------------

bool LineObject::isInThisLine(const CDbPointVYN* p)
{
    VYN_REQUIRE(p);
    return p == m_v1 || p == m_v2;
}

CDbPointVYN* LineObject::otherVectorLine(const CDbPointVYN* p)
{
    VYN_REQUIRE(p);
    if (p == m_v1)
        return m_v2;
    if (p == m_v2)
        return m_v1;
    return nullptr;
}

bool LineObject::vectorIsOnTheEndsOfThisLink(CDbPointVYN* p, CDbPointVYN** end)
{
    VYN_REQUIRE(p && end);
    if (positionsEqual(m_v1, p)) {
        *end = m_v1;
        return true;
    }
    *end = positionsEqual(m_v2, p) ? m_v2 : nullptr;
    return *end != nullptr;
}

short LineObject::vectorCommonEnd(LineObject* other, CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(other && first && second);
    *first = nullptr;
    *second = nullptr;
    short count = 0;
    if (m_v1 != nullptr && other->isInThisLine(m_v1)) {
        *first = m_v1;
        ++count;
    }
    if (m_v2 != nullptr && other->isInThisLine(m_v2)) {
        (count == 1 ? *second : *first) = m_v2;
        ++count;
    }
    return count;
}

bool LineObject::clickLineIsInSegmentList(const QListEx<CDbPointVYN*>& polyline)
{
    for (int i = 0; i + 1 < polyline.size(); ++i) {
        const CDbPointVYN* a = polyline.at(i);
        const CDbPointVYN* b = polyline.at(i + 1);
        if ((positionsEqual(a, m_v1) && positionsEqual(b, m_v2)) || (positionsEqual(a, m_v2) && positionsEqual(b, m_v1)))
            return true;
    }
    return false;
}

short LineObject::numberOfOccurrencesOfVInList(CDbPointVYN* p)
{
    VYN_REQUIRE(p);
    short count = 0;
    for (const LineObject* line = this; line != nullptr; line = line->m_next) {
        if (line->m_v1 == p || line->m_v2 == p)
            ++count;
    }
    return count;
}

LineObject* LineObject::otherSelectline(LineObject* exclude, CDbPointVYN** p)
{
    VYN_REQUIRE(exclude && p && *p);
    LineObject* found = nullptr;
    short ends = 0;
    for (LineObject* line = this; line != nullptr; line = line->m_next) {
        if (line == exclude || !line->getSelectionLine())
            continue;
        const short here = static_cast<short>((line->m_v1 == *p ? 1 : 0) + (line->m_v2 == *p ? 1 : 0));
        if (here == 0)
            continue;
        ends = static_cast<short>(ends + here);
        found = line;
    }
    if (ends != 1)
        return nullptr;
    *p = found->otherVectorLine(*p);
    return found;
}

void LineObject::replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint && newPoint);
    if (m_v1 == oldPoint)
        m_v1 = newPoint;
    else if (m_v2 == oldPoint)
        m_v2 = newPoint;
    if (m_curve)
        m_curve->replaceVector(oldPoint, newPoint);
}

void LineObject::removalOfLineIsolated(QListEx<LineObject*>& lines, QListEx<CDbPointVYN*>& points)
{
    int index = 0;
    while (index < points.size()) {
        CDbPointVYN* p = points.at(index);
        int firstLine = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i) != nullptr && p != nullptr && lines.at(i)->isInThisLine(p)) {
                firstLine = i;
                break;
            }
        }
        if (firstLine < 0) {
            points.removeAt(index);
            continue;
        }
        bool junction = false;
        for (int i = firstLine + 1; i < lines.size() && !junction; ++i)
            junction = lines.at(i) != nullptr && lines.at(i)->isInThisLine(p);
        if (junction) {
            ++index;
            continue;
        }
        // A loose end: its line goes, which may leave its other end loose in turn.
        points.removeAt(index);
        lines.removeAt(firstLine);
        index = 0;
    }
}

// --- Comparison and style ---------------------------------------------------------------------

bool LineObject::egalLine(LineObject* other)
{
    if (other == nullptr)
        return false;
    const bool sameEnds =
        (m_v1 == other->m_v1 && m_v2 == other->m_v2) || (m_v1 == other->m_v2 && m_v2 == other->m_v1);
    if (!sameEnds)
        return false;
    if (!m_curve || !other->m_curve)
        return !m_curve && !other->m_curve;
    const QVector<CDbPointVYN*> mine = m_curve->controlPoints();
    const QVector<CDbPointVYN*> theirs = other->m_curve->controlPoints();
    if (mine.size() != theirs.size())
        return false;
    for (int i = 0; i < mine.size(); ++i) {
        if (!positionsEqual(mine.at(i), theirs.at(i)))
            return false;
    }
    return true;
}

bool LineObject::isPositionQueue(const LineObject& other, double tolerance) const
{
    VYN_REQUIRE(m_v1 && m_v2 && other.m_v1 && other.m_v2);
    const bool straight = PointGeometry::equalVectorDelta(m_v1, other.m_v1, tolerance)
        && PointGeometry::equalVectorDelta(m_v2, other.m_v2, tolerance);
    const bool crossed = PointGeometry::equalVectorDelta(m_v1, other.m_v2, tolerance)
        && PointGeometry::equalVectorDelta(m_v2, other.m_v1, tolerance);
    if (!straight && !crossed)
        return false;
    if (!other.m_curve)
        return m_curve == nullptr;
    if (!m_curve)
        return false;
    const QVector<CDbPointVYN*> mine = m_curve->controlPoints();
    const QVector<CDbPointVYN*> theirs = other.m_curve->controlPoints();
    VYN_REQUIRE(mine.size() == theirs.size());
    for (int i = 0; i < mine.size(); ++i) {
        if (mine.at(i) && theirs.at(i) && PointGeometry::equalVectorDelta(mine.at(i), theirs.at(i), tolerance))
            return true;
    }
    return false;
}

bool LineObject::isPositionQueue(const LineObject& other) const
{
    return isPositionQueue(other, PointGeometry::kTolerance);
}

bool LineObject::isSamePropertiesGraphics(const LineObject& other)
{
    const TraitInfo* mine = m_traitInfo.get();
    const TraitInfo* theirs = other.m_traitInfo.get();
    if (!mine || !theirs)
        return !mine && !theirs;
    return mine->Avoir_Type() == theirs->Avoir_Type() && mine->penDownLength() == theirs->penDownLength()
        && mine->amplitude() == theirs->amplitude() && mine->penUpLength() == theirs->penUpLength()
        && mine->getArrowSide() == theirs->getArrowSide();
}

e_Type_Trait LineObject::haveTypeTrait() const
{
    return m_traitInfo ? m_traitInfo->Avoir_Type() : static_cast<e_Type_Trait>(-1);
}

void LineObject::copyPropertyChart(LineObject* target)
{
    VYN_REQUIRE(target && m_traitInfo);
    if (!target->m_traitInfo)
        target->m_traitInfo = std::make_unique<TraitInfo>();
    target->m_traitInfo->copyPropertyChart(*m_traitInfo);
}

// --- Selection ------------------------------------------------------------------------------

bool LineObject::getSelectionLine()
{
    if (!m_v1 || !m_v2 || !m_v1->getVectorSelection() || !m_v2->getVectorSelection())
        return false;
    return !m_curve || m_curve->getSelectionCurve();
}

void LineObject::setSelectionLine(bool selected)
{
    if (m_v1)
        m_v1->setVectorSelection(selected);
    if (m_v2)
        m_v2->setVectorSelection(selected);
    if (m_curve)
        m_curve->setSelectionCurve(selected);
}

// --- Curve management -----------------------------------------------------------------------

void LineObject::generateCurveInRightRelationship(CDbPointVYN* p, CurveObject** curve)
{
    VYN_REQUIRE(p && curve && m_v1 && m_v2);
    std::unique_ptr<CurveObject> made;
    if (*curve == nullptr) {
        made.reset(new SplineObject());
        QVector<CDbPointVYN*>& controls = made->controlPoints();
        for (CDbPointVYN*& control : controls) {
            if (control != nullptr)
                CDbPointVYN::destroyVectorObject(&control);
        }
        controls.clear();
        controls.append(p->copyTheVector());
    }
    CurveObject* target = made ? made.get() : *curve;
    target->setEndPoint(CDbGeoObjetVYN::begin, m_v1);
    target->setEndPoint(CDbGeoObjetVYN::end, m_v2);
    try {
        target->allocateInternalPoints();
    } catch (...) {
        if (made) {
            // Its ends are the line's: empty the slots before it goes.
            made.release();
            CurveObject::emptyAndDestroyCurve(target);
        }
        throw;
    }
    // The line owns its curve: one it held before would otherwise be lost.
    if (m_curve && m_curve != target)
        removedAndDestroyCurveLine();
    made.release();
    *curve = target;
    m_curve = target;
}

void LineObject::syncWithCurve()
{
    if (m_curve && m_curve->endPoint(CDbGeoObjetVYN::begin) != m_v1)
        m_curve->reverse();
}

void LineObject::removedAndDestroyCurveLine()
{
    if (!m_curve)
        return;
    CurveObject* curve = m_curve;
    m_curve = nullptr;
    CurveObject::emptyAndDestroyCurve(curve);
}

void LineObject::cancelLinkDesizingCurve(const GradationData* grading)
{
    if (!m_curve)
        return;
    for (CDbPointVYN* control : m_curve->controlPoints()) {
        if (control == nullptr)
            continue;
        // The point goes back by its desizing, which is then spent.
        *control += GeoPoint2D(-control->desizingX(), -control->desizingY());
        control->setDesizing(0.0f, 0.0f);
    }
    m_curve->recalculatesCurve(true, grading);
}

void LineObject::desizingPermanentLineCurve(const GradationData* grading)
{
    if (!m_curve)
        return;
    for (CDbPointVYN* control : m_curve->controlPoints()) {
        if (control != nullptr)
            control->setDesizing(0.0f, 0.0f);
    }
    m_curve->recalculatesCurve(true, grading);
}

} // namespace VynSystem
