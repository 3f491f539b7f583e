// The one- and two-curve solvers and the distance and common-tangent searches built on
// them. Every iterate replaces each curve by its local substitute (point, tangent line or
// osculating circle), solves the condition on the substitutes and turns the move along
// them into a parameter step: a distance along a line divided by the speed, an angle on
// a circle times R/speed (R signed, so the step follows the curve's own direction).
#include "geometry/CurveSolvers.h"

#include "geometry/Array.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "core/VynErrors.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {

// |k·speed| at or below this counts as straight.
constexpr double kStraightTurn = 0.001;
// A step larger than this many domain lengths jumps off the curve: the iteration stops.
constexpr double kMaxStepDomains = 100.0;
// A step below this fraction of max(1, |t|) has converged.
constexpr double kConvergedStep = 1e-15;
constexpr int kOneCurveStepLimit = 20;
constexpr int kTwoCurveStepLimit = 50;
// A tangent shorter than this gives the coordinate pull-back no direction.
constexpr double kShortTangent = 1e-6;
// A point this close to a centre, relative to the speeds, leaves the arc no direction.
constexpr double kCentreFraction = 0.001;
// Unit tangents whose cross product is at most this run parallel for the coincidence test.
constexpr double kParallelTangents = 5e-6;
// Radii within this fraction of the larger are the same circle.
constexpr double kSameRadiusFraction = 1e-4;
// Circles overlapping by less than this (in squared or plain length) merely touch.
constexpr double kTouchMargin = 1e-6;
// The common tangent holds when d × T is below this fraction of |d|².
constexpr double kTangencyFraction = 1e-4;
// Plain-distance tolerance of the end and corner pull-backs of distance().
constexpr double kCornerPullBackTolerance = 1e-5;

enum class LocalKind { Point, Line, Arc };

LocalKind kindOf(double R)
{
    if (std::fabs(R) <= kZeroMagnitude)
        return LocalKind::Point;
    if (std::fabs(R - kGeoInfinity) <= kZeroMagnitude)
        return LocalKind::Line;
    return LocalKind::Arc;
}

// Point, unit tangent, centre, speed and signed radius of the osculating circle at t.
// R is kGeoInfinity on a straight point (C then untouched) and 0 where the curve stalls.
long localGeometry(const GeoCurve& curve, double t, GeoPoint2D& P, GeoPoint2D& T, GeoPoint2D& C, double& speed,
                   double& R)
{
    double k = 0.0;
    const long status = curve.evaluate(t, P, T, k, &speed, nullptr);
    if (status != GeoStatus::Success)
        return status;
    if (std::fabs(k * speed) <= kStraightTurn) {
        if (speed < kPivotTolerance) {
            R = 0.0;
            speed = 0.0;
        } else {
            R = kGeoInfinity;
        }
    } else {
        R = 1.0 / k;
        C = P + R * GeoPoint2D(-T.y(), T.x());
    }
    if (std::fabs(R) <= kZeroMagnitude)
        C = P;
    return GeoStatus::Success;
}

// Signed angle in radians from u to v, counter-clockwise positive.
double signedAngle(const GeoPoint2D& u, const GeoPoint2D& v)
{
    return std::atan2(u.crossProduct(v), u.dotProduct(v));
}

double largestStep(const GeoCurve& curve)
{
    const double period = curve.period();
    if (period != 0.0)
        return std::fabs(period);
    return kMaxStepDomains * (curve.end() - curve.start());
}

bool hasConverged(double step, double t)
{
    return std::fabs(step) <= std::max(1.0, std::fabs(t)) * kConvergedStep;
}

GeoPoint2D leftNormal(const GeoPoint2D& v)
{
    return GeoPoint2D(-v.y(), v.x());
}

} // namespace

// ---------------------------------------------------------------------------------------
// One curve

GeoOneCurveSolver::GeoOneCurveSolver(const GeoCurve* curve) : m_curve(curve) {}

