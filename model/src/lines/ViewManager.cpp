// The per-view offsets of a piece.
#include "model/ViewManager.h"

#include "core/VynErrors.h"

namespace VynSystem {

CDbViewManager::CDbViewManager()
{
    for (short view = 0; view < nb_vues; ++view)
        m_offsets.append(GeoPoint2D());
}

GeoPoint2D CDbViewManager::viewVector(short view) const
{
    // An index outside the list would read past it: refuse it instead.
    VYN_REQUIRE(view >= 0 && view < m_offsets.size());
    return m_offsets.at(view);
}

GeoPoint2D CDbViewManager::displacement(short from, short to) const
{
    return viewVector(to) - viewVector(from);
}

void CDbViewManager::setDisplacement(short view, GeoPoint2D delta)
{
    VYN_REQUIRE(view >= 0 && view < m_offsets.size());
    m_offsets[view] += delta;
}

} // namespace VynSystem
