// The turning direction of an outline's contour ring, as the notch normals and the
// outline geometry read it.
#pragma once

namespace VynSystem {

// With InsideOnLeft (the signed area is not negative: counter-clockwise) the inside
// lies to the left of the direction of travel along the ring, with InsideOnRight
// (clockwise) to the right.
enum ClockwiseGabarit : short { InsideOnRight = 0, InsideOnLeft = 1 };

} // namespace VynSystem