GeoOneCurveSolver::~GeoOneCurveSolver() = default;

long GeoOneCurveSolver::correctLine()
{
    return fail();
}

long GeoOneCurveSolver::correctArc()
{
    return fail();
}

bool GeoOneCurveSolver::isSatisfied()
{
    return false;
}

long GeoOneCurveSolver::fail()
{
    m_dt = 0.0;
    return GeoStatus::NoFurtherResult;
}

void GeoOneCurveSolver::initialize()
{
    m_curve = nullptr;
    m_t = 0.0;
    m_dt = 0.0;
    m_speed = 0.0;
    m_R = 0.0;
    m_singular = false;
}

long GeoOneCurveSolver::solve(double t0)
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    const double maxStep = largestStep(*m_curve);
    m_t = t0;
    long status = GeoStatus::Success;
    double evaluatedAt = m_t;
    for (int i = 0;;) {
        status = localGeometry(*m_curve, m_t, m_P, m_T, m_C, m_speed, m_R);
        evaluatedAt = m_t;
        if (status != GeoStatus::Success || isSatisfied())
            break;
        const LocalKind kind = kindOf(m_R);
        if (kind == LocalKind::Point)
            break;
        status = kind == LocalKind::Line ? correctLine() : correctArc();
        if (status != GeoStatus::Success || m_singular)
            break;
        // The negated test also stops a NaN step.
        if (!(std::fabs(m_dt) <= maxStep))
            break;
        m_t += m_dt;
        if (hasConverged(m_dt, m_t) || ++i > kOneCurveStepLimit)
            break;
    }
    if (!m_curve->pullIntoDomain(m_t))
        return GeoStatus::NoFurtherResult;
    // A loop that ended on a step (converged or at the step limit) left the local
    // geometry one iterate behind: the reported foot must be the curve's point at m_t.
    if (status == GeoStatus::Success && m_t != evaluatedAt)
        status = localGeometry(*m_curve, m_t, m_P, m_T, m_C, m_speed, m_R);
    return status;
}

// ---------------------------------------------------------------------------------------
// Pull-back

GeoPullBack::GeoPullBack(const GeoCurve* curve, GeoPoint2D Q, double tolerance)
    : GeoOneCurveSolver(curve), m_Q(Q), m_tolerance(tolerance)
{
}

GeoPullBack::~GeoPullBack() = default;

long GeoPullBack::correctLine()
{
    m_dt = m_T.dotProduct(m_Q - m_P) / m_speed;
    return GeoStatus::Success;
}

// The foot of Q on the osculating circle lies towards Q from the centre; a Q at the
// centre is equally far from every point of the circle, so no step is better than another.
long GeoPullBack::correctArc()
{
    m_dt = 0.0;
    const GeoPoint2D toQ = m_Q - m_C;
    if (toQ.module() <= kPivotTolerance * std::max(1.0, std::fabs(m_R))) {
        m_singular = true;
        return GeoStatus::Success;
    }
    m_dt = (m_R / m_speed) * signedAngle(m_P - m_C, toQ);
    return GeoStatus::Success;
}

bool GeoPullBack::isSatisfied()
{
    m_squaredDistance = (m_P - m_Q).moduleSquared();
    return m_tolerance > m_squaredDistance;
}

GeoXYPullBack::~GeoXYPullBack() = default;

long GeoXYPullBack::correctLine()
{
    const double length = m_T.module();
    if (length <= kShortTangent) {
        m_dt = 0.0;
        return GeoStatus::Success;
    }
    m_dt = (m_T.dotProduct(m_Q - m_P) / length) / (m_speed * length);
    return GeoStatus::Success;
}

bool GeoXYPullBack::isSatisfied()
{
    const double dx = m_P.x() - m_Q.x();
    const double dy = m_P.y() - m_Q.y();
    m_squaredDistance = dx * dx + dy * dy;
    return m_tolerance > m_squaredDistance;
}

