// The seams and seam corners of an outline as lists: counting, look-ups, the seam
// status and walking side, the corner rules that protect contour points, and the
// rebuild in internal mode that keeps the old ids. Lists keep insertion order and
// every look-up answers the first match in that order.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CContourExternalUtil.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/SeekingObjectVYN.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/SewingStates.h"

#include <memory>

namespace VynSystem {

namespace {

// Values of the cached turning sense of the ring.
constexpr qint16 kDirectionUnknown = 0;
constexpr qint16 kDirectionClockwise = 1;
constexpr qint16 kDirectionCounterClockwise = 2;

// The duplicate a rebuild keeps of its outline goes on every way out.
struct OutlineDisposer {
    void operator()(GabaritObject* outline) const { GabaritObject::removeAGabarit(nullptr, &outline); }
};
using OwnedOutline = std::unique_ptr<GabaritObject, OutlineDisposer>;

} // namespace

// --- Seam list -----------------------------------------------------------------------------------

void GabaritObject::removeAndDeleteAllSewing()
{
    while (Sewing* seam = m_firstSewing)
        removeAndDeleteSewing(&seam);
}

Sewing* GabaritObject::getSewingByIndex(short index) const
{
    if (index < 1)
        return nullptr;
    Sewing* seam = m_firstSewing;
    for (short position = 1; seam && position < index; ++position)
        seam = seam->getNextSewing();
    return seam;
}

Sewing* GabaritObject::getSewingByBorderVector(const CDbPointVYN* point, eCoteSewing side) const
{
    VYN_REQUIRE(point != nullptr);
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        if (seam->getSewingVector(side, PositionBorder) == point)
            return seam;
    }
    return nullptr;
}

short GabaritObject::getNumberOfSewing() const
{
    short count = 0;
    for (const Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing())
        ++count;
    return count;
}

void GabaritObject::setSewingStatus(eSewingStatus status)
{
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing())
        seam->setStatus(status);
}

bool GabaritObject::sewingGetDirectiontContour(eCoteSewing side) const
{
    if (m_contourDirection != kDirectionClockwise && m_contourDirection != kDirectionCounterClockwise)
        m_contourDirection = isClockwiseRotation() ? kDirectionClockwise : kDirectionCounterClockwise;
    return (m_contourDirection == kDirectionClockwise) != (side != Side1);
}

// --- Corner list ---------------------------------------------------------------------------------

void GabaritObject::removeAndDestroyAllCorner()
{
    while (SewingCorner* corner = m_firstSewingCorner)
        removeAndDestroyCorner(&corner);
}

short GabaritObject::getNumberOfCorner() const
{
    short count = 0;
    for (const SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner())
        ++count;
    return count;
}

short GabaritObject::getNumberOfUserCorner() const
{
    short count = 0;
    for (const SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner())
        count += corner->getIsUserCorner() ? 1 : 0;
    return count;
}

SewingCorner* GabaritObject::getUserCornerINotEndSewing(short index) const
{
    VYN_REQUIRE(index >= 1);
    short found = 0;
    for (SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner()) {
        if (corner->getIsUserCorner() && corner->getSewing(2) && ++found == index)
            return corner;
    }
    return nullptr;
}

CDbPointVYN* GabaritObject::getInitialVectorOnlyOneSewing() const
{
    CDbPointVYN* initial = nullptr;
    if (m_externalContours.isEmpty()) {
        for (SewingCorner* corner = m_firstSewingCorner; corner && !initial; corner = corner->getNextSewingCorner())
            initial = corner->getVector(PositionBorder);
    } else {
        // The seams of one outline start on one cut contour.
        VYN_REQUIRE(m_externalContours.size() == 1);
        initial = m_externalContours.first()->getContourInitialVector();
    }
    VYN_REQUIRE(initial != nullptr);
    return initial;
}

// --- Corners at contour points -------------------------------------------------------------------

bool GabaritObject::isVectorBorderAndUserCorner(CDbPointVYN* point) const
{
    SewingCorner* corner = nullptr;
    return isVectorBorder(point, &corner) && corner->getIsUserCorner();
}

bool GabaritObject::cornerIsLastBorderVectorOfGabarit(CDbPointVYN* point) const
{
    if (!isVectorBorder(point, nullptr))
        return false;
    short withBorder = 0;
    for (SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner()) {
        if (corner->getVector(PositionBorder) && ++withBorder == 2)
            return false;
    }
    return true;
}

