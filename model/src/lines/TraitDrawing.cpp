// Trait drawing: the per-style stroke geometry of TraitInfo, the pen movement helper,
// the arrowheads and arc chains of the arrowed styles, and the walk of a straight or
// curved line that feeds them (DrawObject).
#include "model/TraitDrawing.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/PointGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace VynSystem {

namespace {

using Points = std::vector<GeoPoint2D>;
using Placement = std::function<GeoPoint2D(const CDbPointVYN&)>;

constexpr double kTolerance = 1e-5;
constexpr double kPi = 3.14159265358979323846;
// A quarter of the square root of two: the half-width of the cross bars and triangles.
constexpr double kHeadHalfWidth = 0.353553390593;
constexpr double kBarbLength = 0.5;
constexpr double kSecondLineGap = 0.15;
// Samples of a quadratic piece when it is resampled along its length.
constexpr int kQuadraticSamples = 128;
// A pattern finer than this many periods over one piece (a stored length of 1e-12, say)
// would hang the drawing or exhaust memory: such a piece is drawn plain.
constexpr double kMaxPatternSteps = 1e6;

// Whether a pattern of the given period can be walked over the length; a period of zero
// or less never advances the pen.
bool walkable(double length, double period)
{
    return period > 0.0 && length / period <= kMaxPatternSteps;
}

// The phase of x in periods of length period.
double frac(double x, double period)
{
    return x / period - std::floor(x / period + 1e-5);
}

// The unit vector, or the null point for a (nearly) zero vector; the kernel's normalize
// would invent a direction.
GeoPoint2D unit(const GeoPoint2D& v)
{
    const double length = v.module();
    return length > 1e-12 ? GeoPoint2D(v.x() / length, v.y() / length) : GeoPoint2D();
}

// The clockwise quarter turn of a unit vector, as GeoPoint2D::getPerpendicularVector.
GeoPoint2D perpendicular(const GeoPoint2D& u)
{
    return GeoPoint2D(u.y(), -u.x());
}

bool isNullVector(const GeoPoint2D& v)
{
    return v.x() == 0.0 && v.y() == 0.0;
}

bool samePlace(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return a.distance(b) <= 1e-9;
}

// Appends the points, leaving out one that repeats the last point exactly: a stroke of
// no length is nothing to draw.
void appendMerged(Points& target, const Points& source)
{
    for (const GeoPoint2D& p : source) {
        if (target.empty() || !samePlace(target.back(), p))
            target.push_back(p);
    }
}

void drawPolyline(CDbTraitParams* params, const Points& points)
{
    for (size_t i = 1; i < points.size(); ++i)
        params->drawingSingleLine(points[i - 1], points[i]);
}

bool isWaveStyle(e_Type_Trait type)
{
    return type == line_arrow_wave || type == line_arrow_wave_up;
}

bool isArrowStyle(e_Type_Trait type)
{
    return type >= line_arrow && type <= line_arrow_triangle;
}

// --- arrowheads ---

struct ArrowHead {
    Points polyline;
    Points triangle; // the closed head of style 9, for leaving the line's points out
};

ArrowHead arrowHead(e_Type_Trait type, const GeoPoint2D& tip, const GeoPoint2D& next, bool atStart)
{
    ArrowHead head;
    if (tip == next)
        return head;
    const GeoPoint2D direction = unit(next - tip);
    const GeoPoint2D barb = tip + kBarbLength * direction;
    const GeoPoint2D inner = tip + kHeadHalfWidth * direction;
    switch (type) {
    case line_arrow:
        head.polyline = {tip, barb.rotated(-45.0, tip), tip, barb.rotated(45.0, tip), tip};
        break;
    case line_arrow_line:
        head.polyline = {tip, inner.rotated(-90.0, tip), tip, inner.rotated(90.0, tip), tip,
                         barb.rotated(-45.0, tip), tip, barb.rotated(45.0, tip), tip};
        break;
    case line_arrow_center:
        head.polyline = {tip, inner, inner.rotated(90.0, tip), inner, inner.rotated(-90.0, tip), inner};
        break;
    case line_arrow_triangle: {
        const GeoPoint2D left = tip.rotated(90.0, inner);
        const GeoPoint2D right = tip.rotated(-90.0, inner);
        if (atStart)
            head.polyline = {tip, left, right, tip, left, inner};
        else
            head.polyline = {inner, left, tip, right, inner};
        head.triangle = {tip, left, right};
        break;
    }
    default:
        break;
    }
    return head;
}

// Odd-even rule.
bool insidePolygon(const Points& polygon, const GeoPoint2D& p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const GeoPoint2D& a = polygon[i];
        const GeoPoint2D& b = polygon[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < x)
                inside = !inside;
        }
    }
    return inside;
}