// ---------------------------------------------------------------------------------------
// Two curves

GeoTwoCurveSolver::GeoTwoCurveSolver(GeoCurve* curve0, GeoCurve* curve1) : m_curves{curve0, curve1} {}

GeoTwoCurveSolver::~GeoTwoCurveSolver() = default;

long GeoTwoCurveSolver::correctPointLine(int, int)
{
    return fail();
}

long GeoTwoCurveSolver::correctPointArc(int, int)
{
    return fail();
}

long GeoTwoCurveSolver::correctLineLine()
{
    return fail();
}

long GeoTwoCurveSolver::correctLineArc(int, int)
{
    return fail();
}

long GeoTwoCurveSolver::correctArcArc()
{
    return fail();
}

bool GeoTwoCurveSolver::isSatisfied()
{
    return false;
}

long GeoTwoCurveSolver::fail()
{
    m_dt[0] = 0.0;
    m_dt[1] = 0.0;
    return GeoStatus::NoFurtherResult;
}

void GeoTwoCurveSolver::initialize()
{
    for (int i = 0; i < 2; ++i) {
        m_curves[i] = nullptr;
        m_t[i] = 0.0;
        m_dt[i] = 0.0;
        m_speed[i] = 0.0;
        m_R[i] = 0.0;
    }
    m_singular = false;
}

double GeoTwoCurveSolver::parameter(int i) const
{
    VYN_REQUIRE(i == 0 || i == 1);
    return m_t[i];
}

GeoPoint2D GeoTwoCurveSolver::point(int i) const
{
    VYN_REQUIRE(i == 0 || i == 1);
    return m_P[i];
}

long GeoTwoCurveSolver::computeLocalGeometry(int i)
{
    return localGeometry(*m_curves[i], m_t[i], m_P[i], m_T[i], m_C[i], m_speed[i], m_R[i]);
}

long GeoTwoCurveSolver::solve(double a0, double b0, double a1, double b1)
{
    return solve((a0 + b0) / 2.0, (a1 + b1) / 2.0);
}

long GeoTwoCurveSolver::solve(double t0, double t1)
{
    if (!m_curves[0] || !m_curves[1])
        return GeoStatus::InvalidArgument;
    const double maxStep[2] = {largestStep(*m_curves[0]), largestStep(*m_curves[1])};
    m_t[0] = t0;
    m_t[1] = t1;
    long status = GeoStatus::Success;
    for (int i = 0;;) {
        status = computeLocalGeometry(0);
        if (status == GeoStatus::Success)
            status = computeLocalGeometry(1);
        if (status != GeoStatus::Success || isSatisfied())
            break;
        const LocalKind kind0 = kindOf(m_R[0]);
        const LocalKind kind1 = kindOf(m_R[1]);
        if (kind0 == LocalKind::Point && kind1 == LocalKind::Point)
            break;
        if (kind0 == LocalKind::Point)
            status = kind1 == LocalKind::Line ? correctPointLine(0, 1) : correctPointArc(0, 1);
        else if (kind1 == LocalKind::Point)
            status = kind0 == LocalKind::Line ? correctPointLine(1, 0) : correctPointArc(1, 0);
        else if (kind0 == LocalKind::Line)
            status = kind1 == LocalKind::Line ? correctLineLine() : correctLineArc(0, 1);
        else
            status = kind1 == LocalKind::Line ? correctLineArc(1, 0) : correctArcArc();
        if (status != GeoStatus::Success || m_singular)
            break;
        // The negated tests also stop NaN steps.
        if (!(std::fabs(m_dt[0]) <= maxStep[0]) || !(std::fabs(m_dt[1]) <= maxStep[1]))
            break;
        m_t[0] += m_dt[0];
        m_t[1] += m_dt[1];
        if ((hasConverged(m_dt[0], m_t[0]) && hasConverged(m_dt[1], m_t[1])) || ++i > kTwoCurveStepLimit)
            break;
    }
    if (!m_curves[0]->pullIntoDomain(m_t[0]) || !m_curves[1]->pullIntoDomain(m_t[1]))
        return GeoStatus::NoFurtherResult;
    return status;
}

