// The cut contours of an outline: ownership, seam registration and the external
// point sequence that qualified indices of kind 4 count in.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/Sewing.h"

namespace VynSystem {

namespace {
CDbSewingPatt* patternSeam(Sewing* sewing)
{
    VYN_REQUIRE(sewing != nullptr);
    return CDbSewingPatt::castSewingPatt(sewing);
}
} // namespace

void GabaritObject::addExternalContour(CDbExternalContour* contour)
{
    // The outline deletes what it lists: one entry per contour.
    VYN_REQUIRE(contour != nullptr && !m_externalContours.contains(contour));
    m_externalContours.append(contour);
}

void GabaritObject::removeExternalContour(CDbExternalContour* contour)
{
    m_externalContours.removeOne(contour);
}

void GabaritObject::destroyExternalContour(CDbExternalContour* contour)
{
    VYN_REQUIRE(contour != nullptr);
    for (CDbSewingPatt* seam : contour->seams()) {
        seam->setExternalVector(Side1, nullptr);
        seam->setExternalVector(Side2, nullptr);
    }
    contour->emptyContours();
    contour->pointerNullificationPreviousNext();
    contour->purgeContour();
    m_externalContours.removeOne(contour);
    delete contour;
}

void GabaritObject::purgeExternalContours()
{
    for (CDbExternalContour* contour : m_externalContours) {
        contour->pointerNullificationPreviousNext();
        contour->purgeContour();
    }
    while (!m_externalContours.isEmpty())
        delete m_externalContours.takeFirst();
}

CDbExternalContour* GabaritObject::externalContourOfSewing(Sewing* sewing) const
{
    const CDbSewingPatt* seam = patternSeam(sewing);
    for (CDbExternalContour* contour : m_externalContours) {
        if (contour->usedBySeam(seam))
            return contour;
    }
    return nullptr;
}

void GabaritObject::addSewingInExternal(Sewing* sewing)
{
    CDbSewingPatt* seam = patternSeam(sewing);
    if (!seam)
        return;
    CDbPointVYN* cutPoint = seam->getExternalVector(Side1);
    if (!cutPoint)
        cutPoint = seam->getExternalVector(Side2);
    if (!cutPoint)
        return;
    bool registered = false;
    for (CDbExternalContour* contour : m_externalContours) {
        if (contour->usedBySeam(seam)) {
            registered = true;
        } else if (contour->containVYNObject(cutPoint)) {
            // A seam's cut-line point lies on one cut contour only.
            VYN_REQUIRE(!registered);
            contour->addContour(seam);
            registered = true;
        }
    }
}

void GabaritObject::addSewingInExternalContour(Sewing* sewing, CDbExternalContour* contour)
{
    VYN_REQUIRE(sewing != nullptr);
    VYN_REQUIRE(contour != nullptr);
    CDbSewingPatt* seam = patternSeam(sewing);
    if (seam && !contour->usedBySeam(seam))
        contour->addContour(seam);
}

void GabaritObject::removeSewingInExternal(Sewing* sewing)
{
    CDbSewingPatt* seam = patternSeam(sewing);
    for (CDbExternalContour* contour : m_externalContours)
        contour->removeContour(seam);
}

CDbPointVYN* GabaritObject::getExternalVectorByIndex(short index, bool) const
{
    if (index >= 1) {
        short position = 0;
        for (const CDbExternalContour* contour : m_externalContours) {
            CDbIterCExtPoints walk(contour);
            while (CDbPointVYN* point = walk.next()) {
                if (++position == index)
                    return point;
            }
        }
    }
    VYN_THROW(IndexError, QStringLiteral("Index out of bound"));
}

short GabaritObject::getExternalVectorIndex(const CDbPointVYN* point) const
{
    short position = 0;
    for (const CDbExternalContour* contour : m_externalContours) {
        CDbIterCExtPoints walk(contour);
        while (CDbPointVYN* current = walk.next()) {
            ++position;
            if (current == point)
                return position;
        }
    }
    return 0;
}

} // namespace VynSystem