bool GabaritObject::cornerVectorCanNotBeDestroyed(CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    if (!m_firstSewing || m_firstSewing->getStatus() != SewingExternal)
        return false;
    return isVectorBorderAndUserCorner(point) || cornerIsLastBorderVectorOfGabarit(point);
}

bool GabaritObject::cornerIsVectorContourInSewing(CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    if (!m_firstSewing)
        return false;
    // A point off the ring would never lead the walk back to it.
    VYN_REQUIRE(isVectorContour(point));
    const bool forward = sewingGetDirectiontContour(Side1);
    CDbPointVYN* current = point;
    bool stopped = false;
    bool onSeam = false;
    for (;;) {
        SewingCorner* corner = nullptr;
        if (isVectorBorder(current, &corner)) {
            // The first corner met in the seam direction closes the run p lies in, unless a
            // seam only starts there.
            onSeam = current == point || !corner->isEndOfCoteSewing(Side1);
            stopped = true;
        }
        current = current->gabaritNeighborContourVector(forward);
        if (current == point)
            return true;
        if (stopped)
            return onSeam;
    }
}

void GabaritObject::cornerCancelVectorBoundaryExclusively(CDbPointVYN* from, CDbPointVYN* to, bool forward)
{
    VYN_REQUIRE(from != nullptr && to != nullptr);
    if (from == to)
        return;
    // The whole stretch is found before any corner changes: `to` must lie ahead on the ring.
    QListEx<CDbPointVYN*> between;
    const short count = gabaritContourVectorQty();
    CDbPointVYN* current = from->gabaritNeighborContourVector(forward);
    for (short steps = 0; current != to; ++steps) {
        VYN_REQUIRE(steps < count && current != from);
        between.append(current);
        current = current->gabaritNeighborContourVector(forward);
    }
    for (CDbPointVYN* point : between)
        cornerCancelIfBorderVector(point);
}

// --- Rebuild and ids -----------------------------------------------------------------------------

void GabaritObject::recalculatesSewingsInternalMode(CDbGroupObject* group, const GradationData* grading,
                                                    const GroupWitness& witness)
{
    VYN_REQUIRE(group != nullptr);
    const OwnedOutline duplicate(GabaritObject::create(this, nullptr, nullptr, false, kKeepId));
    sewingGabaritReconstructSewingsInExternal(group, grading, witness);
    short code = 0;
    if (!isPolygon(&code))
        userSewingBuildGabaritImpossible(group, grading, nullptr);
    sewingGabaritBuildSewingsState(group, grading, SewingInternal);
    // copyContourSewingID finds the duplicate's seams by the ids copySewingsID gives.
    CContourExternalUtil::copyIDsCExt(*duplicate, this);
    copySewingsID(duplicate.get());
    copyCornerID(duplicate.get());
    copyContourSewingID(duplicate.get());
}

void GabaritObject::copySewingsID(const GabaritObject* other)
{
    VYN_REQUIRE(other != nullptr);
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        if (Sewing* equivalent = Sewing::getSewingByEquivalentVectorInternalID(*other, *seam))
            seam->copyID(equivalent);
    }
}

void GabaritObject::copyCornerID(const GabaritObject* other)
{
    VYN_REQUIRE(other != nullptr);
    for (SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner()) {
        if (SewingCorner* equivalent = corner->havingCornerEquivalentAccordingSewingID(other, this))
            corner->copyID(equivalent);
    }
}

void GabaritObject::copyContourSewingID(const GabaritObject* other)
{
    VYN_REQUIRE(other != nullptr);
    // The border points first: the contour ids are matched through them.
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        Sewing* counterpart = nullptr;
        if (SeekingObjectVYN::objectAccordingID(other, seam->Num_ID(), &counterpart) && counterpart)
            seam->cloneSewingsCopyPointsIDFrontiere(counterpart, other, this);
    }
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        Sewing* counterpart = nullptr;
        if (SeekingObjectVYN::objectAccordingID(other, seam->Num_ID(), &counterpart) && counterpart)
            seam->cloneSewingsCopyContourID(counterpart, other, this);
    }
}

} // namespace VynSystem
