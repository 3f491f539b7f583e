// A segment of a piece named by its piece, outline, the line or curve it lies
// on and its two bounding points, with the functions that read, write and
// enumerate such records along an outline's contour. All pointers are borrowed.
#pragma once

#include "core/QListEx.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class CurveObject;
class GabaritObject;
class LineObject;

class VYNCONJOIN_EXPORT VynSegment {
public:
    VynSegment() = default;
    VynSegment(CDbGroupObject* piece, GabaritObject* outline, LineObject* line, CurveObject* curve,
               CDbPointVYN* firstPoint, CDbPointVYN* secondPoint);
    VynSegment(const VynSegment&) = default;
    VynSegment& operator=(const VynSegment&) = default;
    ~VynSegment() = default;

    CDbGroupObject* piece = nullptr;
    GabaritObject* outline = nullptr;
    // The internal line the segment lies on, or null.
    LineObject* line = nullptr;
    // The curve the segment lies on, or null for a straight segment.
    CurveObject* curve = nullptr;
    CDbPointVYN* firstPoint = nullptr;
    CDbPointVYN* secondPoint = nullptr;
};

// Copies the six members out, in member order.
VYNCONJOIN_EXPORT void getSegmentSEG(VynSegment const* segment, CDbGroupObject** piece, GabaritObject** outline,
                                     LineObject** line, CurveObject** curve, CDbPointVYN** firstPoint,
                                     CDbPointVYN** secondPoint);
// Sets the six members, in member order.
VYNCONJOIN_EXPORT void setSegmentSEG(VynSegment* segment, CDbGroupObject* piece, GabaritObject* outline,
                                     LineObject* line, CurveObject* curve, CDbPointVYN* firstPoint,
                                     CDbPointVYN* secondPoint);
// The contour segments of the outline from `from` forward to `to`, as new
// records the caller owns and deletes. With a null end the whole contour is
// enumerated once from its first contour point; with from equal to to, once
// from from.
VYNCONJOIN_EXPORT QListEx<VynSegment*> getSegmentContourSEG(CDbGroupObject* piece, GabaritObject* outline,
                                                            CDbPointVYN* from, CDbPointVYN* to);

} // namespace VynSystem
