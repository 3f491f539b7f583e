// Segment records and their enumeration along a contour. The contour is a ring of
// points in which the intermediate points of curves lie; a segment runs from one
// point that is not a curve point to the next, and carries the curve between them.
#include "model/Segment.h"

#include "core/VynErrors.h"
#include "model/CDbGeoObjetVYN.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"

#include <memory>
#include <vector>

namespace VynSystem {

namespace {

// Counts are 16-bit: no ring holds more points, so a walk that takes more steps
// than this never closes.
constexpr int kMaxContourSteps = 32767;

// The contour point reached from the outline's first one by stepping forward;
// refused when the walk comes back round without meeting it.
void requireOnContour(CDbPointVYN* first, CDbPointVYN* point)
{
    CDbPointVYN* current = first;
    for (int steps = 0; current != point; ++steps) {
        current = current->gabaritNeighborContourVector(true);
        VYN_REQUIRE(current != first && steps < kMaxContourSteps);
    }
}

// The curve of the outline that joins p to q along the contour, or null when the
// outline holds none. Two curves may join the same pair (a contour of two points):
// the one that starts at p runs forward.
CurveObject* curveBetween(GabaritObject* outline, CDbPointVYN* p, CDbPointVYN* q)
{
    CurveObject* first = nullptr;
    if (!outline->isInGabaritCurveEnd(p, q, &first) || first == nullptr)
        return nullptr;
    CurveObject* second = nullptr;
    if (first->isInOtherCurveEnd(outline, p, q, &second) && second != nullptr)
        return first->endPoint(CDbGeoObjetVYN::begin) == p ? first : second;
    return first;
}

template <class T>
void copyOut(T** out, T* value)
{
    if (out)
        *out = value;
}

} // namespace

VynSegment::VynSegment(CDbGroupObject* piece, GabaritObject* outline, LineObject* line, CurveObject* curve,
                       CDbPointVYN* firstPoint, CDbPointVYN* secondPoint)
    : piece(piece), outline(outline), line(line), curve(curve), firstPoint(firstPoint), secondPoint(secondPoint)
{
}

void getSegmentSEG(VynSegment const* segment, CDbGroupObject** piece, GabaritObject** outline, LineObject** line,
                   CurveObject** curve, CDbPointVYN** firstPoint, CDbPointVYN** secondPoint)
{
    VYN_REQUIRE(segment != nullptr);
    // A caller that wants only some members passes null for the others.
    copyOut(piece, segment->piece);
    copyOut(outline, segment->outline);
    copyOut(line, segment->line);
    copyOut(curve, segment->curve);
    copyOut(firstPoint, segment->firstPoint);
    copyOut(secondPoint, segment->secondPoint);
}

void setSegmentSEG(VynSegment* segment, CDbGroupObject* piece, GabaritObject* outline, LineObject* line,
                   CurveObject* curve, CDbPointVYN* firstPoint, CDbPointVYN* secondPoint)
{
    VYN_REQUIRE(segment != nullptr);
    *segment = VynSegment(piece, outline, line, curve, firstPoint, secondPoint);
}

QListEx<VynSegment*> getSegmentContourSEG(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* from,
                                          CDbPointVYN* to)
{
    VYN_REQUIRE(piece != nullptr);
    VYN_REQUIRE(outline != nullptr);
    // The head is read directly: the outline's contour cursor is not ours to move.
    CDbPointVYN* const first = outline->gabaritContourVectors();
    VYN_REQUIRE(first != nullptr);
    if (from == nullptr || to == nullptr)
        from = to = first;
    requireOnContour(first, from);

    // Records stay owned here until the walk has reached `to`: a walk that fails
    // (an end off the contour, a broken ring) frees what it built.
    std::vector<std::unique_ptr<VynSegment>> segments;
    CDbPointVYN* p = from;
    for (;;) {
        CDbPointVYN* const q = p->gabaritContourVectorNeighborPoint(true);
        CurveObject* const curve = q != p->gabaritNeighborContourVector(true) ? curveBetween(outline, p, q) : nullptr;
        segments.push_back(std::make_unique<VynSegment>(piece, outline, nullptr, curve, p, q));
        if (q == to)
            break;
        // Back at the start without meeting `to`: it is not a point a segment can end on.
        VYN_REQUIRE(q != from && segments.size() < static_cast<size_t>(kMaxContourSteps));
        p = q;
    }

    QListEx<VynSegment*> result;
    result.reserve(static_cast<int>(segments.size()));
    for (std::unique_ptr<VynSegment>& segment : segments)
        result.append(segment.release());
    return result;
}

} // namespace VynSystem
