// CDbViewManager: the offsets of one piece in each of its views (a piece holds at most
// one manager).
#pragma once

#include "geometry/Point2D.h"
#include "model/VynConjoinGlobal.h"

#include <QList>

namespace VynSystem {

class VYNCONJOIN_EXPORT CDbViewManager {
public:
    static constexpr short nb_vues = 2;

    CDbViewManager();
    CDbViewManager(const CDbViewManager& other) = default;
    CDbViewManager& operator=(const CDbViewManager& other) = default;
    ~CDbViewManager() = default;

    // Views 0 and 1 only; another index is refused.
    GeoPoint2D viewVector(short view) const;
    GeoPoint2D displacement(short from, short to) const;
    // Adds delta to the view's offset.
    void setDisplacement(short view, GeoPoint2D delta);

private:
    QList<GeoPoint2D> m_offsets;
};

} // namespace VynSystem
