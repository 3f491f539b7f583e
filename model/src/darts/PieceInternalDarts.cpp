// The piece's internal darts: their chain, the questions asked of it, the punch
// slots switched on and off, and the pleats of the legs with their points and lines.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"
#include "model/SeekingObjectVYN.h"

#include <cmath>

namespace VynSystem {

namespace {

constexpr double kPleatLengthTolerance = 1e-5;

short legPart(short leg)
{
    return leg == 2 ? 2 : 3;
}

} // namespace

// ---- the chain ----

void CDbGroupObject::addDart(CDbInternalDart* dart)
{
    VYN_REQUIRE(dart != nullptr);
    for (const CDbInternalDart* current = m_firstInternalDart; current; current = current->grHaveDartNext())
        VYN_REQUIRE(current != dart);
    dart->grSetDartNext(m_firstInternalDart);
    m_firstInternalDart = dart;
}

void CDbGroupObject::addDartEnd(CDbInternalDart* dart)
{
    VYN_REQUIRE(dart != nullptr);
    CDbInternalDart* last = nullptr;
    for (CDbInternalDart* current = m_firstInternalDart; current; current = current->grHaveDartNext()) {
        // Linking a dart twice would close the chain into a loop.
        VYN_REQUIRE(current != dart);
        last = current;
    }
    dart->grSetDartNext(nullptr);
    if (last)
        last->grSetDartNext(dart);
    else
        m_firstInternalDart = dart;
}

void CDbGroupObject::grAddDart(CDbInternalDart* dart)
{
    addDartEnd(dart);
}

void CDbGroupObject::grRemoveDart(CDbInternalDart* dart)
{
    VYN_REQUIRE(dart != nullptr);
    CDbInternalDart* before = nullptr;
    CDbInternalDart* current = m_firstInternalDart;
    while (current && current != dart) {
        before = current;
        current = current->grHaveDartNext();
    }
    if (!current)
        return;
    if (before)
        before->grSetDartNext(dart->grHaveDartNext());
    else
        m_firstInternalDart = dart->grHaveDartNext();
    dart->grSetDartNext(nullptr);
}

CDbInternalDart* CDbGroupObject::grHaveDartNext(const CDbInternalDart* dart) const
{
    VYN_REQUIRE(dart != nullptr);
    return dart->grHaveDartNext();
}

CDbInternalDart* CDbGroupObject::grHaveLastDart() const
{
    CDbInternalDart* last = m_firstInternalDart;
    while (last && last->grHaveDartNext())
        last = last->grHaveDartNext();
    return last;
}

short CDbGroupObject::grDartNumber() const
{
    short count = 0;
    for (const CDbInternalDart* dart = m_firstInternalDart; dart; dart = dart->grHaveDartNext())
        ++count;
    return count;
}

void CDbGroupObject::removeInternalDarts(bool selected)
{
    for (CDbInternalDart* dart = m_firstInternalDart; dart;) {
        CDbInternalDart* following = dart->grHaveDartNext();
        if (dart->getSelection() == selected) {
            grRemoveDart(dart);
            CDbInternalDart::destroyInternalDart(&dart);
        }
        dart = following;
    }
}

// ---- questions ----

bool CDbGroupObject::grInClamp(const CDbPointVYN* point) const
{
    CDbInternalDart* dart = nullptr;
    short part = 0;
    short index = 0;
    return grInClamp(point, &dart, &part, &index);
}

bool CDbGroupObject::grInClamp(const CDbPointVYN* point, CDbInternalDart** dart, short* part, short* index) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr && part != nullptr && index != nullptr);
    *dart = nullptr;
    *part = 0;
    *index = 0;
    for (CDbInternalDart* current = m_firstInternalDart; current; current = current->grHaveDartNext()) {
        if (current->isInThisDart(point, part, index)) {
            *dart = current;
            return true;
        }
    }
    return false;
}

bool CDbGroupObject::grInDartInternalLink(const LineObject* line) const
{
    VYN_REQUIRE(line != nullptr);
    return (line->getV1() && grInClamp(line->getV1())) || (line->getV2() && grInClamp(line->getV2()));
}

bool CDbGroupObject::validateLinesForInternalDart(const QListEx<LineObject*>& lines) const
{
    if (!m_firstInternalDart)
        return false;
    for (const LineObject* line : lines) {
        if (line && grInDartInternalLink(line))
            return true;
    }
    return false;
}

bool CDbGroupObject::whatIsPunchInDart(const CDbPointVYN* point, CDbInternalDart** dart, short* part,
                                       short* index) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr && part != nullptr && index != nullptr);
    *dart = nullptr;
    *part = 0;
    *index = 0;
    for (CDbInternalDart* current = m_firstInternalDart; current; current = current->grHaveDartNext()) {
        if (current->clampIsPunchedIn(point, part, index)) {
            *dart = current;
            return true;
        }
    }
    return false;
}

// ---- punches ----

void CDbGroupObject::withPunchSet(CDbInternalDart* dart, short part, short index, bool with)
{
    VYN_REQUIRE(dart != nullptr);
    if (dart->getWithPunches(part, index) == with)
        return;
    if (with) {
        CDbInternalDart::addPunch(this, dart, part, index);
        return;
    }
    CDbPointVYN* punch = dart->dartGetVector(part, index);
    CDbImage* image = nullptr;
    short corner = 0;
    if (isInALine(punch) || grInImage(punch, &image, &corner)) {
        // Another object still draws from the point: it stays, as a plain point.
        punch->setAttribute(PointFeature::AttributePlain);
        dart->vectorSet(part, index, nullptr);
        return;
    }
    CDbInternalDart::removePunch(this, dart, part, index);
}