bool GeoTwoCurveSolver::singular()
{
    if (m_singular || !m_curves[0] || !m_curves[1])
        return m_singular;
    if (computeLocalGeometry(0) != GeoStatus::Success || computeLocalGeometry(1) != GeoStatus::Success)
        return m_singular;
    const LocalKind kind0 = kindOf(m_R[0]);
    const LocalKind kind1 = kindOf(m_R[1]);
    if (kind0 == LocalKind::Point && kind1 == LocalKind::Point) {
        m_singular = true;
    } else if (kind0 == LocalKind::Line && kind1 == LocalKind::Line) {
        if (std::fabs(m_T[0].crossProduct(m_T[1])) <= kParallelTangents && m_T[0].dotProduct(m_T[1]) > 0.0)
            m_singular = true;
    } else if (kind0 == LocalKind::Arc && kind1 == LocalKind::Arc) {
        const bool sameCentre = m_C[0].x() == m_C[1].x() && m_C[0].y() == m_C[1].y();
        const double largerRadius = std::max(std::fabs(m_R[0]), std::fabs(m_R[1]));
        if (sameCentre && std::fabs(m_R[0] - m_R[1]) <= kSameRadiusFraction * largerRadius)
            m_singular = true;
    }
    return m_singular;
}

// ---------------------------------------------------------------------------------------
// Nearest points

GeoCurvesDistance::GeoCurvesDistance(GeoCurve* curve0, GeoCurve* curve1, double tolerance)
    : GeoTwoCurveSolver(curve0, curve1), m_squaredTolerance(tolerance * tolerance)
{
}

GeoCurvesDistance::~GeoCurvesDistance() = default;

long GeoCurvesDistance::correctPointLine(int point, int line)
{
    m_dt[point] = 0.0;
    m_dt[line] = (m_P[point] - m_P[line]).dotProduct(m_T[line]) / m_speed[line];
    return GeoStatus::Success;
}

long GeoCurvesDistance::correctPointArc(int point, int arc)
{
    m_dt[0] = 0.0;
    m_dt[1] = 0.0;
    const GeoPoint2D toPoint = m_P[point] - m_C[arc];
    if (toPoint.module() < kCentreFraction * std::max(m_speed[0], m_speed[1])) {
        m_singular = true;
        return GeoStatus::Success;
    }
    m_dt[arc] = (m_R[arc] / m_speed[arc]) * signedAngle(m_P[arc] - m_C[arc], toPoint);
    return GeoStatus::Success;
}

// Crossing tangents: both points go to the crossing. Parallel ones: each point moves
// half-way towards the other's projection, which closes the gap along the lines in one
// step; coincident lines then hold every pair at distance zero, so nothing is singular.
long GeoCurvesDistance::correctLineLine()
{
    const GeoPoint2D d = m_P[1] - m_P[0];
    const double c = m_T[0].crossProduct(m_T[1]);
    if (std::fabs(c) <= kPivotTolerance) {
        m_dt[0] = 0.5 * d.dotProduct(m_T[0]) / m_speed[0];
        m_dt[1] = -0.5 * d.dotProduct(m_T[1]) / m_speed[1];
    } else {
        m_dt[0] = (d.crossProduct(m_T[1]) / c) / m_speed[0];
        m_dt[1] = (d.crossProduct(m_T[0]) / c) / m_speed[1];
    }
    return GeoStatus::Success;
}

