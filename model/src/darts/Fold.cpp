// Folds as data: the points of both sides, their capuchins, own copies, lookups
// and the questions the outline asks of a side (direction, seam, membership).
#include "model/Fold.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"

namespace VynSystem {

namespace {
const Fold* requireSource(const Fold* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

constexpr short kSideA = 1;
constexpr short kSideB = 2;
// Membership counts the ends, the punches and the capuchin vector, not the centres.
constexpr short kLastMemberIndex = Fold::kCapuchinVector;
} // namespace

Fold::Fold() = default;

Fold::Fold(Fold* source, GabaritObject* sourceOutline, const CDbGroupObject* sourcePiece, GabaritObject* outline,
           CDbGroupObject* targetPiece, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode), m_selected(source->m_selected)
{
    VYN_REQUIRE(sourceOutline != nullptr && outline != nullptr);
    const bool byIndex = mode == kNewId;
    for (short side = kSideA; side <= kSideB; ++side) {
        m_capuchins[side - 1] = Capuchin(outline);
        for (short index = kClose; index <= kCentreOther; ++index) {
            const CDbPointVYN* point = source->PLI_getVector(side, index);
            if (!point)
                continue;
            // The punches are the piece's internal points, the rest the outline's.
            const bool punch = index >= kPunchClose && index <= kPunchOther;
            if (!punch)
                PLI_setVector(side, index, sourceOutline->vectorEquivalent(outline, point, byIndex));
            else if (sourcePiece && targetPiece)
                PLI_setVector(side, index,
                              sourcePiece->vectorEquivalent(targetPiece, point, byIndex));
        }
    }
    for (int i = 0; i < kCorners; ++i) {
        if (source->m_copies[i])
            m_copies[i] = CDbPointVYN::create(source->m_copies[i], mode);
    }
    outline->PLI_addGabFoldEnd(this);
}

Fold::~Fold()
{
    for (CDbPointVYN*& copy : m_copies) {
        if (copy)
            CDbPointVYN::destroyVectorObject(&copy);
    }
}

QListEx<CDbObjetVYN*> Fold::subObjects() const
{
    QListEx<CDbObjetVYN*> objects;
    for (CDbPointVYN* copy : m_copies) {
        if (copy)
            objects.append(copy);
    }
    return objects;
}

void Fold::PLI_destroyFold(Fold* fold)
{
    VYN_REQUIRE(fold != nullptr && fold->m_nextFold == nullptr);
    delete fold;
}

int Fold::cornerIndex(short side, short position)
{
    VYN_REQUIRE((side == kSideA || side == kSideB) && (position == kClose || position == kOther));
    return (side - 1) * 2 + (position - 1);
}

bool Fold::validPoint(short side, short index)
{
    return (side == kSideA || side == kSideB) && index >= kClose && index <= kCentreOther;
}

CDbPointVYN* Fold::PLI_getVector(short side, short index) const
{
    return validPoint(side, index) ? m_points[side - 1][index] : nullptr;
}

void Fold::PLI_setVector(short side, short index, CDbPointVYN* point)
{
    if (validPoint(side, index))
        m_points[side - 1][index] = point;
}

bool Fold::PLI_isInThisFold(const CDbPointVYN* point, short* side, short* index) const
{
    VYN_REQUIRE(point != nullptr);
    if (side)
        *side = 0;
    if (index)
        *index = 0;
    for (short s = kSideA; s <= kSideB; ++s) {
        for (short i = kClose; i <= kLastMemberIndex; ++i) {
            if (m_points[s - 1][i] == point) {
                if (side)
                    *side = s;
                if (index)
                    *index = i;
                return true;
            }
        }
    }
    return false;
}

bool Fold::PLI_thisIsPunchFold(const CDbPointVYN* point, short* side, short* index) const
{
    VYN_REQUIRE(point != nullptr && side != nullptr && index != nullptr);
    *side = 0;
    *index = 0;
    for (short s = kSideA; s <= kSideB; ++s) {
        for (short i = kPunchClose; i <= kPunchOther; ++i) {
            if (m_points[s - 1][i] == point) {
                *side = s;
                *index = i;
                return true;
            }
        }
    }
    return false;
}

bool Fold::isCapuchinBasicPoint(const CDbPointVYN* point, short* side) const
{
    VYN_REQUIRE(side != nullptr);
    *side = 0;
    if (!point)
        return false;
    for (short s = kSideA; s <= kSideB; ++s) {
        const auto& points = m_points[s - 1];
        if (points[kClose] == point || points[kOther] == point || points[kCapuchinVector] == point) {
            *side = s;
            return true;
        }
    }
    return false;
}

void Fold::PLI_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    for (auto& points : m_points) {
        for (short index : {kClose, kOther}) {
            if (points[index] == oldPoint)
                points[index] = newPoint;
        }
    }
}

void Fold::PLI_adjustCopyVectors()
{
    for (short side = kSideA; side <= kSideB; ++side) {
        for (short position : {kClose, kOther}) {
            CDbPointVYN* point = PLI_getVector(side, position);
            if (!point)
                continue;
            CDbPointVYN*& copy = m_copies[cornerIndex(side, position)];
            if (!copy)
                copy = CDbPointVYN::create();
            point->copyVector(copy);
            copy->setSelection(false);
        }
    }
}

CDbPointVYN* Fold::PLI_getCopyVector(short side, short position) const
{
    return m_copies[cornerIndex(side, position)];
}

bool Fold::PLI_getWithoutContour(short side) const
{
    const CDbPointVYN* close = PLI_getVector(side, kClose);
    const CDbPointVYN* other = PLI_getVector(side, kOther);
    const CDbPointVYN* capuchin = PLI_getVector(side, kCapuchinVector);
    if (capuchin) {
        if (!capuchin->next() || !capuchin->previous())
            return true;
        // Over hard points from the capuchin: the close vector first means forward.
        const CDbPointVYN* point = capuchin->gabaritContourVectorNeighborPoint(true);
        while (point && point != capuchin) {
            if (point == close)
                return true;
            if (point == other)
                return false;
            point = point->gabaritContourVectorNeighborPoint(true);
        }
        return false;
    }
    if (!other || !close)
        return false;
    return other->next() == close || close->previous() == other;
}

bool Fold::PLI_isInGabCoteCouture(short side, const GabaritObject* outline) const
{
    VYN_REQUIRE(outline != nullptr);
    for (short index : {kCapuchinVector, kCentreClose, kCentreOther}) {
        const CDbPointVYN* point = PLI_getVector(side, index);
        if (point && outline->isInternalVector(point))
            return true;
    }
    return false;
}

bool Fold::PLI_gabIsInCouture(const GabaritObject* outline) const
{
    VYN_REQUIRE(outline != nullptr);
    return PLI_isInGabCoteCouture(kSideA, outline) || PLI_isInGabCoteCouture(kSideB, outline);
}

void Fold::PLI_ctlStandardizeEvolutions(short side)
{
    const CDbPointVYN* close = PLI_getVector(side, kClose);
    const CDbPointVYN* other = PLI_getVector(side, kOther);
    if (!close || !other)
        return;
    const float x = (close->evolutionX() + other->evolutionX()) / 2.0f;
    const float y = (close->evolutionY() + other->evolutionY()) / 2.0f;
    for (short index = kClose; index <= kCapuchinVector; ++index) {
        if (CDbPointVYN* point = PLI_getVector(side, index))
            point->setEvolution(x, y);
    }
}

void Fold::calculateCapuchinCutOrientation(CDbPointVYN* point, short side)
{
    VYN_REQUIRE(point != nullptr && (side == kSideA || side == kSideB));
    VYN_THROW(UnsupportedFeature, QStringLiteral("Capuchin cut orientations come with the fold calculations"));
}

Capuchin& Fold::getCapuchin(short side)
{
    VYN_REQUIRE(side == kSideA || side == kSideB);
    return m_capuchins[side - 1];
}

const Capuchin& Fold::getCapuchin(short side) const
{
    VYN_REQUIRE(side == kSideA || side == kSideB);
    return m_capuchins[side - 1];
}

} // namespace VynSystem

namespace VynSystem {

namespace {
// The points a side may hold as internal points of the outline: its ends and, in
// the seam, its capuchin vector and centres. Each must keep the point alive.
constexpr short kInternalCandidates[] = {Fold::kClose, Fold::kOther, Fold::kCapuchinVector, Fold::kCentreClose,
                                         Fold::kCentreOther};
} // namespace

bool Fold::refersToInternalPoint(const CDbPointVYN* point) const
{
    if (!point)
        return false;
    for (const auto& points : m_points) {
        for (short index : kInternalCandidates) {
            if (points[index] == point)
                return true;
        }
    }
    return false;
}

void Fold::replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (!oldPoint || !newPoint)
        return;
    for (auto& points : m_points) {
        for (short index : kInternalCandidates) {
            if (points[index] == oldPoint)
                points[index] = newPoint;
        }
    }
}

} // namespace VynSystem
