// The geometry of notches: the inward normal of the contour at a point, the notch
// orientation, and the points of V, U, slit and T notches. Free functions, called by
// the outline geometry, the notch commands and the importers.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/Segment2D.h"
#include "model/ClockwiseGabarit.h"
#include "model/VynConjoinGlobal.h"

#include <vector>

namespace VynSystem {

class CDbPointVYN;
class GabaritObject;
class Notch;
class PointFeature;

// Unit normal of p1->p2 towards the inside (inside true) or the outside of the outline.
VYNCONJOIN_EXPORT GeoPoint2D calculateSegmentNormal(bool inside, ClockwiseGabarit cw, const GeoPoint2D& p1,
                                                    const GeoPoint2D& p2);
// calculateSegmentNormal with the outline's own turning direction.
VYNCONJOIN_EXPORT GeoPoint2D normalInsideOutside(bool inside, GabaritObject* outline, const GeoPoint2D& p1,
                                                 const GeoPoint2D& p2);
// Writes into out the normal of the ring segment between two consecutive contour
// points, taken in ring order whichever way they are given.
VYNCONJOIN_EXPORT void normal2InternalExternal(bool inside, ClockwiseGabarit cw, CDbPointVYN* a, CDbPointVYN* b,
                                               CDbPointVYN* out);
// The notch direction at p between its ring neighbours; false when p coincides with both.
VYNCONJOIN_EXPORT bool calculateAverageNormal(bool inside, ClockwiseGabarit cw, const GeoPoint2D& p,
                                              const GeoPoint2D& prev, const GeoPoint2D& next, GeoPoint2D* out);
// Sets the point's notch orientation to its inward average normal, (1, 0) when undefined.
VYNCONJOIN_EXPORT void calculateOrientationNotch(ClockwiseGabarit cw, PointFeature* point, const GeoPoint2D& prev,
                                                 const GeoPoint2D& next);
// calculateOrientationNotch for a contour point between its ring neighbours.
VYNCONJOIN_EXPORT void giveOrientationNotch(GabaritObject* outline, CDbPointVYN* point);
// Orients the simple, double and V notches of the ring in ring order; the ends and
// capuchin vectors of darts and folds keep theirs, as do fold points met after a
// dart's end or capuchin vector.
VYNCONJOIN_EXPORT void calculateOrientationNotchOnVector(GabaritObject* outline);

// One side of a notch opening: where the line parallel to dir at dist from p, on
// neighbour's side, meets the contour, walking the ring from the segment p-neighbour.
VYNCONJOIN_EXPORT bool getVectorAccordingDistance(const GeoPoint2D& p, const GeoPoint2D& neighbour,
                                                  const GeoPoint2D& dir, const std::vector<GeoSegment2D>& segments,
                                                  double dist, std::vector<GeoPoint2D>* path, GeoPoint2D* out);
// Both sides of an opening of the given width; path collects the vertices passed over.
VYNCONJOIN_EXPORT bool calculateVectorAdjacentNotch(const GeoPoint2D& p, const GeoPoint2D& prev,
                                                    const GeoPoint2D& next, const GeoPoint2D& dir, float width,
                                                    const std::vector<GeoSegment2D>& segments, GeoPoint2D* out1,
                                                    GeoPoint2D* out2, std::vector<GeoPoint2D>* path);

// The opening ends out1, out2 and the tip out3 of a V notch.
VYNCONJOIN_EXPORT bool calculate_V_Notch(const PointFeature& point, const GeoPoint2D& prev, const GeoPoint2D& next,
                                         const Notch& notch, ClockwiseGabarit cw,
                                         const std::vector<GeoSegment2D>& segments, GeoPoint2D* out1,
                                         GeoPoint2D* out2, GeoPoint2D* out3, std::vector<GeoPoint2D>* path);
// The opening ends out1, out2 and the bottom corners out3 (joined to out1) and out4
// (joined to out2) of a U notch.
VYNCONJOIN_EXPORT bool calculate_U_Notch(const PointFeature& point, const GeoPoint2D& prev, const GeoPoint2D& next,
                                         const Notch& notch, ClockwiseGabarit cw,
                                         const std::vector<GeoSegment2D>& segments, GeoPoint2D* out1,
                                         GeoPoint2D* out2, GeoPoint2D* out3, GeoPoint2D* out4,
                                         std::vector<GeoPoint2D>* path);

// Turns the point into a slit (width 0) or a T notch of the given length along dir,
// or along its inward normal when dir is (0, 0).
VYNCONJOIN_EXPORT void calculate_Slit_Or_T_Notch(PointFeature* point, const GeoPoint2D& prev, const GeoPoint2D& next,
                                                 ClockwiseGabarit cw, float length, float width,
                                                 const GeoPoint2D& dir);
VYNCONJOIN_EXPORT void calculate_Slit_Or_T_Notch(PointFeature* point, const GeoPoint2D& prev, const GeoPoint2D& next,
                                                 ClockwiseGabarit cw, float length, float width);

} // namespace VynSystem