long GeoCurvesDistance::correctLineArc(int line, int arc)
{
    const GeoPoint2D& C = m_C[arc];
    const GeoPoint2D& T = m_T[line];
    const GeoPoint2D fromCentre = m_P[arc] - C;
    const double footShift = -(m_P[line] - C).dotProduct(T);
    const double footSquared = (m_P[line] + footShift * T - C).moduleSquared();
    const double squaredRadius = m_R[arc] * m_R[arc];

    double shift = footShift;
    double theta = signedAngle(fromCentre, m_P[line] + shift * T - C);
    if (footSquared < squaredRadius - kTouchMargin) {
        // The line cuts the circle: go to the crossing the arc point reaches by the smaller turn.
        const double half = std::sqrt(squaredRadius - footSquared);
        const double before = footShift - half;
        const double after = footShift + half;
        const double thetaBefore = signedAngle(fromCentre, m_P[line] + before * T - C);
        const double thetaAfter = signedAngle(fromCentre, m_P[line] + after * T - C);
        if (std::fabs(thetaAfter) < std::fabs(thetaBefore)) {
            shift = after;
            theta = thetaAfter;
        } else {
            shift = before;
            theta = thetaBefore;
        }
    }
    m_dt[line] = std::fabs(shift) <= kZeroMagnitude ? shift : shift / m_speed[line];
    m_dt[arc] = (m_R[arc] / m_speed[arc]) * theta;
    return GeoStatus::Success;
}

long GeoCurvesDistance::correctArcArc()
{
    m_dt[0] = 0.0;
    m_dt[1] = 0.0;
    const double r0 = std::fabs(m_R[0]);
    const double r1 = std::fabs(m_R[1]);
    const double dc = (m_C[1] - m_C[0]).module();
    const double margin = (r0 + r1) * kPivotTolerance;
    if (margin > dc) {
        m_singular = true; // concentric: every pair of radii is as near as any other
        return GeoStatus::Success;
    }
    const bool firstLarger = r0 >= r1;
    const double f = firstLarger ? r0 : r1;
    const double e = firstLarger ? r1 : r0;
    const GeoPoint2D& largerCentre = firstLarger ? m_C[0] : m_C[1];
    const GeoPoint2D& smallerCentre = firstLarger ? m_C[1] : m_C[0];
    const GeoPoint2D q[2] = {m_P[0] - m_C[0], m_P[1] - m_C[1]};

    GeoPoint2D target[2] = {m_C[1] - m_C[0], m_C[0] - m_C[1]};
    if (dc <= f - e + margin) {
        // One circle inside the other: both look the same way, away from the larger centre.
        target[0] = smallerCentre - largerCentre;
        target[1] = target[0];
    } else if (dc < r0 + r1 - kTouchMargin) {
        if (2.0 * f * dc < margin) {
            m_singular = true;
            return GeoStatus::Success;
        }
        const GeoPoint2D u = (smallerCentre - largerCentre) / dc;
        const double cosAlpha = ((f + e) * (f - e) + dc * dc) / (2.0 * f * dc);
        const double sinAlpha = std::sqrt(std::max(0.0, 1.0 - cosAlpha * cosAlpha));
        const GeoPoint2D along = largerCentre + f * cosAlpha * u;
        const GeoPoint2D across = f * sinAlpha * leftNormal(u);
        const GeoPoint2D X1 = along + across;
        const GeoPoint2D X2 = along - across;
        auto score = [&](const GeoPoint2D& X) { return (X - m_C[0]).dotProduct(q[0]) + (X - m_C[1]).dotProduct(q[1]); };
        const GeoPoint2D& X = score(X1) > score(X2) ? X1 : X2;
        target[0] = X - m_C[0];
        target[1] = X - m_C[1];
    }
    for (int i = 0; i < 2; ++i)
        m_dt[i] = (m_R[i] / m_speed[i]) * signedAngle(q[i], target[i]);
    return GeoStatus::Success;
}

bool GeoCurvesDistance::isSatisfied()
{
    m_squaredDistance = (m_P[0] - m_P[1]).moduleSquared();
    return m_squaredTolerance >= m_squaredDistance;
}

GeoCurvesXYDistance::~GeoCurvesXYDistance() = default;