bool coveredByHead(const ArrowHead& head, const GeoPoint2D& p)
{
    if (head.triangle.empty())
        return false;
    for (const GeoPoint2D& vertex : head.polyline) {
        if (vertex == p)
            return true;
    }
    return insidePolygon(head.triangle, p);
}

// The start head, the line's points, the end head; empty with fewer than two points.
Points withArrowHeads(const Points& line, e_Type_Trait type, int arrowSide)
{
    Points result;
    if (line.size() < 2)
        return result;
    ArrowHead startHead;
    ArrowHead endHead;
    if (arrowSide & 1)
        startHead = arrowHead(type, line.front(), line[1], true);
    if (arrowSide & 2)
        endHead = arrowHead(type, line.back(), line[line.size() - 2], false);

    Points body;
    for (const GeoPoint2D& p : line) {
        // The closed triangles take the line's ends: it stops at them.
        if (type == line_arrow_triangle && (coveredByHead(startHead, p) || coveredByHead(endHead, p)))
            continue;
        body.push_back(p);
    }
    appendMerged(result, startHead.polyline);
    appendMerged(result, body);
    appendMerged(result, endHead.polyline);
    return result;
}

// --- resampling ---

double polylineLength(const Points& path)
{
    double total = 0.0;
    for (size_t i = 1; i < path.size(); ++i)
        total += path[i - 1].distance(path[i]);
    return total;
}

// start, then the points of the polyline at the arc lengths k * step while they lie
// before its end, then its end.
Points resampleByLength(const Points& path, double step)
{
    Points result;
    if (path.empty())
        return result;
    result.push_back(path.front());
    const double total = polylineLength(path);
    size_t segment = 1;
    double before = 0.0; // arc length at the start of the current segment
    for (long k = 1;; ++k) {
        const double target = k * step;
        if (target >= total - kTolerance)
            break;
        while (segment < path.size() && before + path[segment - 1].distance(path[segment]) < target) {
            before += path[segment - 1].distance(path[segment]);
            ++segment;
        }
        if (segment >= path.size())
            break;
        const GeoPoint2D& a = path[segment - 1];
        const GeoPoint2D& b = path[segment];
        const double length = a.distance(b);
        const double t = length > 0.0 ? (target - before) / length : 0.0;
        result.push_back(a + t * (b - a));
    }
    if (path.size() > 1)
        result.push_back(path.back());
    return result;
}

Points quadraticPath(const GeoPoint2D& start, const GeoPoint2D& control, const GeoPoint2D& end)
{
    Points path;
    path.reserve(kQuadraticSamples + 1);
    for (int i = 0; i <= kQuadraticSamples; ++i) {
        const double t = static_cast<double>(i) / kQuadraticSamples;
        const double b0 = (1.0 - t) * (1.0 - t);
        const double b1 = 2.0 * t * (1.0 - t);
        const double b2 = t * t;
        path.push_back(b0 * start + b1 * control + b2 * end);
    }
    return path;
}

// --- waves with arrows ---

