// The quadratic curve's own numbers: the shared sampling table, the conversion of a
// control point into the ten stored points and back, the edit control (the point on the
// curve a user drags), and the rebuilding of point chains as chains of quadratic pieces.
#include "model/CurveQuadratic.h"

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/CurvePat.h"
#include "model/GabaritObject.h"
#include "model/Iterators.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include "core/VynErrors.h"
#include "geometry/CoordAffine.h"
#include "geometry/Line2D.h"
#include "geometry/Nurbs.h"
#include "geometry/Segment2D.h"

#include <cfloat>
#include <cmath>

namespace VynSystem {

namespace {

// The sampling table has one row per intermediate point, k = 1..8 at t = k/9.
constexpr short kTableRows = 8;
// Three points on one line within this cross product count as collinear.
constexpr double kCollinearTolerance = 0.00001;
// Below this the quadratic term of the edit-control equation is taken as absent.
constexpr double kQuadraticTermZero = 1e-7;
// An inner chain point within this of the chord keeps the chain straight.
constexpr double kStraightChainDelta = 0.02;
// The x-equation of a split has no quadratic term below this.
constexpr double kSplitQuadraticZero = 1e-9;
// getNewEditPoint looks for the guess among chain points nearer than this.
constexpr double kEditPointSearchRadius = 99.0;
// A start tangent within this many degrees of the chain's is good enough.
constexpr double kTangentDeviationTolerance = 1.0;

GeoPoint2D bezierPoint(const GeoPoint2D& start, const GeoPoint2D& control, const GeoPoint2D& end, double u)
{
    const double v = 1.0 - u;
    return v * v * start + 2.0 * u * v * control + u * u * end;
}

bool strictlyInsideUnit(double u)
{
    return u > 0.0 && u < 1.0;
}

// The curve parameter where the line through the chord midpoint and the control meets
// the curve; false when the construction finds none strictly inside the curve.
bool editControlParameter(const GeoPoint2D& s, const GeoPoint2D& c, const GeoPoint2D& e, double* u)
{
    const GeoPoint2D m = 0.5 * (s + e);
    if (c.x() == m.x()) {
        *u = 0.5;
        return true;
    }
    const double slope = (c.y() - m.y()) / (c.x() - m.x());
    const double a = (s.y() - 2.0 * c.y() + e.y()) - slope * (s.x() - 2.0 * c.x() + e.x());
    const double b = (2.0 * c.y() - 2.0 * s.y()) - slope * (2.0 * c.x() - 2.0 * s.x());
    const double k = s.y() - m.y() - (s.x() - m.x()) * slope;
    if (std::fabs(a) < kQuadraticTermZero) {
        if (b == 0.0)
            return false;
        *u = -k / b;
        return strictlyInsideUnit(*u);
    }
    const double discriminant = b * b - 4.0 * a * k;
    if (discriminant < 0.0)
        return false;
    const double root = std::sqrt(discriminant);
    *u = (root - b) / (2.0 * a);
    if (!strictlyInsideUnit(*u))
        *u = (-b - root) / (2.0 * a);
    return strictlyInsideUnit(*u);
}

bool isStraightChain(const std::vector<GeoPoint2D>& points)
{
    const GeoPoint2D& first = points.front();
    const GeoPoint2D& last = points.back();
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (!PointGeometry::betweenDelta(&first, &points[i], &last, kStraightChainDelta))
            return false;
    }
    return true;
}

// Control of the quadratic whose apex is the highest Bezier summit of the chain,
// measured across the chord.
GeoPoint2D controlFromChainSummit(const std::vector<GeoPoint2D>& points)
{
    const GeoPoint2D& first = points.front();
    const GeoPoint2D& last = points.back();
    const CoordAffine frame(GeoSegment2D(first, last), false);
    std::vector<GeoPoint2D> local;
    local.reserve(points.size());
    for (const GeoPoint2D& p : points)
        local.push_back(frame.Relative(p));
    double best = -1.0;
    GeoPoint2D summit = 0.5 * (local.front() + local.back());
    for (std::size_t i = 1; i + 1 < local.size(); ++i)
        CurveObject::calculateRelatedBezierSummit(local[i - 1], local[i], local[i + 1], &best, &summit);
    return 2.0 * frame.Universelle(summit) - 0.5 * (first + last);
}

// The angle between the reference and the start tangent of the quadratic from p through
// x to r, as the spline holder samples it.
double startTangentDeviation(const GeoPoint2D& p, const GeoPoint2D& x, const GeoPoint2D& r,
                             const GeoSegment2D& reference)
{
    const GeoPoint2D control = CurveObject::getOldCurveCtrlFromNurbs({p, x, r});
    std::vector<GeoPoint2D> samples;
    CurveObject::getOldCurvePointsForNurbs(p, control, r, samples, 0);
    CurvePat holder;
    holder.setInputPoint(samples);
    const QVector<GeoPoint2D> computed = holder.calculateAllPoints(0.0);
    // No tangent to compare: such a candidate never wins.
    if (computed.size() < 2)
        return DBL_MAX;
    return reference.angle(GeoSegment2D(computed.at(0), computed.at(1)));
}

// The chain p0, c1, p1, c2, p2 ... of the Bezier pieces, consecutive pieces sharing ends.
std::vector<GeoPoint2D> chainOfPieces(const std::vector<std::vector<GeoPoint2D>>& pieces, int count)
{
    std::vector<GeoPoint2D> chain;
    for (int k = 0; k < count; ++k) {
        const std::vector<GeoPoint2D>& piece = pieces[k];
        for (std::size_t j = (k == 0 ? 0 : 1); j < piece.size(); ++j)
            chain.push_back(piece[j]);
    }
    return chain;
}

void cubicChainFromNurbs(const std::vector<GeoPoint2D>& in, double tolerance, std::vector<GeoPoint2D>* out)
{
    CurvePat holder;
    if (holder.setInputPoint(in) != 0 || holder.curve() == nullptr)
        VYN_THROW(ArithmeticError, QStringLiteral("No curve can be fitted through the points"));
    const GeoNurbs& nurbs = *holder.curve();
    std::vector<GeoPoint2D> controls;
    for (int i = 0; i < nurbs.pointCount(); ++i)
        controls.push_back(nurbs.controlPointGeom(i));
    std::vector<double> knots;
    for (int i = 0; i < nurbs.knotCount(); ++i)
        knots.push_back(nurbs.knot(i));
    const double lastKnot = knots.empty() ? 0.0 : knots.back();
    if (lastKnot == 0.0)
        VYN_THROW(ArithmeticError, QStringLiteral("No curve can be fitted through the points"));
    for (double& knot : knots)
        knot /= lastKnot;

    int pieceCount = 0;
    std::vector<std::vector<GeoPoint2D>> pieces;
    GeoNurbs::nurbsToBezierShu(static_cast<int>(controls.size()) - 1, 3, knots, controls,
                               static_cast<int>(in.size()), &pieceCount, &pieces);
    std::vector<GeoPoint2D> chain;
    for (int k = 0; k < pieceCount; ++k) {
        // The shared end of two pieces is written once.
        if (k > 0 && !chain.empty())
            chain.pop_back();
        GeoNurbs::bezier3ToBezier2(&chain, pieces[k], tolerance);
    }
    *out = chain;
}

void quadraticChainThroughPoints(const std::vector<GeoPoint2D>& in, std::vector<GeoPoint2D>* out)
{
    std::vector<GeoPoint2D> points = in;
    if (points.size() > 3 && points.back() == points[points.size() - 2])
        points.pop_back();
    if (!CurveObject::implementations().p0)
        VYN_THROW(FatalError, QStringLiteral("No implementation has been registered yet"));

    const int n = static_cast<int>(points.size());
    int lastKnotIndex = 0;
    std::vector<double> knots;
    std::vector<GeoPoint2D> controls;
    GeoNurbs::createNurbs2(n - 1, points, 2, lastKnotIndex, knots, controls);
    if (knots.empty() || controls.size() < 3)
        VYN_THROW(ArithmeticError, QStringLiteral("No curve can be fitted through the points"));

    int pieceCount = 0;
    std::vector<std::vector<GeoPoint2D>> pieces;
    GeoNurbs::nurbsToBezierShu(static_cast<int>(controls.size()) - 1, 2, knots, controls, n, &pieceCount, &pieces);
    const std::vector<GeoPoint2D> q = chainOfPieces(pieces, pieceCount);
    if (q.empty())
        return;

    std::vector<GeoPoint2D> result{q.front()};
    for (std::size_t j = 0; j + 2 < q.size(); j += 2) {
        const std::size_t through = j / 2 + 1;
        // Exact halves of the piece, kept when the input point is not reached on it.
        GeoPoint2D firstControl = 0.5 * (q[j] + q[j + 1]);
        GeoPoint2D joint = bezierPoint(q[j], q[j + 1], q[j + 2], 0.5);
        GeoPoint2D secondControl = 0.5 * (q[j + 1] + q[j + 2]);
        GeoPoint2D end = q[j + 2];
        if (through < points.size())
            splitQuadraticAtPoint(q[j], q[j + 1], q[j + 2], points[through], &firstControl, &joint, &secondControl,
                                  &end);
        result.push_back(firstControl);
        result.push_back(joint);
        result.push_back(secondControl);
        result.push_back(end);
    }
    *out = result;
}

} // namespace

