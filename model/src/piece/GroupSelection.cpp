// The selection of a piece as a whole: setting it on every part, collecting what
// is selected as points or as ids (which survive the replacement of a piece by an
// edited copy) and applying ids back.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/PieceInfo.h"
#include "model/SeekingObjectVYN.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/TextVYN.h"

namespace VynSystem {

namespace {

constexpr short kLineDartInSeam = 11;

bool passes(const CDbPointVYN* point, CDbGroupObject::eSelectVectorCondition condition,
            const QListEx<PointFeature::PointType>& types)
{
    bool wanted = false;
    switch (condition) {
    case CDbGroupObject::kEveryPoint:
        wanted = true;
        break;
    case CDbGroupObject::kSelectedPoints:
        wanted = point->getVectorSelection();
        break;
    case CDbGroupObject::kUnselectedPoints:
        wanted = !point->getVectorSelection();
        break;
    default:
        break;
    }
    const bool everyType = types.size() == 1 && types.first() == CDbGroupObject::kEveryPointType;
    return wanted && (everyType || types.contains(point->type()));
}

} // namespace

void CDbGroupObject::selectionAllGroup(bool selected)
{
    m_selected = selected;
    setSelectionGroupObjects(selected);
}

bool CDbGroupObject::setSelectionGroupObjects(bool selected)
{
    bool changed = false;
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit())
        changed |= outline->setSelection(selected);
    for (CDbPointVYN* point = m_firstVector; point; point = point->next()) {
        if (point->type() == PointFeature::TypeCurve)
            continue;
        changed |= point->getVectorSelection() != selected;
        point->setVectorSelection(selected);
    }
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        if (CurveObject* curve = line->getCurveLine()) {
            for (CDbPointVYN* control : curve->controlPoints()) {
                if (!control)
                    continue;
                changed |= control->getVectorSelection() != selected;
                control->setSelection(selected);
            }
        }
    }
    for (TextVYN* text : m_texts) {
        changed |= text->selected() != selected;
        text->setSelected(selected);
    }
    if (getGrainLine() && getGrainLineCenter()) {
        changed |= getSelectionGrainLine() != selected;
        setSelectionGrainLine(selected);
    }
    return changed;
}

bool CDbGroupObject::isGroupAllSelected() const
{
    if (!m_selected)
        return false;
    if (getGrainLine() && getGrainLineCenter() && !getSelectionGrainLine())
        return false;
    for (const TextVYN* text : m_texts) {
        if (!text->selected())
            return false;
    }
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        CurveObject* curve = line->getCurveLine();
        if (curve && line->getLinkType() != kLineDartInSeam && !curve->getSelectionCurveControl())
            return false;
    }
    for (const CDbPointVYN* point = m_firstVector; point; point = point->next()) {
        if (!point->isTypeOFF() && !point->getVectorSelection())
            return false;
    }
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        if (!outline->fullySelected())
            return false;
    }
    return true;
}

QListEx<CDbPointVYN*> CDbGroupObject::getVectors(eSelectVectorCondition condition,
                                                 QListEx<PointFeature::PointType> types)
{
    QListEx<CDbPointVYN*> points;
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        if (CDbPointVYN* head = outline->gabaritContourVectors()) {
            CDbPointVYN* point = head;
            do {
                if (passes(point, condition, types))
                    points.append(point);
                point = point->next();
            } while (point != head);
        }
        for (CurveObject* curve = outline->getFirstCurve(); curve; curve = curve->next()) {
            for (CDbPointVYN* control : curve->controlPoints()) {
                if (control && passes(control, condition, types))
                    points.append(control);
            }
        }
    }
    for (CDbPointVYN* point = groupFirstVector(); point; point = groupNextVector()) {
        if (!point->isTypeOFF() && passes(point, condition, types))
            points.append(point);
    }
    for (LineObject* line = groupFirstLine(); line; line = groupNextLine()) {
        if (CurveObject* curve = line->getCurveLine()) {
            for (CDbPointVYN* control : curve->controlPoints()) {
                if (control && passes(control, condition, types))
                    points.append(control);
            }
        }
    }
    return points;
}

QListEx<CDbPointVYN*> CDbGroupObject::getSelectElements() const
{
    QListEx<CDbPointVYN*> points;
    for (CDbObjetVYN* object : subObjects(false)) {
        auto* point = dynamic_cast<CDbPointVYN*>(object);
        if (point && point->getVectorSelection())
            points.append(point);
    }
    return points;
}

bool CDbGroupObject::getSelectedObjects(QListEx<CDbID>& ids)
{
    for (const CDbPointVYN* point : getVectors(kSelectedPoints, {kEveryPointType}))
        ids.append(point->Num_ID());
    for (const TextVYN* text : m_texts) {
        if (text->selected())
            ids.append(text->center()->Num_ID());
    }
    if (const CDbPointVYN* center = getGrainLineCenter()) {
        if (center->getVectorSelection())
            ids.append(center->Num_ID());
    }
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        for (const Sewing* seam = outline->getFirstSewing(); seam; seam = seam->getNextSewing()) {
            if (seam->getSelection())
                ids.append(seam->Num_ID());
        }
        for (const SewingCorner* corner = outline->getFirstSewingCorner(); corner;
             corner = corner->getNextSewingCorner()) {
            if (corner->getSelection())
                ids.append(corner->Num_ID());
        }
    }
    return isGroupAllSelected();
}

void CDbGroupObject::setSelectionObjects(const QListEx<CDbID>& ids)
{
    for (const CDbID& id : ids) {
        CDbObjetVYN* object = nullptr;
        if (id == CDbID::kIdZero || !SeekingObjectVYN::objectAccordingID(this, id, &object) || !object)
            continue;
        if (auto* point = dynamic_cast<CDbPointVYN*>(object))
            point->setSelected(true);
        else if (auto* seam = dynamic_cast<Sewing*>(object))
            seam->setSelection(true);
        else if (auto* corner = dynamic_cast<SewingCorner*>(object))
            corner->setSelection(true);
    }
}

} // namespace VynSystem