bool GeoCurvesXYDistance::isSatisfied()
{
    const double dx = m_P[0].x() - m_P[1].x();
    const double dy = m_P[0].y() - m_P[1].y();
    m_squaredDistance = dx * dx + dy * dy;
    return m_squaredTolerance > m_squaredDistance;
}

// ---------------------------------------------------------------------------------------
// Common tangent

GeoCommonTangent::GeoCommonTangent(GeoCurve* curve0, GeoCurve* curve1) : GeoTwoCurveSolver(curve0, curve1) {}

GeoCommonTangent::~GeoCommonTangent() = default;

// Works in the frame (n, n⊥) with n from centre 0 to centre 1: a tangent touches the
// circles where the radius directions have n-component L/dc (L = r0 - r1 for an outer
// tangent, r0 + r1 for an inner one, whose second radius points the other way).
long GeoCommonTangent::correctArcArc()
{
    m_dt[0] = 0.0;
    m_dt[1] = 0.0;
    m_R[0] = std::fabs(m_R[0]);
    m_R[1] = std::fabs(m_R[1]);
    const double r[2] = {m_R[0], m_R[1]};
    const GeoPoint2D centres = m_C[1] - m_C[0];
    const double dc = centres.module();
    if (std::max(r[0], r[1]) * kPivotTolerance >= dc)
        return GeoStatus::NoFurtherResult; // concentric
    const GeoPoint2D n = centres / dc;
    GeoPoint2D u[2];
    double side[2];
    for (int i = 0; i < 2; ++i) {
        u[i] = (m_P[i] - m_C[i]).normalized();
        side[i] = n.crossProduct(u[i]) >= 0.0 ? 1.0 : -1.0;
    }
    double along[2] = {1.0, 1.0};
    double L = r[0] - r[1];
    if (n.crossProduct(u[0]) * n.crossProduct(u[1]) >= 0.0) {
        if (std::fabs(L) > dc)
            return GeoStatus::NoFurtherResult;
    } else {
        along[1] = -1.0;
        L = r[0] + r[1];
        if (L > dc) {
            // Overlapping circles have no inner tangent: take the outer one on the side
            // of the larger circle's point.
            L = r[0] - r[1];
            if (std::fabs(L) > dc)
                return GeoStatus::NoFurtherResult;
            along[1] = 1.0;
            side[r[0] < r[1] ? 0 : 1] *= -1.0;
        }
    }
    const double cosBeta = L / dc;
    const double sinBeta = std::sqrt(std::max(0.0, 1.0 - cosBeta * cosBeta));
    for (int i = 0; i < 2; ++i) {
        const GeoPoint2D target = along[i] * cosBeta * n + side[i] * sinBeta * leftNormal(n);
        double theta = signedAngle(u[i], target);
        if (u[i].crossProduct(m_T[i]) < 0.0)
            theta = -theta; // the curve runs clockwise around its centre
        m_dt[i] = theta * r[i] / m_speed[i];
    }
    return GeoStatus::Success;
}

bool GeoCommonTangent::isSatisfied()
{
    const GeoPoint2D d = m_P[0] - m_P[1];
    const double bound = kTangencyFraction * d.moduleSquared();
    return std::fabs(d.crossProduct(m_T[0])) < bound && std::fabs(d.crossProduct(m_T[1])) < bound;
}

long commonTangent(GeoCurve* c0, GeoCurve* c1, double t0, double t1, double& u0, double& u1)
{
    GeoCommonTangent solver(c0, c1);
    const long status = solver.solve(t0, t1);
    if (status == GeoStatus::Success) {
        u0 = solver.parameter(0);
        u1 = solver.parameter(1);
    }
    return status;
}

// ---------------------------------------------------------------------------------------
// Minimum distance

namespace {

// The best pair found so far; the caller's outputs change only together with dist.
struct NearestPair {
    double& dist;
    double& t0;
    double& t1;
    GeoPoint2D& P0;
    GeoPoint2D& P1;
    bool succeeded = false;

