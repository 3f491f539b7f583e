// Bottom-left placement search. Candidates: the inner-fit rectangle's first
// corner, crossings of its sides with no-fit polygon edges, no-fit polygon
// vertices, and crossings of edges of overlapping no-fit polygons. Every stage
// accepts only a candidate strictly before the best so far, so on a tie the
// first one found keeps the place; whole polygons and edges whose minimum
// corner does not come before the best are skipped.
#include "nesting/nester/NfpPlacementSearch.h"

#include "nesting/nester/VynNesterEngine.h"

#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

// Candidates may lie this far (thousandths of the caller's unit) outside the
// inner-fit rectangle, to absorb the truncation of crossings.
constexpr qint64 kCandidateTolerance = 2;
// The side lines are held as segments; only the line through them matters.
constexpr qint64 kSideLineLength = 100;
constexpr double kUnitsPerLength = 1000.0;

qint64 toUnits(float value) { return qint64(std::trunc(double(value) * kUnitsPerLength)); }

enum Side { LeftSide = 0, BottomSide = 1, TopSide = 2, RightSide = 3 };

class PlacementSearch {
public:
    PlacementSearch(NfpAbstractPolyAlgo<qint64>& algorithm, qint64 lengthLimit, qint64 width,
                    QList<NfpNesterSimpleInPoly>& placed, NfpNesterSimpleInPoly& moving)
        : m_algorithm(algorithm), m_lengthLimit(lengthLimit), m_width(width), m_placed(placed), m_moving(moving)
    {
    }

    bool run(NfpPoint& t);

private:
    bool buildInnerFitRect();
    void buildNoFitPolygons();
    bool firstCornerIsFree();
    bool searchSide(Side side, NfpPoint& out);
    void searchVertices();
    void searchEdgeCrossings();

    bool inFitRect(const NfpPoint& p) const;
    bool boxMeetsFitRect(const NfpSegment& box) const;
    bool beatsBest(const NfpPoint& p) const { return !m_hasBest || isBefore(p, m_best); }
    void takeBest(const NfpPoint& p)
    {
        m_best = p;
        m_hasBest = true;
    }

    NfpAbstractPolyAlgo<qint64>& m_algorithm;
    const qint64 m_lengthLimit;
    const qint64 m_width;
    QList<NfpNesterSimpleInPoly>& m_placed;
    NfpNesterSimpleInPoly& m_moving;

    NfpPoint m_reference;
    qint64 m_marginLeft = 0;
    qint64 m_marginBottom = 0;
    qint64 m_xLo = 0, m_yLo = 0, m_xHi = -1, m_yHi = 0;
    bool m_unlimited = true;
    NfpNoFitPolyList m_noFitPolygons;
    NfpPoint m_best;
    bool m_hasBest = false;
};

bool PlacementSearch::run(NfpPoint& t)
{
    t = NfpPoint();
    if (!buildInnerFitRect())
        return false;
    buildNoFitPolygons();
    if (firstCornerIsFree()) {
        t = NfpPoint(m_marginLeft, m_marginBottom);
        return true;
    }
    buildOverlapGraph(m_noFitPolygons);
    NfpPoint found;
    // Nothing comes before a free point on the left side.
    if (searchSide(LeftSide, found)) {
        t = NfpPoint(m_marginLeft, found.y - m_reference.y);
        return true;
    }
    searchSide(BottomSide, found);
    searchSide(TopSide, found);
    if (!m_unlimited)
        searchSide(RightSide, found);
    searchVertices();
    searchEdgeCrossings();
    if (!m_hasBest)
        return false;
    t = m_best - m_reference;
    return true;
}

bool PlacementSearch::buildInnerFitRect()
{
    const QVector4D margins = VynNesterEngine::instance()->textBoundOffset(m_moving.index);
    m_marginLeft = toUnits(margins.x());
    const qint64 marginTop = toUnits(margins.y());
    m_marginBottom = toUnits(margins.w());
    const NfpSegment box = m_moving.boundingBox();
    m_reference = m_moving.referencePoint();
    m_xLo = m_reference.x + m_marginLeft;
    m_yLo = m_reference.y + m_marginBottom;
    m_yHi = m_reference.y + m_width - box.p2.y - marginTop;
    m_unlimited = m_lengthLimit <= 0;
    if (m_unlimited) {
        m_xHi = -1;
        return true;
    }
    m_xHi = m_reference.x + m_lengthLimit - box.p2.x;
    // A left margin can leave no room under the limit even when xHi is positive.
    return m_xHi > 0 && m_xLo <= m_xHi;
}

void PlacementSearch::buildNoFitPolygons()
{
    m_noFitPolygons.reserve(size_t(m_placed.size()));
    for (NfpNesterSimpleInPoly& stationary : m_placed) {
        NfpNesterSimpleNoFitPoly noFit;
        m_algorithm.noFitPolygon(stationary, m_moving, noFit);
        const NfpSegment box = noFit.boundingBox();
        if (box.p2.x >= m_xLo && box.p2.y >= m_yLo && box.p1.y <= m_yHi && (m_unlimited || box.p1.x <= m_xHi))
            m_noFitPolygons.push_back(std::move(noFit));
    }
}

bool PlacementSearch::firstCornerIsFree()
{
    const NfpPoint corner(m_xLo, m_yLo);
    for (NfpNesterSimpleNoFitPoly& noFit : m_noFitPolygons) {
        if (m_algorithm.containsPoint(corner, noFit, false))
            return false;
    }
    return true;
}

bool PlacementSearch::inFitRect(const NfpPoint& p) const
{
    return p.y >= m_yLo - kCandidateTolerance && p.y <= m_yHi + kCandidateTolerance
           && p.x >= m_xLo - kCandidateTolerance && (m_xHi <= 0 || p.x <= m_xHi + kCandidateTolerance);
}

