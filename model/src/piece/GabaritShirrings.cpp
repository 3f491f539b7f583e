// The outline's shirrings: the chain in insertion order and the questions that
// find a point or a segment on them or measure what their gathering adds.
#include "model/GabaritObject.h"

#include "ChainLinks.h"
#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/PointGeometry.h"
#include "model/VynShirring.h"

namespace VynSystem {

namespace {
constexpr short kSegments[] = {VynShirring::kSegmentA, VynShirring::kSegmentB};
} // namespace

void GabaritObject::SHR_gabAddShirring(VynShirring* shirring)
{
    ChainLinks::prepend(m_firstShirring, shirring, &VynShirring::SHR_havingShirringNext,
                        &VynShirring::SHR_setShirringNext);
}

void GabaritObject::SHR_gabAddShirringEnd(VynShirring* shirring)
{
    ChainLinks::append(m_firstShirring, shirring, &VynShirring::SHR_havingShirringNext,
                       &VynShirring::SHR_setShirringNext);
}

void GabaritObject::SHR_gabRemoveShirring(VynShirring* shirring)
{
    ChainLinks::unlink(m_firstShirring, shirring, &VynShirring::SHR_havingShirringNext,
                       &VynShirring::SHR_setShirringNext);
}

VynShirring* GabaritObject::SHR_havingGabLastShirring() const
{
    return ChainLinks::last(m_firstShirring, &VynShirring::SHR_havingShirringNext);
}

short GabaritObject::SHR_havingGabNumberShirrings() const
{
    return ChainLinks::count<VynShirring>(m_firstShirring, &VynShirring::SHR_havingShirringNext);
}

VynShirring* GabaritObject::SHR_gabIsInWhichShirring(const CDbPointVYN* point) const
{
    VynShirring* shirring = nullptr;
    short segment = 0;
    short which = 0;
    SHR_gabIsInWhichShirring(point, &shirring, &segment, &which);
    return shirring;
}

bool GabaritObject::SHR_gabIsInWhichShirring(const CDbPointVYN* point, VynShirring** shirring, short* segment,
                                             short* which) const
{
    VYN_REQUIRE(point != nullptr && shirring != nullptr && segment != nullptr && which != nullptr);
    *shirring = nullptr;
    for (VynShirring* current = m_firstShirring; current; current = current->SHR_havingShirringNext()) {
        if (current->SHR_thisIsInShirring(point, segment, which)) {
            *shirring = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::SHR_whatIsInGabInterShirring(const CDbPointVYN* point, VynShirring** shirring,
                                                 short* segment) const
{
    VYN_REQUIRE(point != nullptr && shirring != nullptr && segment != nullptr);
    *shirring = nullptr;
    *segment = 0;
    for (VynShirring* current = m_firstShirring; current; current = current->SHR_havingShirringNext()) {
        if (!SHR_coutureHasBeenInvolvedIn(current) && current->SHR_thisIsInInterShirring(point, segment)) {
            *shirring = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::SHR_gabIsSegmentedIntoWhatShirring(const CDbPointVYN* a, const CDbPointVYN* b,
                                                       VynShirring** shirring, short* segment) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr && shirring != nullptr && segment != nullptr);
    *shirring = nullptr;
    *segment = 0;
    for (VynShirring* current = m_firstShirring; current; current = current->SHR_havingShirringNext()) {
        if (SHR_whatIsSegmentShirring(current, a, b, segment)) {
            *shirring = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::SHR_whatIsSegmentShirring(const VynShirring* shirring, const CDbPointVYN* a,
                                              const CDbPointVYN* b, short* segment) const
{
    VYN_REQUIRE(shirring != nullptr && a != nullptr && b != nullptr && segment != nullptr);
    *segment = 0;
    for (short s : kSegments) {
        const CDbPointVYN* fixe = shirring->getVector(s, VynShirring::kFixe);
        const CDbPointVYN* move = shirring->getVector(s, VynShirring::kMove);
        if (!fixe || !move || isInternalVector(move))
            continue;
        // Both points must lie on this one segment, its ends included.
        int hits = 0;
        const bool forward = shirring->getDirectionContour(s, VynShirring::kFixe);
        for (const CDbPointVYN* point = fixe;; point = point->gabaritNeighborContourVector(forward)) {
            hits += (point == a) + (point == b && b != a);
            if (hits >= 2 || point == move)
                break;
            // Back at fixe: move is off the ring.
            VYN_REQUIRE(point->gabaritNeighborContourVector(forward) != fixe);
        }
        if (hits >= 2) {
            *segment = s;
            return true;
        }
    }
    return false;
}

double GabaritObject::SHR_gabWithHavingLengthInterShirrings(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    double total = 0.0;
    for (const VynShirring* shirring = m_firstShirring; shirring; shirring = shirring->SHR_havingShirringNext()) {
        const CDbPointVYN* fixeA = shirring->getVector(VynShirring::kSegmentA, VynShirring::kFixe);
        const CDbPointVYN* moveA = shirring->getVector(VynShirring::kSegmentA, VynShirring::kMove);
        const CDbPointVYN* fixeB = shirring->getVector(VynShirring::kSegmentB, VynShirring::kFixe);
        const CDbPointVYN* moveB = shirring->getVector(VynShirring::kSegmentB, VynShirring::kMove);
        VYN_REQUIRE(fixeA != nullptr && moveA != nullptr && fixeB != nullptr && moveB != nullptr);
        const GeoPoint2D m1((fixeA->x() + moveA->x()) / 2.0, (fixeA->y() + moveA->y()) / 2.0);
        const GeoPoint2D m2 = shirring->isPivot()
            ? GeoPoint2D(fixeB->x(), fixeB->y())
            : GeoPoint2D((fixeB->x() + moveB->x()) / 2.0, (fixeB->y() + moveB->y()) / 2.0);
        if (PointGeometry::isParallelLine(&m1, &m2, a, b))
            continue;
        GeoPoint2D crossing;
        PointGeometry::interLine(&m1, &m2, a, b, &crossing);
        if (!PointGeometry::IsBetween(&m1, &crossing, &m2) || !PointGeometry::IsBetween(a, &crossing, b))
            continue;
        // The added length varies linearly from segment A's middle to segment B's.
        const double t = m1.distance(crossing) / m1.distance(m2);
        total += t * shirring->getLongAddition(VynShirring::kSegmentB)
            + (1.0 - t) * shirring->getLongAddition(VynShirring::kSegmentA);
    }
    return total;
}

bool GabaritObject::SHR_coutureHasBeenInvolvedIn(const VynShirring* shirring) const
{
    VYN_REQUIRE(shirring != nullptr);
    for (short s : kSegments) {
        for (short w : {VynShirring::kFixe, VynShirring::kMove}) {
            const CDbPointVYN* end = shirring->getVector(s, w);
            if (end && isInternalVector(end))
                return true;
        }
    }
    return false;
}

bool GabaritObject::SHR_validateVectorsContours(const VynShirring* shirring) const
{
    VYN_REQUIRE(shirring != nullptr);
    for (short s : kSegments) {
        for (short w : {VynShirring::kFixe, VynShirring::kMove}) {
            const CDbPointVYN* end = shirring->getVector(s, w);
            if (!end || !isVectorContour(end))
                return false;
        }
    }
    return true;
}

bool GabaritObject::segmentInShirring(const CDbPointVYN* a, const CDbPointVYN* b, VynShirring** shirring,
                                      short* side) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr && shirring != nullptr && side != nullptr);
    *shirring = nullptr;
    *side = 0;
    for (VynShirring* current = m_firstShirring; current; current = current->SHR_havingShirringNext()) {
        for (short s : kSegments) {
            const CDbPointVYN* first = current->getVector(s, VynShirring::kFixe);
            const CDbPointVYN* second = current->getVector(s, VynShirring::kMove);
            if (!first || !second || first == second || isInternalVector(first) || isInternalVector(second))
                continue;
            bool metA = false;
            bool metB = false;
            const bool forward = current->getDirectionContour(s, VynShirring::kFixe);
            for (const CDbPointVYN* point = first;; point = point->gabaritNeighborContourVector(forward)) {
                metA = metA || point == a;
                metB = metB || point == b;
                if (point == second)
                    break;
                // Back at the first end: the second is off the ring.
                VYN_REQUIRE(point->gabaritNeighborContourVector(forward) != first);
            }
            if (metA && metB) {
                *shirring = current;
                *side = s;
                return true;
            }
        }
    }
    return false;
}

} // namespace VynSystem
