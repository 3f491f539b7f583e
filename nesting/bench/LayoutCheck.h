// An independent check of a strip layout with Clipper: every piece placed
// once, every moved outline inside its frame, and no two pieces overlapping by
// more than epsilon times the smaller perimeter.
#pragma once

#include "nesting/nester/SimpleNestData.h"

namespace VynSystem {
namespace VynNester {

struct LayoutReport {
    int frames = 0;
    int placements = 0;
    int missing = 0;    // input pieces absent from the output
    int repeated = 0;   // input pieces placed more than once
    int outside = 0;    // placements with a vertex outside their frame
    int overlaps = 0;   // pairs overlapping beyond the tolerance
    double length = 0;  // sum of the frame lengths
    double density = 0; // piece area over width x length
    bool isValid() const { return frames > 0 && missing == 0 && repeated == 0 && outside == 0 && overlaps == 0; }
};

// Tolerance of the layout check, in the pieces' unit: the nester's 2-unit
// candidate tolerance in thousandths.
constexpr double kLayoutTolerance = 0.002;

// One outline where a nester put it.
struct PlacedOutline {
    qint32 id = 0;
    int frame = 0;
    QListEx<QPointF> outline;
};

double outlineArea(const QListEx<QPointF>& outline);
// The nester's output: every input outline moved so that its box's minimum
// corner lies on the output position.
LayoutReport checkLayout(const QListEx<SimpleInPiece>& pieces, const SimpleOutput& output, double width,
                         double tolerance = kLayoutTolerance);
// Outlines as placed (possibly turned) on frames of the given lengths.
LayoutReport checkPlacedOutlines(const QListEx<SimpleInPiece>& pieces, const QList<PlacedOutline>& placed,
                                 const QList<double>& frameLengths, double width, double tolerance = kLayoutTolerance);

} // namespace VynNester
} // namespace VynSystem