bool PlacementSearch::boxMeetsFitRect(const NfpSegment& box) const
{
    return box.p2.y >= m_yLo - kCandidateTolerance && box.p1.y <= m_yHi + kCandidateTolerance
           && box.p2.x >= m_xLo - kCandidateTolerance && (m_xHi <= 0 || box.p1.x <= m_xHi + kCandidateTolerance);
}

bool PlacementSearch::searchSide(Side side, NfpPoint& out)
{
    if (side == RightSide && m_xHi <= 0)
        return false;
    const bool vertical = side == LeftSide || side == RightSide;
    const qint64 level = side == LeftSide ? m_xLo : side == RightSide ? m_xHi : side == BottomSide ? m_yLo : m_yHi;
    const NfpSegment line = vertical ? NfpSegment(NfpPoint(level, 0), NfpPoint(level, kSideLineLength))
                                     : NfpSegment(NfpPoint(0, level), NfpPoint(kSideLineLength, level));
    const auto lineCrosses = [&](const NfpSegment& box) {
        return vertical ? box.p1.x <= level && level <= box.p2.x : box.p1.y <= level && level <= box.p2.y;
    };
    bool found = false;
    for (NfpNesterSimpleNoFitPoly& noFit : m_noFitPolygons) {
        const NfpSegment box = noFit.boundingBox();
        if (!lineCrosses(box) || !beatsBest(box.p1) || noFit.vertices().empty())
            continue;
        const std::vector<NfpSegment>& edges = noFit.edges();
        const std::vector<NfpSegment>& edgeBoxes = noFit.edgeBoxes();
        for (size_t i = 0; i < edges.size(); ++i) {
            const NfpSegment& edgeBounds = edgeBoxes[i];
            if (!boxMeetsFitRect(edgeBounds) || !lineCrosses(edgeBounds) || !beatsBest(edgeBounds.p1))
                continue;
            NfpPoint p;
            if (!edgeLineIntersection(edges[i], line, p, true, kCandidateTolerance))
                continue;
            if (!inFitRect(p) || !beatsBest(p) || isCovered(m_algorithm, p, noFit, m_noFitPolygons))
                continue;
            takeBest(p);
            out = p;
            found = true;
        }
    }
    return found;
}

void PlacementSearch::searchVertices()
{
    for (NfpNesterSimpleNoFitPoly& noFit : m_noFitPolygons) {
        for (const NfpPoint& vertex : noFit.vertices()) {
            if (inFitRect(vertex) && beatsBest(vertex) && !isCovered(m_algorithm, vertex, noFit, m_noFitPolygons))
                takeBest(vertex);
        }
    }
}

void PlacementSearch::searchEdgeCrossings()
{
    for (NfpNesterSimpleNoFitPoly& noFit : m_noFitPolygons) {
        if (!beatsBest(noFit.boundingBox().p1))
            continue;
        const std::vector<NfpSegment>& edges = noFit.edges();
        const std::vector<NfpSegment>& edgeBoxes = noFit.edgeBoxes();
        for (size_t k = 0; k < edges.size(); ++k) {
            const NfpSegment& edgeBounds = edgeBoxes[k];
            if (!beatsBest(edgeBounds.p1) || !boxMeetsFitRect(edgeBounds))
                continue;
            for (int j : noFit.overlaps) {
                NfpNesterSimpleNoFitPoly& other = m_noFitPolygons[size_t(j)];
                const NfpSegment otherBox = other.boundingBox();
                if (!beatsBest(otherBox.p1) || !boxesIntersect(otherBox, edgeBounds))
                    continue;
                const std::vector<NfpSegment>& otherEdges = other.edges();
                const std::vector<NfpSegment>& otherEdgeBoxes = other.edgeBoxes();
                for (size_t m = 0; m < otherEdges.size(); ++m) {
                    if (!beatsBest(otherEdgeBoxes[m].p1) || !boxesIntersect(edgeBounds, otherEdgeBoxes[m]))
                        continue;
                    NfpPoint p;
                    if (!edgeIntersection(edges[k], otherEdges[m], p, true, kCandidateTolerance))
                        continue;
                    if (inFitRect(p) && beatsBest(p)
                        && !isCovered(m_algorithm, p, other, m_noFitPolygons, false, &noFit))
                        takeBest(p);
                }
            }
        }
    }
}

} // namespace

void buildOverlapGraph(NfpNoFitPolyList& list)
{
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        const NfpSegment a = list[size_t(i)].boundingBox();
        for (int j = i + 1; j < n; ++j) {
            if (boxesIntersect(a, list[size_t(j)].boundingBox())) {
                list[size_t(i)].overlaps.append(j);
                list[size_t(j)].overlaps.append(i);
            }
        }
    }
}

bool isCovered(NfpAbstractPolyAlgo<qint64>& algorithm, const NfpPoint& point, const NfpNesterSimpleNoFitPoly& polygon,
               NfpNoFitPolyList& list, bool inclusive, const NfpPolygon* excluded)
{
    for (int k : polygon.overlaps) {
        NfpNesterSimpleNoFitPoly& other = list[size_t(k)];
        if (excluded && other.id() == excluded->id())
            continue;
        if (algorithm.containsPoint(point, other, inclusive))
            return true;
    }
    return false;
}

bool findPlacement(NfpAbstractPolyAlgo<qint64>& algorithm, const qint64& lengthLimit, const qint64& width,
                   QList<NfpNesterSimpleInPoly>& placed, NfpNesterSimpleInPoly& moving, NfpPoint& t)
{
    return PlacementSearch(algorithm, lengthLimit, width, placed, moving).run(t);
}

} // namespace VynNester
} // namespace VynSystem