    void offer(double d, double s0, double s1, const GeoPoint2D& Q0, const GeoPoint2D& Q1)
    {
        succeeded = true;
        if (d < dist) {
            dist = d;
            t0 = s0;
            t1 = s1;
            P0 = Q0;
            P1 = Q1;
        }
    }
};

bool hasEnds(const GeoCurve& curve)
{
    return curve.period() == 0.0 && curve.bounded();
}

// A corner or end of one curve against the other: its foot there, and the other's ends,
// which a foot search that stays inside the domain never returns as feet.
void offerCorner(const GeoCurve& other, double t, const GeoPoint2D& P, bool swapped, NearestPair& best)
{
    auto offer = [&](double d, double s, const GeoPoint2D& Q) {
        if (swapped)
            best.offer(d, s, t, Q, P);
        else
            best.offer(d, t, s, P, Q);
    };
    GeoPoint2D foot;
    double s = 0.0;
    double d = 0.0;
    if (other.pullBack(P, foot, s, d, kCornerPullBackTolerance, kGeoInfinity) == GeoStatus::Success)
        offer(d, s, foot);
    if (!hasEnds(other))
        return;
    GeoPoint2D end;
    if (other.evaluate(other.start(), end) == GeoStatus::Success)
        offer(P.distance(end), other.start(), end);
    if (other.evaluate(other.end(), end) == GeoStatus::Success)
        offer(P.distance(end), other.end(), end);
}

// Walks the ends and the cusps of curve; true as soon as best falls below tolerance.
bool offerCorners(GeoCurve& curve, const GeoCurve& other, bool swapped, double tolerance, NearestPair& best)
{
    auto offerAt = [&](double t) {
        GeoPoint2D P;
        if (curve.evaluate(t, P) == GeoStatus::Success)
            offerCorner(other, t, P, swapped, best);
        return best.dist < tolerance;
    };
    const bool ends = hasEnds(curve);
    if (ends && offerAt(curve.start()))
        return true;
    double t = curve.start();
    double next = t;
    // A cusp search that does not move on would loop for ever: stop there.
    while (curve.nextCusp(t, next) == GeoStatus::Success && next > t) {
        t = next;
        if (offerAt(t))
            return true;
    }
    return ends && offerAt(curve.end());
}

} // namespace

long distance(GeoCurve* c0, GeoCurve* c1, double& dist, double& t0, double& t1, GeoPoint2D& P0, GeoPoint2D& P1,
              double tolerance)
{
    if (!c0 || !c1)
        return GeoStatus::InvalidArgument;
    GeoRealArray seeds0;
    GeoRealArray seeds1;
    if (c0->seeds(seeds0, nullptr, nullptr) != GeoStatus::Success
        || c1->seeds(seeds1, nullptr, nullptr) != GeoStatus::Success)
        return GeoStatus::NoFurtherResult;

    NearestPair best{dist, t0, t1, P0, P1};
    for (int i = 0; i < seeds0.size(); ++i) {
        for (int j = 0; j < seeds1.size(); ++j) {
            // A fresh solver per pair: a singular flag left by one pair must not stop the next.
            GeoCurvesDistance solver(c0, c1, tolerance);
            const long status = solver.solve(seeds0[i], seeds1[j]);
            if (status == GeoStatus::NoFurtherResult)
                continue;
            if (status != GeoStatus::Success)
                return best.succeeded ? status : GeoStatus::NoFurtherResult;
            best.offer(std::sqrt(solver.squaredDist()), solver.parameter(0), solver.parameter(1), solver.point(0),
                       solver.point(1));
            if (dist < tolerance)
                return GeoStatus::Success;
        }
    }
    if (offerCorners(*c0, *c1, false, tolerance, best) || offerCorners(*c1, *c0, true, tolerance, best))
        return GeoStatus::Success;
    return best.succeeded ? GeoStatus::Success : GeoStatus::NoFurtherResult;
}

} // namespace VynSystem
