// Folds as data: corner slots, own copies, lookups, copies.
#include "model/Fold.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"

namespace VynSystem {

namespace {
const Fold* requireSource(const Fold* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}
} // namespace

Fold::Fold() = default;

Fold::Fold(Fold* source, GabaritObject* sourceOutline, const CDbGroupObject*, GabaritObject* outline,
           CDbGroupObject*, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode),
      m_capuchin(outline),
      m_selected(source->m_selected),
      m_punchDistance1(source->m_punchDistance1),
      m_punchDistance2(source->m_punchDistance2)
{
    VYN_REQUIRE(sourceOutline != nullptr && outline != nullptr);
    for (int i = 0; i < kCorners; ++i) {
        if (const CDbPointVYN* point = source->m_points[i])
            m_points[i] = sourceOutline->vectorEquivalent(outline, point, mode == kNewId);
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
    VYN_REQUIRE((side == 1 || side == 2) && (position == 1 || position == 2));
    return (side - 1) * 2 + (position - 1);
}

CDbPointVYN* Fold::PLI_getVector(short side, short position) const
{
    return m_points[cornerIndex(side, position)];
}

void Fold::PLI_setVector(short side, short position, CDbPointVYN* point)
{
    m_points[cornerIndex(side, position)] = point;
}

bool Fold::PLI_isInThisFold(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    for (const CDbPointVYN* corner : m_points) {
        if (corner == point)
            return true;
    }
    return false;
}

void Fold::PLI_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr);
    for (CDbPointVYN*& point : m_points) {
        if (point == oldPoint)
            point = newPoint;
    }
}

void Fold::PLI_adjustCopyVectors()
{
    for (int i = 0; i < kCorners; ++i) {
        if (!m_points[i])
            continue;
        if (!m_copies[i])
            m_copies[i] = CDbPointVYN::create();
        m_points[i]->copyVector(m_copies[i]);
        m_copies[i]->setSelection(false);
    }
}

CDbPointVYN* Fold::PLI_getCopyVector(short side, short position) const
{
    return m_copies[cornerIndex(side, position)];
}

double Fold::PLI_getPunchesDist(short side) const
{
    if (side == 1)
        return m_punchDistance1;
    if (side == 2)
        return m_punchDistance2;
    return 0.0;
}

void Fold::PLI_setPunchDist(short side, double distance)
{
    VYN_REQUIRE(side == 1 || side == 2);
    (side == 1 ? m_punchDistance1 : m_punchDistance2) = distance;
}

} // namespace VynSystem

namespace VynSystem {

bool Fold::refersToInternalPoint(const CDbPointVYN* point) const
{
    return point && PLI_isInThisFold(point);
}

void Fold::replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (oldPoint)
        PLI_replaceVector(oldPoint, newPoint);
}

} // namespace VynSystem
