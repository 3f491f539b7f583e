// The selection of an outline as a whole (ring points, curve controls, user
// corners, seams) and the fusion of overlaid contour points.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"

namespace VynSystem {

namespace {

// Sets a selection and tells whether it changed.
template <class Get, class Set>
bool changeSelection(bool selected, Get get, Set set)
{
    if (get() == selected)
        return false;
    set(selected);
    return true;
}

} // namespace

bool GabaritObject::setSelection(bool selected)
{
    bool changed = false;
    if (CDbPointVYN* head = gabaritFirstContourVector()) {
        CDbPointVYN* point = head;
        do {
            if (point->type() != PointFeature::TypeCurve) {
                changed |= changeSelection(
                    selected, [point] { return point->isSelected(); }, [point](bool on) { point->setSelection(on); });
            }
            point = gabaritNextContourVector();
        } while (point != head);
    }
    for (CurveObject* curve = m_firstCurve; curve; curve = curve->next()) {
        for (CDbPointVYN* control : curve->controlPoints()) {
            if (!control)
                continue;
            changed |= changeSelection(
                selected, [control] { return control->isSelected(); },
                [control](bool on) { control->setSelection(on); });
        }
        if (!selected)
            curve->setSelectionInternalPointCurve(false);
    }
    for (SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner()) {
        changed |= changeSelection(
            selected, [corner] { return corner->getSelection(); }, [corner](bool on) { corner->setSelection(on); });
    }
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        changed |= changeSelection(
            selected, [seam] { return seam->getSelection(); }, [seam](bool on) { seam->setSelection(on); });
    }
    return changed;
}

bool GabaritObject::fullySelected() const
{
    if (const CDbPointVYN* head = m_firstContourVector) {
        const CDbPointVYN* point = head;
        do {
            if (point->type() != PointFeature::TypeCurve && !point->isSelected())
                return false;
            point = point->next();
        } while (point != head);
    }
    for (CurveObject* curve = m_firstCurve; curve; curve = curve->next()) {
        if (!curve->getSelectionCurveControl())
            return false;
    }
    if (!m_firstSewing || m_firstSewing->getStatus() != SewingExternal)
        return true;
    for (const SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner()) {
        if (corner->getIsUserCorner() && !corner->getSelection())
            return false;
    }
    for (const Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        if (!seam->getSelection())
            return false;
    }
    return true;
}

bool GabaritObject::hasSelectionAnObject()
{
    CDbPointVYN* head = gabaritFirstContourVector();
    if (head) {
        const CDbPointVYN* point = head;
        do {
            if (point->isSelected())
                return true;
            point = point->next();
        } while (point != head);
    }
    for (CurveObject* curve = m_firstCurve; curve; curve = curve->next()) {
        if (curve->getSelectionCurveControl())
            return true;
    }
    for (const SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner()) {
        if (corner->getIsUserCorner() && corner->getSelection())
            return true;
    }
    for (const Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        if (seam->getSelection())
            return true;
    }
    return false;
}

bool GabaritObject::hasSelectionAnVector()
{
    CDbPointVYN* head = gabaritFirstContourVector();
    if (!head)
        return false;
    CDbPointVYN* point = head;
    do {
        if (point->isSelected())
            return true;
        point = gabaritNextContourVector();
    } while (point != head);
    return false;
}

bool GabaritObject::getContourSelection(CDbPointVYN* point, CDbPointVYN* end, bool forward)
{
    VYN_REQUIRE(point != nullptr && end != nullptr);
    // The walk stops only on `end`: both must be on the ring.
    requireOnRing(point);
    requireOnRing(end);
    bool selected = point->isSelected();
    CDbPointVYN* current = point;
    while (selected) {
        current = current->gabaritNeighborContourVector(forward);
        if (current->type() == PointFeature::TypeCurve) {
            CurveObject* curve = nullptr;
            selected = isIntermediateInGabaritCurve(current, &curve) && curve->getSelectionCurveControl();
        } else {
            selected = current->isSelected();
        }
        if (current == end)
            break;
    }
    return selected;
}

bool GabaritObject::vectorsMergeOverlayGabarit(CDbGroupObject* group, double tolerance)
{
    VYN_REQUIRE(group != nullptr);
    short count = gabaritContourVectorQty();
    CDbPointVYN* point = gabaritFirstContourVector();
    bool merged = false;
    short steps = 0;
    while (point && steps < count) {
        CDbPointVYN* following = point->next();
        CDbPointVYN* kept = nullptr;
        if (following && following != point
            && group->possibilityFusionVectors(point, following, tolerance, this, this, &kept)) {
            group->mergingVectors(point, following, kept, this, this);
            merged = true;
            --count;
            point = gabaritFirstContourVector();
            steps = 0;
            continue;
        }
        point = following;
        ++steps;
    }
    gabaritFirstContourVector();
    return merged;
}

} // namespace VynSystem