bool inBox(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& p)
{
    return p.x() >= std::min(a.x(), b.x()) - kTolerance && p.x() <= std::max(a.x(), b.x()) + kTolerance
           && p.y() >= std::min(a.y(), b.y()) - kTolerance && p.y() <= std::max(a.y(), b.y()) + kTolerance;
}

bool segmentIntersection(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c, const GeoPoint2D& d,
                         GeoPoint2D* at)
{
    const GeoPoint2D r = b - a;
    const GeoPoint2D s = d - c;
    const double denominator = r.crossProduct(s);
    if (std::fabs(denominator) < 1e-12)
        return false;
    const double t = (c - a).crossProduct(s) / denominator;
    const double u = (c - a).crossProduct(r) / denominator;
    if (t < -1e-9 || t > 1.0 + 1e-9 || u < -1e-9 || u > 1.0 + 1e-9)
        return false;
    *at = a + t * r;
    return true;
}

// The first crossing of two consecutive arcs other than their common joint.
bool firstCrossing(const Points& first, const Points& second, GeoPoint2D* at)
{
    const GeoPoint2D& joint = first.back();
    for (size_t i = 1; i < first.size(); ++i) {
        for (size_t j = 1; j < second.size(); ++j) {
            GeoPoint2D x;
            if (segmentIntersection(first[i - 1], first[i], second[j - 1], second[j], &x)
                && x.distance(joint) > kTolerance) {
                *at = x;
                return true;
            }
        }
    }
    return false;
}

size_t firstChordHolding(const Points& arc, const GeoPoint2D& x)
{
    for (size_t i = 1; i < arc.size(); ++i) {
        if (inBox(arc[i - 1], arc[i], x))
            return i - 1;
    }
    return arc.size() - 1;
}

void cutOverlaps(std::vector<Points>& arcs)
{
    for (size_t i = 1; i < arcs.size(); ++i) {
        Points& a = arcs[i - 1];
        Points& b = arcs[i];
        if (a.size() < 2 || b.size() < 2)
            continue;
        const GeoPoint2D t1 = a.back() - a[a.size() - 2];
        const GeoPoint2D t2 = b[1] - b.front();
        if (!(t2.crossProduct(t1) > 0.0))
            continue;
        GeoPoint2D x;
        if (!firstCrossing(a, b, &x))
            continue;
        const size_t keepA = firstChordHolding(a, x);
        const size_t fromB = firstChordHolding(b, x);
        a.resize(keepA + 1);
        b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(fromB + 1, b.size())));
    }
}

// The line 0.15 beside the chain, mitred at the inner points.
Points besideLine(const Points& chain)
{
    Points merged;
    for (const GeoPoint2D& p : chain) {
        if (merged.empty() || !(merged.back() == p))
            merged.push_back(p);
    }
    Points result;
    if (merged.size() < 2)
        return result;
    const size_t n = merged.size();
    for (size_t i = 0; i < n; ++i) {
        GeoPoint2D offset;
        if (i == 0) {
            offset = kSecondLineGap * perpendicular(unit(merged[1] - merged[0]));
        } else if (i == n - 1) {
            offset = kSecondLineGap * perpendicular(unit(merged[n - 1] - merged[n - 2]));
        } else {
            const GeoPoint2D d1 = unit(merged[i] - merged[i - 1]);
            const GeoPoint2D d2 = unit(merged[i + 1] - merged[i]);
            const GeoPoint2D difference = d1 - d2;
            const double cross = d1.crossProduct(d2);
            if (difference.module() < 1e-9 || std::fabs(cross) < 1e-12) {
                // Straight on: the miter is the plain perpendicular.
                offset = kSecondLineGap * perpendicular(d1);
            } else {
                const double limit = 1.5 * kSecondLineGap;
                const double amount = std::clamp(kSecondLineGap * difference.module() / cross, -limit, limit);
                offset = amount * unit(difference);
            }
        }
        result.push_back(merged[i] + offset);
    }
    return result;
}

