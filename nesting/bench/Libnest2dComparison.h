// The same strip nested by an outside nesting library, for comparison only:
// built when the library is found, linked by nothing of the suite.
#pragma once

#include "nesting/bench/LayoutCheck.h"

namespace VynSystem {
namespace VynNester {

struct ComparisonLayout {
    QList<PlacedOutline> placed;
    QList<double> frameLengths; // one per bin used; the strip length is the largest placed x
    int unplaced = 0;
};

// Outlines in thousandths, a box width high and long enough for all pieces
// side by side; turns of 0 only, or of 0 and 180 degrees.
ComparisonLayout nestWithLibnest2d(const QListEx<SimpleInPiece>& pieces, double width, bool halfTurns);

} // namespace VynNester
} // namespace VynSystem