// ---- the sampling table

void CurveObject::initializeGlobalesCurves()
{
    initializesBezierTable();
}

// bezierRow builds the table on first use; reading one row builds it now.
void CurveObject::initializesBezierTable()
{
    bezierRow(1);
}

// ---- control point, stored points and edit control

GeoRectangle CurveObject::getOldCurvePointsForNurbs(const GeoPoint2D& start, const GeoPoint2D& control,
                                                    const GeoPoint2D& end, std::vector<GeoPoint2D>& points,
                                                    int /*level*/)
{
    if (points.size() != static_cast<std::size_t>(kPointNumber)) {
        points.clear();
        points.resize(kPointNumber);
    }
    points[0] = start;
    for (short k = 1; k <= kTableRows; ++k) {
        const BezierRow& row = bezierRow(k);
        points[k] = row.b0 * start + row.b1 * control + row.b2 * end;
    }
    points[kPointNumber - 1] = end;
    GeoRectangle bounds;
    for (const GeoPoint2D& p : points)
        bounds.include(p);
    return bounds;
}

GeoPoint2D CurveObject::getEditControlFromOldCurve(const GeoPoint2D& start, const GeoPoint2D& control,
                                                   const GeoPoint2D& end)
{
    if (start.collinear(control, end, kCollinearTolerance))
        return 0.5 * (start + end);
    double u = 0.0;
    if (editControlParameter(start, control, end, &u))
        return bezierPoint(start, control, end, u);
    // Rounding lost the parameter: the apex B(1/2) is what the construction aims at.
    return 0.25 * (start + 2.0 * control + end);
}