void drawWaves(TraitInfo& trait, CDbTraitParams* params, Points list, bool up)
{
    if (up)
        std::reverse(list.begin(), list.end());
    std::vector<Points> arcs;
    for (size_t i = 1; i < list.size(); ++i) {
        Points arc;
        trait.drawingLineArrowWave1(list[i - 1], list[i], arc);
        if (arc.size() >= 2)
            arcs.push_back(std::move(arc));
    }
    cutOverlaps(arcs);
    Points chain;
    for (const Points& arc : arcs)
        appendMerged(chain, arc);
    const GeoPoint2D translation = params->getTranslation();
    for (GeoPoint2D& p : chain)
        p += translation;
    drawPolyline(params, chain);
    const Points beside = besideLine(chain);
    for (size_t i = beside.size(); i > 1; --i)
        params->drawingSingleLine(beside[i - 1], beside[i - 2]);
}

// --- the walk of a line ---

void drawLine(LineObject* line, CDbTraitParams* params, const Placement& place)
{
    VYN_REQUIRE(line && params);
    TraitInfo* trait = line->getTraitInfo();
    VYN_REQUIRE(trait);
    e_Type_Trait type = continu_simple;
    double penDown = 0.0;
    double amplitude = 0.0;
    double penUp = 0.0;
    int arrowSide = TraitInfo::kBothArrowEnds;
    trait->getPropertyChart(&type, &penDown, &amplitude, &penUp, &arrowSide);
    const bool leaf = trait->Est_Feuille();
    const bool backwards = trait->Get_Trait_Orientation() == kFromV2;
    const GeoPoint2D translation = params->getTranslation();

    CurveObject* curve = line->getCurveLine();
    if (!curve) {
        CDbPointVYN* v1 = line->getV1();
        CDbPointVYN* v2 = line->getV2();
        VYN_REQUIRE(v1 && v2);
        // Style 0 ignores the orientation: a plain line looks the same either way.
        const bool reversed = type != continu_simple && backwards;
        const GeoPoint2D start = place(reversed ? *v2 : *v1);
        const GeoPoint2D end = place(reversed ? *v1 : *v2);
        if (isWaveStyle(type)) {
            if (!walkable(start.distance(end), penDown)) {
                // No arc length: the chain would never advance; draw the line plain.
                params->drawingSingleLine(start + translation, end + translation);
                return;
            }
            drawWaves(*trait, params, resampleByLength({start, end}, penDown), type == line_arrow_wave_up);
            return;
        }
        Points list{start, end};
        if (isArrowStyle(type))
            list = withArrowHeads(list, type, arrowSide);
        for (size_t i = 1; i < list.size(); ++i)
            trait->drawSegmentAccordingType(params, list[i - 1] + translation, list[i] + translation, 0.0,
                                            GeoPoint2D(), leaf);
        return;
    }

    const short count = curve->pointNumber();
    VYN_REQUIRE(count >= 2);
    // Every point at its drawn position, in drawing order (backwards for orientation 1).
    Points points;
    points.reserve(static_cast<size_t>(count));
    for (short i = 1; i <= count; ++i)
        points.push_back(place(*curve->getCurvePointByIndex(i)));
    if (backwards)
        std::reverse(points.begin(), points.end());

    Points list = points;
    const bool resampled = (type == triangulaire || type == sinusoidal || isWaveStyle(type)) && penDown > 0.0;
    if (resampled) {
        Points path;
        if (curve->isSpline()) {
            path = points;
        } else {
            CDbPointVYN* control = curve->controlPoint();
            VYN_REQUIRE(control);
            path = quadraticPath(points.front(), place(*control), points.back());
        }
        if (walkable(polylineLength(path), penDown))
            list = resampleByLength(path, penDown);
    }
    if (isWaveStyle(type)) {
        drawWaves(*trait, params, list, type == line_arrow_wave_up);
        return;
    }
    if (isArrowStyle(type))
        list = withArrowHeads(list, type, arrowSide);
    if (list.empty())
        return;

    GeoPoint2D previous = list.front();
    GeoPoint2D previousDirection;
    double distance = 0.0;
    for (size_t i = 1; i < list.size(); ++i) {
        const GeoPoint2D& q = list[i];
        const bool last = i == list.size() - 1 && leaf;
        trait->drawSegmentAccordingType(params, previous + translation, q + translation, distance,
                                        previousDirection, last);
        previousDirection = q - previous;
        distance += q.distance(previous);
        previous = q;
    }
}

} // namespace

