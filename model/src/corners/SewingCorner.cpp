// Seam corners as data: seams on either side, points, type and flags, copies.
#include "model/SewingCorner.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/SeekingObjectVYN.h"
#include "model/Sewing.h"

namespace VynSystem {

namespace {

const SewingCorner* requireSource(const SewingCorner* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

// The seam of `outline` at the place `seam` has in `sourceOutline`'s chain.
Sewing* seamAtSamePlace(const GabaritObject* sourceOutline, const GabaritObject* outline, const Sewing* seam)
{
    if (!seam)
        return nullptr;
    Sewing* target = outline->getFirstSewing();
    for (const Sewing* current = sourceOutline->getFirstSewing(); current && target;
         current = current->getNextSewing(), target = target->getNextSewing()) {
        if (current == seam)
            return target;
    }
    return nullptr;
}

} // namespace

SewingCorner::SewingCorner() = default;

SewingCorner::SewingCorner(GabaritObject* sourceOutline, GabaritObject* outline, SewingCorner* source, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode),
      m_type(source->m_type),
      m_userCorner(source->m_userCorner),
      m_selected(source->m_selected)
{
    VYN_REQUIRE(sourceOutline != nullptr && outline != nullptr);
    m_finishing = seamAtSamePlace(sourceOutline, outline, source->m_finishing);
    m_starting = seamAtSamePlace(sourceOutline, outline, source->m_starting);
    const bool byIndex = mode == kNewId;
    if (source->m_border)
        m_border = sourceOutline->vectorEquivalent(outline, source->m_border, byIndex);
    if (source->m_internal)
        m_internal = sourceOutline->vectorEquivalent(outline, source->m_internal, byIndex);
}

SewingCorner::~SewingCorner() = default;

Sewing* SewingCorner::getSewing(short side) const
{
    VYN_REQUIRE(side == Side1 || side == Side2);
    return side == Side1 ? m_finishing : m_starting;
}

void SewingCorner::setSewing(short side, Sewing* seam)
{
    VYN_REQUIRE(side == Side1 || side == Side2);
    (side == Side1 ? m_finishing : m_starting) = seam;
}

void SewingCorner::cancelBorderVector()
{
    if (!m_userCorner)
        adjustBorderVector(nullptr);
}

CDbPointVYN* SewingCorner::getVector(short position) const
{
    const auto where = static_cast<ePositionSewing>(position);
    if (m_finishing)
        return m_finishing->getVector(where, Side2);
    if (m_starting)
        return m_starting->getVector(where, Side1);
    return position == PositionBorder ? m_border : m_internal;
}

bool SewingCorner::isEndOfCoteSewing(eCoteSewing end) const
{
    if (end == Side1)
        return m_starting && !m_finishing;
    return m_finishing && !m_starting;
}

SewingCorner* SewingCorner::havingCornerEquivalentAccordingSewingID(const GabaritObject* searched,
                                                                    const GabaritObject* own) const
{
    VYN_REQUIRE(searched && own);
    Sewing* finishing = nullptr;
    Sewing* starting = nullptr;
    if (m_finishing)
        SeekingObjectVYN::objectAccordingID(searched, m_finishing->Num_ID(), &finishing);
    if (m_starting)
        SeekingObjectVYN::objectAccordingID(searched, m_starting->Num_ID(), &starting);
    // The corner at the far end of the seam that finishes here, else at the near end of
    // the one that starts here.
    for (SewingCorner* corner = searched->getFirstSewingCorner(); corner; corner = corner->getNextSewingCorner()) {
        if (finishing && corner->m_finishing == finishing)
            return corner;
    }
    for (SewingCorner* corner = searched->getFirstSewingCorner(); corner; corner = corner->getNextSewingCorner()) {
        if (starting && corner->m_starting == starting)
            return corner;
    }
    return nullptr;
}

void SewingCorner::copyID(SewingCorner* other)
{
    VYN_REQUIRE(other != nullptr);
    VYN_THROW(UnsupportedFeature, QStringLiteral("Seam corner ids are carried over by the clone model"));
}

} // namespace VynSystem