GeoPoint2D CurveObject::getOldCurveCtrlFromNurbs(const std::vector<GeoPoint2D>& points)
{
    VYN_REQUIRE(!points.empty());
    const GeoPoint2D& first = points.front();
    const GeoPoint2D& last = points.back();
    if (points.size() == 3) {
        if (first == last || GeoSegment2D(first, last).distance(points[1]) < kStraightChainDelta)
            return points[1];
        return controlFromChainSummit(points);
    }
    if (points.size() <= 2 || isStraightChain(points))
        return 0.5 * (first + last);
    return controlFromChainSummit(points);
}

int CurveObject::getCurveFromNurbs(std::vector<GeoPoint2D>* out, const std::vector<GeoPoint2D>& in, bool cubicFit,
                                   double tolerance)
{
    VYN_REQUIRE(out != nullptr);
    out->clear();
    if (in.size() <= 3) {
        *out = in;
        return 0;
    }
    if (cubicFit)
        cubicChainFromNurbs(in, tolerance, out);
    else
        quadraticChainThroughPoints(in, out);
    return 0;
}

GeoPoint2D CurveObject::getNewEditPoint(const GeoPoint2D& first, const GeoPoint2D& guess, const GeoPoint2D& last,
                                        const std::vector<GeoPoint2D>& points, int side)
{
    // The reference tangent needs two chain points.
    if ((side != 0 && side != 1) || points.size() < 2)
        return guess;
    int nearest = -1;
    double nearestDistance = kEditPointSearchRadius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = guess.distance(points[i]);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = static_cast<int>(i);
        }
    }
    if (nearest < 0)
        return guess;

    const int lastIndex = static_cast<int>(points.size()) - 1;
    int bestIndex = nearest;
    int index = nearest;
    if (side == 0) {
        const GeoSegment2D reference(points[0], points[1]);
        double best = startTangentDeviation(first, guess, last, reference);
        while (std::fabs(best) > kTangentDeviationTolerance && index < lastIndex) {
            ++index;
            const double deviation = startTangentDeviation(first, points[index], last, reference);
            if (std::fabs(deviation) < std::fabs(best)) {
                best = deviation;
                bestIndex = index;
            }
        }
    } else {
        const GeoSegment2D reference(points[lastIndex], points[lastIndex - 1]);
        double best = startTangentDeviation(last, guess, first, reference);
        while (std::fabs(best) > kTangentDeviationTolerance && index > 0) {
            --index;
            const double deviation = startTangentDeviation(last, points[index], first, reference);
            if (std::fabs(deviation) < std::fabs(best)) {
                best = deviation;
                bestIndex = index;
            }
        }
    }
    return points[bestIndex];
}

