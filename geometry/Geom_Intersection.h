// Intersection of two segments given by their end points, with the kinds of
// answer that every segment intersection of the kernel reports.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

// What two segments (or their supporting lines) have in common.
enum TypeIntersection {
    eNoIntersection = 0,
    eOnePoint = 1,
    // The segments lie on one line and overlap (or, for lines, coincide).
    eCoincident = 2,
    // Distinct parallel lines: only the non-strict core answers it.
    eParallel = 3
};

// Strict test of AB against CD; point (never null once the axis ranges
// overlap) receives the common point of a one-point answer.
VYNGEO_EXPORT TypeIntersection intersectionSegment(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                                   const GeoPoint2D& D, GeoPoint2D* point);

// AB against CD with the parameters s on AB and t on CD of the meeting point P,
// or of both ends P and Q of a collinear overlap.
VYNGEO_EXPORT TypeIntersection intersectionsSegment(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                                    const GeoPoint2D& D, GeoPoint2D* P, GeoPoint2D* Q, double* sP,
                                                    double* sQ, double* tP, double* tQ);

// The core of both: strict (end values exact, parameters untouched) or not
// (parameters always written, parallel lines told apart).
TypeIntersection Intersection_Segment_Help(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                           const GeoPoint2D& D, bool strict, GeoPoint2D* point, double* s, double* t);

} // namespace VynSystem
