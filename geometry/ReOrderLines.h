// Chaining of loose line pieces: CReOrderLines::exec puts pieces given in any order
// and direction end to end, reversing pieces and whole chains where needed.
// Only the two open ends of each chain are ever compared.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <QtGlobal>

#include <list>
#include <vector>

namespace VynSystem {

// One piece to chain. The tag is the caller's (usually a pointer to its own line
// object): it travels with the piece and is never read.
class VYNGEO_EXPORT CLineToReOrder {
public:
    CLineToReOrder() = default;
    CLineToReOrder(const GeoPoint2D& start, const GeoPoint2D& end, quintptr tag = 0);

    // Swaps start and end, ids included; the tag stays.
    void reverse();

    GeoPoint2D start;
    GeoPoint2D end;
    quintptr tag = 0;
};

class VYNGEO_EXPORT CReOrderLines {
public:
    using Chain = std::list<CLineToReOrder>;

    // The chains in travel order. A piece reversed to fit a chain while it is placed
    // is reversed in `pieces` as well; chains reversed while merging are not.
    static std::vector<Chain> exec(std::vector<CLineToReOrder>& pieces);
};

} // namespace VynSystem