// ---- recomputing curves and controls

void CurveObject::recalculatesControl()
{
    const short n = pointNumber();
    VYN_REQUIRE(!controlPoints().isEmpty() && controlPoint() != nullptr);
    VYN_REQUIRE(n >= 3 && n <= kPointNumber);
    const CDbPointVYN* start = getCurvePointByIndex(1);
    const CDbPointVYN* end = getCurvePointByIndex(n);
    VYN_REQUIRE(start != nullptr && end != nullptr);
    for (short k = 2; k < n; ++k)
        VYN_REQUIRE(getCurvePointByIndex(k) != nullptr);

    // Each intermediate inverts its own row; their mean smooths the rounding.
    double sumX = 0.0;
    double sumY = 0.0;
    for (short k = 2; k < n; ++k) {
        const CDbPointVYN* p = getCurvePointByIndex(k);
        const BezierRow& row = bezierRow(static_cast<short>(k - 1));
        sumX += (p->x() - row.b0 * start->x() - row.b2 * end->x()) / row.b1;
        sumY += (p->y() - row.b0 * start->y() - row.b2 * end->y()) / row.b1;
    }
    const double estimates = n - 2;
    controlPoint()->setXY(sumX / estimates, sumY / estimates);
}

void CurveObject::recalculateCurvesControl(CDbGroupObject* piece, GabaritObject* outline)
{
    if (piece != nullptr) {
        IteratorLine lines(piece);
        LineObject* line = nullptr;
        while (lines.next(line)) {
            if (line->linkIsCurve())
                line->getCurveLine()->recalculatesControl();
        }
    }
    if (outline != nullptr) {
        for (CurveObject* curve = outline->getFirstCurve(); curve != nullptr; curve = curve->next())
            curve->recalculatesControl();
    }
}

bool CurveObject::recalculatesCurve(bool withGrading, const GradationData* nest)
{
    const bool computed = calculateCurve();
    if (withGrading)
        calculGradationCurve(nest);
    return computed;
}

// ---- curve parameters of fitted points