// --- CDbTraitParams ---

CDbTraitParams::~CDbTraitParams() = default;

GeoPoint2D CDbTraitParams::getTranslation() const
{
    return GeoPoint2D();
}

e_Type_Preference CDbTraitParams::preferenceOutput() const
{
    return kPreferenceDefault;
}

const GeoPoint2D CDbTraitParams::gradedCoordinate(const CDbPointVYN& point) const
{
    return point.position();
}

// --- pen movement ---

GeoPoint2D drawStraightLine(CDbTraitParams* params, const GeoPoint2D& direction, const GeoPoint2D& from,
                            const GeoPoint2D& to, double length, bool penDown)
{
    VYN_REQUIRE(params);
    GeoPoint2D target = from + length * direction;
    if (!PointGeometry::IsBetween(&from, &target, &to))
        target = to;
    if (penDown)
        params->drawingSingleLine(from, target);
    return target;
}

// --- TraitInfo drawing ---

namespace {

// Walks a periodic pattern from `from` to `to`, `distance` into the pattern at the
// start: `step(pen, x)` draws the piece that starts at phase x of the period and
// answers where the pen ends. A step that does not move the pen ends the walk.
template <typename Step>
void walkPeriods(const GeoPoint2D& from, const GeoPoint2D& to, double distance, double period, Step step)
{
    GeoPoint2D pen = from;
    double d = distance;
    while (pen.distance(to) > kTolerance) {
        const GeoPoint2D next = step(pen, period * frac(d, period));
        const double moved = pen.distance(next);
        if (!(moved > 0.0))
            break;
        d += moved;
        pen = next;
    }
}

} // namespace

void TraitInfo::drawSegmentAccordingType(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                         double distance, const GeoPoint2D& previousDirection, bool last)
{
    VYN_REQUIRE(params);
    switch (m_type) {
    case continu_simple:
    case line_arrow:
    case line_arrow_line:
    case line_arrow_center:
    case line_arrow_triangle:
        params->drawingSingleLine(from, to);
        break;
    case discontinu_simple:
        drawSingleStapleSegment(params, from, to, distance);
        break;
    case discontinu_double:
        drawDiscontinuousDoubleSegment(params, from, to, distance);
        break;
    case deux_continus_simple:
        drawTwoDiscontinuousSegmentsSimple(params, from, to, distance);
        break;
    case triangulaire:
        drawSinusoidalSegmentZigzag(params, from, to, distance, previousDirection, last);
        break;
    case sinusoidal:
        drawSinusoidalSegment(params, from, to, distance, previousDirection, last);
        break;
    default:
        VYN_INVALID_OPERATION();
    }
}

void TraitInfo::drawSingleStapleSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                        double distance)
{
    VYN_REQUIRE(params);
    const double period = m_penDownLength + m_penUpLength;
    if (!walkable(from.distance(to), period)) {
        // A pattern without length would never advance the pen.
        params->drawingSingleLine(from, to);
        return;
    }
    const GeoPoint2D u = unit(to - from);
    walkPeriods(from, to, distance, period, [&](const GeoPoint2D& pen, double x) {
        return x < m_penDownLength - kTolerance ? drawStraightLine(params, u, pen, to, m_penDownLength - x, true)
                                                : drawStraightLine(params, u, pen, to, period - x, false);
    });
}