// ---- pleats ----

namespace {

// Adds the line a-b to the piece unless one already joins them.
void addLineUnlessPresent(CDbGroupObject* piece, CDbPointVYN* a, CDbPointVYN* b)
{
    LineObject* line = nullptr;
    if (a == b || piece->isGroupLine(a, b, &line))
        return;
    line = LineObject::newLine();
    line->setV1AndV2(a, b);
    piece->addLine(line);
}

void removeLineIfPresent(CDbGroupObject* piece, CDbPointVYN* a, CDbPointVYN* b)
{
    LineObject* line = nullptr;
    if (a && b && piece->isGroupLine(a, b, &line))
        piece->removeAndDestroyLine(&line);
}

// The pleat point of this piece standing for the master's, found by id.
CDbPointVYN* counterpartOfMasterPoint(const CDbGroupObject* piece, const CDbPointVYN* masterPoint)
{
    VYN_REQUIRE(masterPoint != nullptr);
    CDbPointVYN* found = nullptr;
    const bool present = SeekingObjectVYN::objectAccordingID(piece, masterPoint->Num_ID(), &found, false);
    VYN_REQUIRE(present && found != nullptr);
    return found;
}

} // namespace

void CDbGroupObject::setLengthFold(CDbInternalDart* dart, short leg, double length)
{
    setLengthCloneFold(dart, nullptr, leg, length);
}

void CDbGroupObject::setLengthCloneFold(CDbInternalDart* dart, const CDbInternalDart* master, short leg,
                                        double length)
{
    VYN_REQUIRE(dart != nullptr);
    const short part = legPart(leg);
    const bool hadPleat = dart->foldPinched(leg);
    if (std::abs(length) <= kPleatLengthTolerance)
        length = 0.0;
    const bool wantsPleat = length > 0.0;
    CDbPointVYN* pivot = dart->dartGetVector(part, CDbInternalDart::kPivot);
    CDbPointVYN* close = dart->dartGetVector(1, CDbInternalDart::kClose);
    CDbPointVYN* other = dart->dartGetVector(1, CDbInternalDart::kOther);
    if (wantsPleat != hadPleat)
        VYN_REQUIRE(pivot != nullptr && close != nullptr && other != nullptr);

    // A clone's pleat points must all be found before anything is stored.
    CDbPointVYN* pleatClose = nullptr;
    CDbPointVYN* pleatOther = nullptr;
    if (wantsPleat && !hadPleat && master) {
        pleatClose = counterpartOfMasterPoint(this, master->dartGetVector(part, CDbInternalDart::kPleatClose));
        pleatOther = counterpartOfMasterPoint(this, master->dartGetVector(part, CDbInternalDart::kPleatOther));
    }

    dart->setFoldLength(leg, length);
    if (wantsPleat == hadPleat)
        return;

    if (!wantsPleat) {
        const short pleatSlots[] = {CDbInternalDart::kPleatClose, CDbInternalDart::kPleatOther};
        CDbPointVYN* ends[] = {close, other};
        for (int i = 0; i < 2; ++i) {
            CDbPointVYN* pleatPoint = dart->dartGetVector(part, pleatSlots[i]);
            if (pleatPoint) {
                removeLineIfPresent(this, pivot, pleatPoint);
                removeLineIfPresent(this, pleatPoint, ends[i]);
                CDbImage* image = nullptr;
                short corner = 0;
                if (!isInALine(pleatPoint) && !grInImage(pleatPoint, &image, &corner)) {
                    if (isGroupVector(pleatPoint))
                        groupRemoveVector(pleatPoint);
                    CDbPointVYN::destroyVectorObject(&pleatPoint);
                }
            }
            dart->vectorSet(part, pleatSlots[i], nullptr);
        }
        addLineUnlessPresent(this, pivot, close);
        addLineUnlessPresent(this, pivot, other);
        return;
    }

    if (master) {
        pleatClose->setType(PointFeature::TypeCorner);
        pleatOther->setType(PointFeature::TypeCorner);
    } else {
        pleatClose = CDbPointVYN::create();
        pleatClose->setType(PointFeature::TypeCorner);
        groupAddVector(pleatClose);
        pleatOther = CDbPointVYN::create();
        pleatOther->setType(PointFeature::TypeCorner);
        groupAddVector(pleatOther);
    }
    dart->vectorSet(part, CDbInternalDart::kPleatClose, pleatClose);
    dart->vectorSet(part, CDbInternalDart::kPleatOther, pleatOther);

    // Both pleat points stand back from the widest place towards the pivot.
    CDbPointVYN* centre = CDbPointVYN::newTemporaryVector();
    dart->getVCenter(centre);
    GeoPoint2D position;
    PointGeometry::vectorManagementUnitDist(close, length, pivot, centre, &position);
    pleatClose->setXY(position.x(), position.y());
    PointGeometry::vectorManagementUnitDist(other, length, pivot, centre, &position);
    pleatOther->setXY(position.x(), position.y());
    CDbPointVYN::destroyVectorObject(&centre);

    if (master)
        return; // the clone takes its lines from the master
    addLineUnlessPresent(this, pivot, pleatClose);
    addLineUnlessPresent(this, pleatClose, close);
    addLineUnlessPresent(this, pivot, pleatOther);
    addLineUnlessPresent(this, pleatOther, other);
    removeLineIfPresent(this, pivot, close);
    removeLineIfPresent(this, pivot, other);
}

} // namespace VynSystem
