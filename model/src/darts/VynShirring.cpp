// Shirrings as data: the ring points they gather, lookups, copies.
#include "model/VynShirring.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"

namespace VynSystem {

namespace {
const VynShirring* requireSource(const VynShirring* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}
} // namespace

VynShirring::VynShirring() = default;

VynShirring::VynShirring(VynShirring* source, GabaritObject* sourceOutline, GabaritObject* outline, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode), m_selected(source->m_selected)
{
    VYN_REQUIRE(sourceOutline != nullptr && outline != nullptr);
    for (const CDbPointVYN* point : source->m_points)
        m_points.append(sourceOutline->vectorEquivalent(outline, point, mode == kNewId));
    outline->SHR_gabAddShirringEnd(this);
}

VynShirring::~VynShirring() = default;

void VynShirring::destroyShirring(VynShirring* shirring)
{
    VYN_REQUIRE(shirring != nullptr && shirring->m_nextShirring == nullptr);
    delete shirring;
}

void VynShirring::addPoint(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    m_points.append(point);
}

bool VynShirring::SHR_isInThisShirring(const CDbPointVYN* point, short* index) const
{
    VYN_REQUIRE(point != nullptr);
    const int position = m_points.indexOf(const_cast<CDbPointVYN*>(point));
    if (position < 0)
        return false;
    if (index)
        *index = static_cast<short>(position + 1);
    return true;
}

void VynShirring::SHR_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr);
    for (CDbPointVYN*& point : m_points) {
        if (point == oldPoint)
            point = newPoint;
    }
}

} // namespace VynSystem

namespace VynSystem {

bool VynShirring::refersToInternalPoint(const CDbPointVYN* point) const
{
    return point && SHR_isInThisShirring(point, nullptr);
}

void VynShirring::replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (oldPoint)
        SHR_replaceVector(oldPoint, newPoint);
}

} // namespace VynSystem