void TraitInfo::drawDiscontinuousDoubleSegment(CDbTraitParams* params, const GeoPoint2D& from,
                                               const GeoPoint2D& to, double distance)
{
    VYN_REQUIRE(params);
    const double dash = m_penDownLength;
    const double gap = m_penUpLength;
    const double period = 2.0 * gap + 1.25 * dash;
    if (!walkable(from.distance(to), period)) {
        params->drawingSingleLine(from, to);
        return;
    }
    const GeoPoint2D u = unit(to - from);
    walkPeriods(from, to, distance, period, [&](const GeoPoint2D& pen, double x) {
        if (x < dash - kTolerance)
            return drawStraightLine(params, u, pen, to, dash - x, true);
        if (x < dash + gap - kTolerance)
            return drawStraightLine(params, u, pen, to, dash + gap - x, false);
        if (x < 1.25 * dash + gap - kTolerance)
            return drawStraightLine(params, u, pen, to, 1.25 * dash + gap - x, true);
        return drawStraightLine(params, u, pen, to, period - x, false);
    });
}

void TraitInfo::drawTwoDiscontinuousSegmentsSimple(CDbTraitParams* params, const GeoPoint2D& from,
                                                   const GeoPoint2D& to, double distance)
{
    VYN_REQUIRE(params);
    const GeoPoint2D u = unit(to - from);
    const GeoPoint2D side = (m_amplitude / 2.0) * perpendicular(u);
    const double period = m_penDownLength + m_penUpLength;
    if (!walkable(from.distance(to), period)) {
        // No dash period: the two lines run on continuous, as with no gap.
        params->drawingSingleLine(from + side, to + side);
        params->drawingSingleLine(from - side, to - side);
        return;
    }
    walkPeriods(from, to, distance, period, [&](const GeoPoint2D& centre, double x) {
        if (x >= m_penDownLength - kTolerance)
            return drawStraightLine(params, u, centre, to, period - x, false);
        const double length = m_penDownLength - x;
        drawStraightLine(params, u, centre + side, to + side, length, true);
        drawStraightLine(params, u, centre - side, to - side, length, true);
        return drawStraightLine(params, u, centre, to, length, false);
    });
}

void TraitInfo::drawSinusoidalSegmentZigzag(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                            double distance, const GeoPoint2D& previousDirection, bool last)
{
    drawPeriodicSegment(params, from, to, distance, previousDirection, last, true);
}

void TraitInfo::drawSinusoidalSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                      double distance, const GeoPoint2D& previousDirection, bool last)
{
    drawPeriodicSegment(params, from, to, distance, previousDirection, last, false);
}