void CurveObject::initializeRelatedPoints(const QListEx<CDbPointVYN*>& points, double total,
                                          QVector<double>& parameters)
{
    VYN_REQUIRE(total > 0.0);
    for (const CDbPointVYN* p : points)
        VYN_REQUIRE(p != nullptr);
    if (parameters.size() < points.size())
        parameters.resize(points.size());
    double run = 0.0;
    for (int i = 1; i < points.size(); ++i) {
        run += points.at(i - 1)->distance(*points.at(i));
        parameters[i] = run / total;
    }
}

double CurveObject::projectionParameter(GeoPoint2D* a, GeoPoint2D* b, CDbPointVYN* p, short segment)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && p != nullptr);
    const double slope = PointGeometry::slope(a->x(), a->y(), b->x(), b->y());
    GeoPoint2D foot;
    if (std::fabs(slope) == DBL_MAX) {
        foot = GeoPoint2D(a->x(), p->y());
    } else if (slope == 0.0) {
        foot = GeoPoint2D(p->x(), a->y());
    } else {
        const double norm = std::hypot(1.0, slope);
        const GeoPoint2D direction(1.0 / norm, slope / norm);
        foot = *a + direction.dotProduct(*p - *a) * direction;
    }
    const double chord = a->distance(*b);
    const double fraction = chord == 0.0 ? 0.0 : foot.distance(*a) / chord;
    return fraction / 9.0 + segment / 9.0;
}

// ---- splitting one quadratic at a point on it

bool splitQuadraticAtPoint(const GeoPoint2D& p0, const GeoPoint2D& control, const GeoPoint2D& p2,
                           const GeoPoint2D& q, GeoPoint2D* firstControl, GeoPoint2D* joint,
                           GeoPoint2D* secondControl, GeoPoint2D* end)
{
    VYN_REQUIRE(firstControl != nullptr && joint != nullptr && secondControl != nullptr && end != nullptr);
    if (p0.collinear(q, p2, kCollinearTolerance)) {
        *firstControl = 0.5 * (p0 + q);
        *secondControl = 0.5 * (p2 + q);
        *joint = q;
        *end = p2;
        return true;
    }

    // Solve x(u) = q.x on the curve.
    const double o = 2.0 * (control.x() - p0.x());
    const double t = p0.x() - 2.0 * control.x() + p2.x();
    double u = 0.0;
    if (std::fabs(t) < kSplitQuadraticZero) {
        if (o == 0.0)
            return false;
        u = (q.x() - p0.x()) / o;
    } else {
        const double discriminant = o * o - 4.0 * t * (p0.x() - q.x());
        if (discriminant < 0.0)
            return false;
        const double root = std::sqrt(discriminant);
        const double w = (root - o) / (2.0 * t);
        const double v = (-o - root) / (2.0 * t);
        if (w <= 0.0) {
            u = v;
        } else if (!(strictlyInsideUnit(w) && strictlyInsideUnit(v))) {
            u = w < 1.0 ? w : v;
        } else {
            const double yAtW = bezierPoint(p0, control, p2, w).y();
            u = std::fabs(yAtW - q.y()) <= kCollinearTolerance ? w : v;
        }
    }
    if (!(u >= 0.0 && u <= 1.0))
        return false;

    // The tangent at u meets the two control legs at the halves' controls.
    const GeoPoint2D derivative(2.0 * t * u + o,
                                2.0 * u * (p0.y() - 2.0 * control.y() + p2.y()) - 2.0 * (p0.y() - control.y()));
    const GeoLine2D tangent(q, q + derivative);
    GeoPoint2D a;
    GeoPoint2D c;
    // At an end the tangent runs along a leg: the de Casteljau points are the halves' controls.
    if (!tangent.intersect(GeoLine2D(p0, control), &a))
        a = (1.0 - u) * p0 + u * control;
    if (!tangent.intersect(GeoLine2D(control, p2), &c))
        c = (1.0 - u) * control + u * p2;
    *firstControl = a;
    *joint = q;
    *secondControl = c;
    *end = p2;
    return true;
}

} // namespace VynSystem