void TraitInfo::drawPeriodicSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                    double distance, const GeoPoint2D& previousDirection, bool last, bool zigzag)
{
    VYN_REQUIRE(params);
    const double wavelength = m_penDownLength;
    const double step = zigzag ? wavelength / 2.0 : wavelength / 16.0;
    if (!walkable(from.distance(to), step)) {
        // No wavelength: no vertices to walk, so the piece is drawn plain.
        params->drawingSingleLine(from, to);
        return;
    }
    const double length = from.distance(to);
    if (length <= 1e-12)
        return;
    const double halfWidth = m_amplitude / 2.0;
    const auto profile = [wavelength, zigzag](double t) {
        const double phase = 2.0 * kPi * frac(t, wavelength);
        return zigzag ? std::cos(phase) : std::sin(phase);
    };
    const double end = distance + length;
    const bool holdsVertex = getDistanceVertexAdjacent(distance, end) > 0;
    if (!holdsVertex && !last)
        return;

    const GeoPoint2D u = unit(to - from);
    const GeoPoint2D across = perpendicular(u);
    GeoPoint2D pen;
    if (!isNullVector(previousDirection)) {
        // Start on the last vertex of the previous piece so the pattern runs on unbroken.
        const double k = getDistanceVertexAdjacent(0.0, distance);
        const GeoPoint2D w = unit(previousDirection);
        pen = from + (k - distance) * w + halfWidth * profile(k) * perpendicular(w);
    } else {
        pen = from + halfWidth * profile(distance) * across;
    }

    if (holdsVertex) {
        const double first = getDistanceVertexAdjacent(distance, 0.0);
        for (long i = 0;; ++i) {
            const double t = first + static_cast<double>(i) * step;
            if (t > end + kTolerance)
                break;
            const GeoPoint2D vertex = from + (t - distance) * u + halfWidth * profile(t) * across;
            params->drawingSingleLine(pen, vertex);
            pen = vertex;
        }
    }

    if (last) {
        double offset = 0.0;
        if (zigzag) {
            const double x = wavelength * frac(end, wavelength);
            const double h = m_amplitude;
            offset = x < wavelength / 2.0 - kTolerance ? h / 2.0 - (2.0 * h / wavelength) * x
                                                       : (2.0 * h / wavelength) * (x - wavelength / 2.0) - h / 2.0;
        } else {
            offset = halfWidth * std::sin(2.0 * kPi * frac(end, wavelength));
        }
        params->drawingSingleLine(pen, to + offset * across);
    }
}

void TraitInfo::drawingLineArrowWave1(const GeoPoint2D& p1, const GeoPoint2D& p2, std::vector<GeoPoint2D>& arc)
{
    if (p1 == p2)
        return;
    const double h = m_amplitude;
    if (std::fabs(h) < 1e-9) {
        // No sagitta: the radius would be infinite; the arc is its chord.
        arc.push_back(p1);
        arc.push_back(p2);
        return;
    }
    const double a = p1.distance(p2) / 2.0;
    const double r = (h * h + a * a) / (2.0 * h);
    const GeoPoint2D middle = p1.midpoint(p2);
    const GeoPoint2D u = unit(p2 - p1);
    const double shift = static_cast<float>(std::fabs(r - h));
    const GeoPoint2D centre = middle + shift * perpendicular(u);
    const double theta = centre == middle ? -180.0 : (p1 - centre).angle(p2 - centre);
    arc.push_back(p1);
    for (int k = 1; k <= 4; ++k)
        arc.push_back(p1.rotated(k * theta / 5.0, centre));
    arc.push_back(p2);
}

void TraitInfo::drawingLineArrowWave(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to, double,
                                     const GeoPoint2D&, bool, std::vector<GeoPoint2D>& out)
{
    VYN_REQUIRE(params);
    Points arc;
    drawingLineArrowWave1(from, to, arc);
    appendMerged(out, arc);
}

void TraitInfo::drawingLineArrowWaveUp(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                       double, const GeoPoint2D&, bool, std::vector<GeoPoint2D>& out)
{
    VYN_REQUIRE(params);
    // The arc of the reversed chord bulges to the other side; it is handed back in from-to order.
    Points arc;
    drawingLineArrowWave1(to, from, arc);
    std::reverse(arc.begin(), arc.end());
    appendMerged(out, arc);
}

// --- DrawObject ---

void DrawObject::drawTrait(LineObject* line, CDbTraitParams* params, double)
{
    VYN_REQUIRE(params);
    drawLine(line, params, [params](const CDbPointVYN& point) { return params->gradedCoordinate(point); });
}

void DrawObject::drawTraitGradation(LineObject* line, CDbTraitParams* params, const NumberBreakIndex& size)
{
    VYN_REQUIRE(params);
    drawLine(line, params, [&size](const CDbPointVYN& point) {
        GeoPoint2D position;
        point.transferGradationInAbsoluteSpeed(size, &position);
        return position;
    });
}

} // namespace VynSystem
