// Defaults of the curve interface. Each is built only on the curve's own virtual
// operations (evaluation, domain, breaks, seeds), so a curve class that evaluates gets
// them all: the adaptive chord walk, point inversion, nearest point, hit test and the
// knot placement of cubic approximations.
#include "geometry/GeoCurve.h"

#include "CubicKnotPlacement.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/CurveSolvers.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/MappedCurve.h"
#include "geometry/Nurbs.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace VynSystem {

namespace {
// Below this speed the first derivative gives no direction: the second one is asked.
constexpr double kStationarySpeed = 1e-9;
// Tolerance of the global inversion that a nearest-point search starts with.
constexpr double kNearestPointTolerance = 1e-05;
// A parameter farther than this many periods from the start is not pulled back.
constexpr double kMaxPeriodsFromStart = 1000.0;
constexpr int kSeedCount = 5;
constexpr int kDefaultComplexity = 10000000;

// Six-point Gauss-Legendre rule on [0, 1]: the nodes of one half, mirrored at 1/2.
constexpr int kGaussPairs = 3;
constexpr double kGaussNodes[kGaussPairs] = {0.033765242898424, 0.169395306766868, 0.380690406958402};
constexpr double kGaussWeights[kGaussPairs] = {0.085662246189585, 0.18038078652407, 0.233956967286345};

// Cubic pieces: the next trial aims at this share of the tolerance, and a piece whose
// error stays below the lower share is worth lengthening.
constexpr double kCubicAimShare = 0.85;
constexpr double kCubicLowShare = 0.7;
constexpr int kCubicTrials = 100;
constexpr int kCubicSampleCount = 9;

// Deviation between two curves on [0, 1]: 21 common parameters.
constexpr int kDeviationSamples = 20;
constexpr double kDeviationStep = 0.05;

// Random points lie between 8 % and 88 % of the domain.
constexpr double kRandomSpanShare = 0.8;
constexpr double kRandomOffsetShare = 0.1;

// Chord walk. The first step is a 32nd of the range and carries over from vertex to
// vertex. Deviations are squared lengths compared with tolerance²: a good chord whose
// deviation lies above the floor share is taken at once, and a new trial aims at the
// aim share.
constexpr double kWalkFirstStepShare = 0.03125;
constexpr double kWalkFloorShare = 0.25;
constexpr double kWalkAimShare = 0.6;
// A trial factor this close to 1 is no better than halving the bracket.
constexpr double kWalkFactorBand = 0.2;
constexpr double kWalkEmptyRange = 1e-6;
constexpr double kWalkFlatDeviation = 1e-9;
constexpr double kWalkBracketWidth = 1e-9;
constexpr int kWalkTrials = 99;
// Vertices after the first at most; the last one allowed is always the end of the range.
constexpr int kWalkFurtherVertices = 4095;
// Samples fall in the middle third of a chord's parameter range.
constexpr double kSampleThird = 0.3333;
// A sample this close (squared) to the chord start gives no line to measure from.
constexpr double kSampleCoincident = 1e-9;

// Candidates of the global inversion this close to the excluded parameter are skipped.
constexpr double kExcludedParameter = 1e-6;

// Knot placement of cubic approximations.
constexpr int kCubicAttempts = 10;
constexpr double kCubicToleranceGrowth = 4.0;
// The step below which a cubic piece is not split further, in parameter units.
constexpr double kCubicMinStep = 1.0;
constexpr int kCubicFullMultiplicity = 4;
// The first knot of a cubic that closes smoothly: the approximation wraps around.
constexpr int kCubicSmoothMultiplicity = 2;

// The fourth difference P0 - 4 (P1 + P3) + 6 P2 + P4.
double fourthDifference(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2, const GeoPoint2D& p3,
                        const GeoPoint2D& p4)
{
    const double x = p0.x() - 4.0 * (p1.x() + p3.x()) + 6.0 * p2.x() + p4.x();
    const double y = p0.y() - 4.0 * (p1.y() + p3.y()) + 6.0 * p2.y() + p4.y();
    return std::sqrt(x * x + y * y);
}

// How far the curve strays from the chord P0 = C(t0) to P1 = C(t1), measured at one
// pseudo-random sample (s, S) of its middle third: (2 h)² with h the distance of P1
// from the line through P0 and S. The deviation only grows.
long sampleChordDeviation(const GeoCurve& curve, double t0, const GeoPoint2D& P0, double t1, const GeoPoint2D& P1,
                          double& deviation, double& s, GeoPoint2D& S)
{
    const GeoPoint2D D = P1 - P0;
    const double u = geoRandom() / static_cast<double>(kGeoRandomMax);
    s = t0 + (t1 - t0) * kSampleThird * (u + 1.0);
    const long status = curve.evaluate(s, S);
    if (status != GeoStatus::Success)
        return status;
    const GeoPoint2D V = S - P0;
    const double vv = V.dotProduct(V);
    double f = 0.0;
    if (std::fabs(vv) <= kSampleCoincident) {
        f = D.dotProduct(D);
    } else {
        const double cross = D.crossProduct(V);
        f = 4.0 * cross * cross / vv;
    }
    deviation = std::max(deviation, f);
    return GeoStatus::Success;
}

// The chord, then its two halves at the first sample, each while the deviation stays
// within tol2. ok tells whether all three passed; the last sample's status is returned.
long checkChordDeviation(const GeoCurve& curve, double tol2, double t0, const GeoPoint2D& P0, double t1,
                         const GeoPoint2D& P1, double& deviation, bool& ok)
{
    deviation = 0.0;
    ok = false;
    double s1 = 0.0;
    GeoPoint2D S1;
    double s = 0.0;
    GeoPoint2D S;
    long status = sampleChordDeviation(curve, t0, P0, t1, P1, deviation, s1, S1);
    if (status != GeoStatus::Success || deviation > tol2)
        return status;
    status = sampleChordDeviation(curve, t0, P0, s1, S1, deviation, s, S);
    if (status != GeoStatus::Success || deviation > tol2)
        return status;
    status = sampleChordDeviation(curve, s1, S1, t1, P1, deviation, s, S);
    if (status != GeoStatus::Success || deviation > tol2)
        return status;
    ok = true;
    return status;
}

// The state of one chord walk over [a, b]: the last vertex (a, P0) and the step that
// carries over to the next one.
class ChordWalk {
public:
    ChordWalk(const GeoCurve& curve, double a, double b, double tolerance)
        : m_curve(curve)
        , m_b(b)
        , m_tol2(tolerance * tolerance)
        , m_floor(kWalkFloorShare * m_tol2)
        , m_aim(kWalkAimShare * m_tol2)
        , m_step((b - a) * kWalkFirstStepShare)
        , m_a(a)
    {
    }

    long start() { return m_curve.evaluate(m_a, m_P0); }
    bool atEnd() const { return !(m_b > m_a); }
    double parameter() const { return m_a; }
    const GeoPoint2D& point() const { return m_P0; }

    // Moves (a, P0) to the next vertex: the end of a chord whose deviation lies between
    // the floor and the tolerance, or the nearest the trials came to one.
    long advance()
    {
        double lo = m_a;
        double hi = m_b;
        // Trials never pass the end of the range: a curve need not evaluate beyond it.
        double t = std::min(m_a + m_step, m_b);
        m_step = t - m_a;
        bool first = true;
        GeoPoint2D P1;
        for (int trial = 0; trial < kWalkTrials; ++trial) {
            long status = m_curve.evaluate(t, P1);
            if (status != GeoStatus::Success)
                return status;
            double deviation = 0.0;
            bool ok = false;
            status = checkChordDeviation(m_curve, m_tol2, m_a, m_P0, t, P1, deviation, ok);
            if (status != GeoStatus::Success)
                return status;
            if (!ok) {
                hi = t;
            } else {
                lo = t;
                if (deviation > m_floor)
                    break;
            }
            t = nextTrial(lo, hi, deviation, first);
            first = false;
            m_step = t - m_a;
            if (lo + kWalkBracketWidth > hi)
                break;
        }
        // When the bracket closed or the trials ran out, t is the trial computed after the
        // last evaluation: within the bracket width of it, or the best guess left.
        m_a = t;
        m_P0 = P1;
        return GeoStatus::Success;
    }

    // The last vertex a walk may hand out: the end of the range.
    long finish()
    {
        const long status = m_curve.evaluate(m_b, m_P0);
        if (status != GeoStatus::Success)
            return status;
        m_step = m_b - m_a;
        m_a = m_b;
        return GeoStatus::Success;
    }

private:
    double nextTrial(double lo, double hi, double deviation, bool first) const
    {
        const double middle = (lo + hi) / 2.0;
        double t = middle;
        if (deviation < kWalkFlatDeviation) {
            t = first ? hi : middle;
        } else {
            // Deviation grows with the fourth power of the step.
            const double f = std::sqrt(std::sqrt(m_aim / deviation));
            t = std::fabs(f - 1.0) <= kWalkFactorBand ? middle : m_a + f * m_step;
        }
        if (t > hi || t < lo)
            t = middle;
        return t;
    }

    const GeoCurve& m_curve;
    const double m_b;
    const double m_tol2;
    const double m_floor;
    const double m_aim;
    double m_step;
    double m_a;
    GeoPoint2D m_P0;
};

bool holds(const GeoRealArray& values, double x)
{
    for (int i = 0; i < values.size(); ++i)
        if (values[i] == x)
            return true;
    return false;
}

long handOut(const GeoPoint2D& point, double t, GeoAffine* affine, GeoCache& cache)
{
    GeoPoint2D vertex = point;
    if (affine)
        affine->applyToPoint(vertex, vertex);
    return cache.accept(vertex, t);
}
} // namespace

GeoCurve::GeoCurve() = default;

GeoCurve::GeoCurve(const GeoCurve& other) : GeoObject(other) {}

GeoCurve& GeoCurve::operator=(const GeoCurve& other)
{
    GeoObject::operator=(other);
    m_extents.reset();
    return *this;
}

GeoCurve::~GeoCurve() = default;

GeoCurve::CurveType GeoCurve::type() const
{
    return eGeneric;
}

long GeoCurve::setDomain(double, double)
{
    return GeoStatus::NotProvided;
}

GeoPoint2D GeoCurve::vectTangent(double&)
{
    return GeoPoint2D::Point2D_Nul;
}

double GeoCurve::paramUnifPoint(const GeoPoint2D&, const double&) const
{
    return -1.0;
}

bool GeoCurve::isPlanar() const
{
    return false;
}

long GeoCurve::startPoint(GeoPoint2D& point) const
{
    return evaluate(start(), point);
}

long GeoCurve::endPoint(GeoPoint2D& point) const
{
    return evaluate(end(), point);
}

bool GeoCurve::closed() const
{
    GeoPoint2D first;
    GeoPoint2D last;
    if (startPoint(first) != GeoStatus::Success || endPoint(last) != GeoStatus::Success)
        return false;
    return first.equals(last, kPointEqualTolerance);
}

bool GeoCurve::bounded() const
{
    return start() > -kGeoInfinity && end() < kGeoInfinity;
}

bool GeoCurve::degenerate() const
{
    return end() < start() + kPivotTolerance;
}

long GeoCurve::integrate(GeoRealFunction& f, double a, double b, double& result) const
{
    const double h = b - a;
    double sum = 0.0;
    long status = GeoStatus::Success;
    // A failing node ends the sum: only complete pairs are counted.
    for (int i = 0; i < kGaussPairs; ++i) {
        double low = 0.0;
        double high = 0.0;
        status = f.evaluate(a + kGaussNodes[i] * h, low);
        if (status == GeoStatus::Success)
            status = f.evaluate(b - kGaussNodes[i] * h, high);
        if (status != GeoStatus::Success)
            break;
        sum += kGaussWeights[i] * (low + high);
    }
    result = h * sum;
    return status;
}

long GeoCurve::getCurvature(double t, double& curvature, GeoPoint2D* normal) const
{
    GeoPoint2D point;
    GeoPoint2D tangent;
    return evaluate(t, point, tangent, curvature, nullptr, normal);
}

long GeoCurve::evaluate(double t, GeoPoint2D& point, GeoPoint2D& tangent, double& curvature, double* speed,
                        GeoPoint2D*) const
{
    curvature = kGeoInfinity;
    GeoPoint2D derivatives[3];
    const long status = evaluate(t, 2, derivatives);
    if (status != GeoStatus::Success)
        return status;
    point = derivatives[0];
    const GeoPoint2D& first = derivatives[1];
    const GeoPoint2D& second = derivatives[2];
    const double s = first.module();

    if (std::fabs(s) <= kStationarySpeed) {
        // A cusp or a stop: the second derivative still gives the direction of travel.
        tangent = GeoPoint2D(0.0, 0.0);
        const double s2 = second.module();
        if (std::fabs(s2) <= kStationarySpeed)
            return GeoStatus::NoTangent;
        tangent = GeoPoint2D(second.x() / s2, second.y() / s2);
    } else {
        tangent = GeoPoint2D(first.x() / s, first.y() / s);
        curvature = tangent.crossProduct(second) / (s * s);
    }
    if (speed)
        *speed = s;
    return GeoStatus::Success;
}

long GeoCurve::evaluate(double, int, GeoPoint2D*) const
{
    return GeoStatus::NotProvided;
}

long GeoCurve::evaluate(double, GeoPoint2D&, GeoPoint2D&) const
{
    return GeoStatus::NotProvided;
}

long GeoCurve::evaluate(double, GeoPoint2D&) const
{
    return GeoStatus::NotProvided;
}

long GeoCurve::evaluateHomogeneous(double t, GeoPoint2D& point, double& weight) const
{
    weight = 1.0;
    return evaluate(t, point);
}

long GeoCurve::curvature(double t, double& curvature, GeoPoint2D* normal) const
{
    GeoPoint2D point;
    GeoPoint2D tangent;
    return evaluate(t, point, tangent, curvature, nullptr, normal);
}

long GeoCurve::linearize(double tolerance, GeoAffine* affine, GeoCache& cache) const
{
    return linearizePart(start(), end(), tolerance, affine, cache);
}

long GeoCurve::linearizePart(double from, double to, double tolerance, GeoAffine* affine, GeoCache& cache) const
{
    if (from + kWalkEmptyRange > to)
        return GeoStatus::Success;
    // An unbounded or NaN range has no first step to take.
    if (!std::isfinite(to - from))
        return GeoStatus::InvalidArgument;
    // Every walk draws the same samples, so walking a curve twice gives the same polyline.
    geoSeedRandom(0);

    ChordWalk walk(*this, from, to, tolerance);
    long status = walk.start();
    if (status != GeoStatus::Success)
        return status;
    if (!cache.started()) {
        status = handOut(walk.point(), walk.parameter(), affine, cache);
        if (status != GeoStatus::Success)
            return status;
    }
    for (int vertex = 1; vertex <= kWalkFurtherVertices && !walk.atEnd(); ++vertex) {
        // The vertex budget never leaves the polyline short of the end.
        status = vertex < kWalkFurtherVertices ? walk.advance() : walk.finish();
        if (status != GeoStatus::Success)
            return status;
        status = handOut(walk.point(), walk.parameter(), affine, cache);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long GeoCurve::pullBack(GeoPoint2D point, GeoPoint2D& foot, double& t, double& distance, double tolerance,
                        double excluded) const
{
    // Squared distances throughout the search.
    distance = kGeoInfinity;
    const double stop = tolerance * tolerance;
    bool found = false;
    const auto offer = [&](double candidate, const GeoPoint2D& Q, double squaredDistance) {
        if (squaredDistance < distance && std::fabs(candidate - excluded) > kExcludedParameter) {
            foot = Q;
            t = candidate;
            distance = squaredDistance;
            found = true;
        }
    };
    const auto finish = [&](long status) {
        distance = found ? std::sqrt(distance) : kGeoInfinity;
        return status;
    };

    GeoRealArray* rawBreaks = nullptr;
    long status = breaks(1, rawBreaks);
    if (status != GeoStatus::Success)
        return finish(status);
    const std::unique_ptr<GeoRealArray> parameters(rawBreaks);
    for (int i = 0; i < parameters->size() && !(stop > distance); ++i) {
        const double b = (*parameters)[i];
        GeoPoint2D Q;
        status = evaluate(b, Q);
        if (status != GeoStatus::Success)
            return finish(status);
        offer(b, Q, (Q - point).dotProduct(Q - point));
    }
    // Breaks need not hold both ends (a clamped spline reports its start only), and a
    // seed whose foot lies beyond an end runs off the curve: the ends are candidates too.
    if (period() == 0.0 && bounded()) {
        for (const double e : {start(), end()}) {
            if (stop > distance || holds(*parameters, e))
                continue;
            GeoPoint2D Q;
            status = evaluate(e, Q);
            if (status != GeoStatus::Success)
                return finish(status);
            offer(e, Q, (Q - point).dotProduct(Q - point));
        }
    }

    parameters->removeAll();
    status = seeds(*parameters, nullptr, nullptr);
    if (status != GeoStatus::Success)
        return finish(status);
    GeoPullBack solver(this, point, stop);
    long solveStatus = GeoStatus::Success;
    for (int i = 0; i < parameters->size() && !(stop > distance); ++i) {
        solveStatus = solver.solve((*parameters)[i]);
        if (solveStatus == GeoStatus::Success)
            offer(solver.parameter(), solver.point(), solver.squaredDistance());
    }
    // A foot found earlier stands whatever a later seed answered; without one the
    // search reports why it found none (14 when every seed ran off the curve).
    if (found)
        return finish(GeoStatus::Success);
    return finish(solveStatus == GeoStatus::Success ? GeoStatus::NoFurtherResult : solveStatus);
}

long GeoCurve::pullBack(const GeoPoint2D& point, double t0, GeoPoint2D& foot, double& t, double& distance) const
{
    GeoPullBack solver(this, point, 0.0);
    const long status = solver.solve(t0);
    if (status != GeoStatus::Success)
        return status;
    foot = solver.point();
    t = solver.parameter();
    distance = solver.squaredDistance();
    return status;
}

bool GeoCurve::pullIntoDomain(double& t) const
{
    const double s = start();
    const double e = end();
    const double p = period();
    double x = t;
    if (p != 0.0) {
        // Also refuses NaN and a non-positive period, which no loop could bring home.
        if (!(std::fabs(t - s) < kMaxPeriodsFromStart * p))
            return false;
        // A period below the resolution of x would leave x where it is.
        while (x >= e + kDomainSnap && x - p != x)
            x -= p;
        while (x <= s - kDomainSnap && x + p != x)
            x += p;
    }
    if (std::fabs(x - s) <= kDomainSnap)
        x = s;
    else if (std::fabs(x - e) <= kDomainSnap)
        x = e;
    if (s - kDomainSnap <= x && x <= e + kDomainSnap) {
        t = x;
        return true;
    }
    return false;
}

long GeoCurve::nearestPoint(GeoPoint2D point, GeoPoint2D& nearest, double& t, double& distance,
                            bool skipStart) const
{
    distance = kGeoInfinity;
    long status = pullBack(point, nearest, t, distance, kNearestPointTolerance, kGeoInfinity);
    if (status != GeoStatus::Success)
        distance = kGeoInfinity;

    GeoPoint2D extremity;
    if (!skipStart && startPoint(extremity) == GeoStatus::Success && extremity.distance(point) < distance) {
        distance = extremity.distance(point);
        nearest = extremity;
        t = start();
        status = GeoStatus::Success;
    }
    if (endPoint(extremity) == GeoStatus::Success && extremity.distance(point) < distance) {
        distance = extremity.distance(point);
        nearest = extremity;
        t = end();
        return GeoStatus::Success;
    }
    return status;
}

long GeoCurve::nearestPoint(GeoPoint2D point, double, GeoPoint2D& nearest, double& t, double& distance) const
{
    return nearestPoint(point, nearest, t, distance, false);
}

bool GeoCurve::hitTest(const GeoPoint2D& point, double tolerance) const
{
    GeoPoint2D foot;
    double t = 0.0;
    double distance = kGeoInfinity;
    return pullBack(point, foot, t, distance, tolerance, kGeoInfinity) == GeoStatus::Success
        && tolerance >= distance;
}

long GeoCurve::breaks(int, GeoRealArray*& array) const
{
    array = nullptr;
    std::unique_ptr<GeoRealArray> parameters(new (std::nothrow) GeoRealArray);
    if (!parameters)
        return GeoStatus::NoMemory;
    if (period() == 0.0) {
        for (const double t : {start(), end()}) {
            const long status = parameters->add(t);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    array = parameters.release();
    return GeoStatus::Success;
}

long GeoCurve::seeds(GeoRealArray& array, double* from, double* to) const
{
    const double a = from ? *from : start();
    const double b = to ? *to : end();
    const double step = (b - a) * 0.25;
    double seed = a;
    for (int i = 0; i < kSeedCount; ++i) {
        const long status = array.add(seed);
        if (status != GeoStatus::Success)
            return status;
        seed += step;
    }
    return GeoStatus::Success;
}

long GeoCurve::updateIntercepts(CRay*, int&)
{
    return GeoStatus::NotProvided;
}

long GeoCurve::updateExtents(bool, bool, GeoRectangle&, GeoAffine*)
{
    return GeoStatus::NotProvided;
}

long GeoCurve::wireframe(bool continued, GeoRectangle& rectangle, GeoAffine* affine)
{
    return updateExtents(true, continued, rectangle, affine);
}

long GeoCurve::nextSlice(int& index, GeoCurve*& slice)
{
    // Without slicing of its own the curve is one slice, and none follows.
    slice = this;
    ++index;
    return GeoStatus::NoFurtherResult;
}

long GeoCurve::nextCusp(double, double& next)
{
    next = end();
    return GeoStatus::NoFurtherResult;
}

bool GeoCurve::affineInvariant() const
{
    return false;
}

long GeoCurve::transform(GeoTransform&)
{
    return GeoStatus::NotProvided;
}

long GeoCurve::transformCopy(GeoTransform& transform, GeoCurve*& copy) const
{
    copy = nullptr;
    // A curve that cannot take the transform itself is shown through it.
    if (!affineInvariant() || !transform.affine()) {
        long status = GeoStatus::Success;
        std::unique_ptr<GeoCurve> view(new (std::nothrow) GeoTransformedCurve(this, &transform, status));
        if (!view)
            return GeoStatus::NoMemory;
        if (status != GeoStatus::Success)
            return status;
        copy = view.release();
        return GeoStatus::Success;
    }
    std::unique_ptr<GeoCurve> transformed(clone());
    if (!transformed)
        return GeoStatus::NoMemory;
    const long status = transformed->transform(transform);
    if (status != GeoStatus::Success)
        return status;
    copy = transformed.release();
    return GeoStatus::Success;
}

long GeoCurve::reverse()
{
    return GeoStatus::NotProvided;
}

long GeoCurve::move(const GeoPoint2D&)
{
    return GeoStatus::NotProvided;
}

long GeoCurve::getApproximation(double tolerance, GeoCurve*& approximation)
{
    approximation = nullptr;
    long status = GeoStatus::Success;
    std::unique_ptr<GeoNurbs> curve(new (std::nothrow) GeoNurbs(*this, tolerance, status));
    if (!curve)
        return GeoStatus::NoMemory;
    if (status != GeoStatus::Success)
        return status;
    approximation = curve.release();
    return GeoStatus::Success;
}

namespace {
// 2 when the curve closes with first and second derivatives agreeing at the seam (the
// cubic then wraps around), else 4. points receives C, C', C'' at the start and at the
// end. Matching derivatives alone are no seam: an open straight line has them too.
long cubicEndMultiplicity(const GeoCurve& curve, GeoPoint2D* points, int& multiplicity)
{
    int orders = 2;
    if (curve.evaluate(curve.start(), 2, points) != GeoStatus::Success
        || curve.evaluate(curve.end(), 2, points + 3) != GeoStatus::Success) {
        orders = 0;
        if (const long status = curve.evaluate(curve.start(), points[0]))
            return status;
        if (const long status = curve.evaluate(curve.end(), points[3]))
            return status;
    }
    if (!points[0].equals(points[3], kPointEqualTolerance))
        orders = 0;
    int matching = kCubicFullMultiplicity;
    for (int i = 1; i <= orders && points[i].equals(points[i + 3], kPointEqualTolerance); ++i)
        --matching;
    multiplicity = matching >= kCubicFullMultiplicity - 1 ? kCubicFullMultiplicity : kCubicSmoothMultiplicity;
    return GeoStatus::Success;
}

// One attempt: the start knots, then a knot per cubic piece until a piece reaches the
// end. count receives the number of knots stored.
long cubicKnotsAttempt(GeoCurve& curve, double tolerance, double minStep, int endMultiplicity, double& t,
                       GeoPoint2D* points, double& h, bool& atEnd, GeoKnots& knots, int& count)
{
    atEnd = false;
    for (count = 0; count < endMultiplicity; ++count)
        if (const long status = knots.add(t))
            return status;
    h = curve.end() - curve.start();
    while (count < GeoKnots::kMaxStoredKnots) {
        atEnd = false;
        long status = curve.cubicNextKnot(tolerance, minStep, t, points, h, atEnd);
        if (status != GeoStatus::Success || atEnd)
            return status;
        // No piece reached the end and the next knot would lie on or past it: the vector
        // would break, and the pieces beyond could run on for ever. Try a wider tolerance.
        if (!(t < curve.end()))
            return GeoStatus::NoFurtherResult;
        status = knots.add(t);
        if (status != GeoStatus::Success)
            return status;
        ++count;
    }
    return GeoStatus::NoFurtherResult;
}
} // namespace

long placeCubicKnots(GeoCurve& curve, double tolerance, double minStep, GeoKnots*& knots)
{
    knots = nullptr;
    long status = GeoStatus::Success;
    std::unique_ptr<GeoKnots> result(new (std::nothrow) GeoKnots(3, 0, status));
    if (!result)
        return GeoStatus::NoMemory;
    if (status != GeoStatus::Success)
        return status;

    GeoPoint2D points[kCubicSampleCount];
    int endMultiplicity = kCubicFullMultiplicity;
    status = cubicEndMultiplicity(curve, points, endMultiplicity);
    if (status != GeoStatus::Success)
        return status;

    double t = curve.start();
    double h = 0.0;
    bool atEnd = false;
    int count = 0;
    for (int attempt = 0; attempt < kCubicAttempts && !atEnd; ++attempt) {
        if (attempt > 0) {
            tolerance *= kCubicToleranceGrowth;
            result->removeAll();
        }
        t = curve.start();
        status = curve.evaluate(t, points[0]);
        if (status != GeoStatus::Success)
            return status;
        status = cubicKnotsAttempt(curve, tolerance, minStep, endMultiplicity, t, points, h, atEnd, *result, count);
        if (status != GeoStatus::Success)
            atEnd = false;
    }
    if (!atEnd)
        return GeoStatus::NotProvided;

    // The last inner knot sits at least halfway from the knot before it to the end.
    if (count > kCubicFullMultiplicity)
        (*result)[count - 1] = std::max(t - h, ((*result)[count - 2] + t) / 2.0);
    result->set(count, t);
    knots = result.release();
    return GeoStatus::Success;
}

long GeoCurve::cubicKnots(double tolerance, GeoKnots*& knots)
{
    knots = nullptr;
    // A negative or NaN tolerance could never be met: the search would not end.
    if (!(tolerance > kPivotTolerance) || !(end() - start() >= kPivotTolerance))
        return GeoStatus::Degenerate;
    if (!std::isfinite(end() - start()))
        return GeoStatus::InvalidArgument;
    return placeCubicKnots(*this, tolerance, kCubicMinStep, knots);
}

long GeoCurve::cubicError(double t, double h, double tolerance, GeoPoint2D* points, double& error)
{
    if (!points)
        return GeoStatus::InvalidArgument;
    const double k = h / 8.0;
    const auto sample = [&](int i) { return evaluate(t + i * k, points[i]); };

    for (int i = 2; i < kCubicSampleCount; i += 2)
        if (const long status = sample(i))
            return status;
    error = fourthDifference(points[0], points[2], points[4], points[6], points[8]);
    if (error > tolerance)
        return GeoStatus::NoFurtherResult;

    for (int i = 1; i < kCubicSampleCount; i += 2)
        if (const long status = sample(i))
            return status;
    // The first half at step k: its difference scales by 2^4 against the step 2k above.
    error = std::max(error, 16.0 * fourthDifference(points[0], points[1], points[2], points[3], points[4]));
    if (error > tolerance)
        return GeoStatus::NoFurtherResult;
    error = std::max(error, fourthDifference(points[4], points[5], points[6], points[7], points[8]));
    return error > tolerance ? GeoStatus::NoFurtherResult : GeoStatus::Success;
}

int GeoCurve::complexity() const
{
    return kDefaultComplexity;
}

long GeoCurve::resetStart(double)
{
    VYN_INVALID_OPERATION();
}

long GeoCurve::resetEnd(double)
{
    VYN_INVALID_OPERATION();
}

long GeoCurve::replaceWithRestriction(double from, double to, GeoCurve*& result)
{
    const long status = setDomain(from, to);
    result = status == GeoStatus::Success ? this : nullptr;
    return status;
}

long GeoCurve::updateAreaIntegral(double& area, GeoPoint2D*) const
{
    CCurl curl(this);
    double value = 0.0;
    const long status = integrate(curl, start(), end(), value);
    if (status == GeoStatus::Success)
        area += value;
    return status;
}

GeoRectangle GeoCurve::extents()
{
    if (!m_extents) {
        m_extents = std::make_unique<GeoRectangle>();
        updateExtents(true, false, *m_extents, nullptr);
    }
    return *m_extents;
}

long GeoCurve::cubicNextKnot(double tolerance, double minStep, double& t, GeoPoint2D* points, double& h,
                             bool& atEnd)
{
    if (!points)
        return GeoStatus::InvalidArgument;
    atEnd = false;
    const double low = kCubicLowShare * tolerance;
    const double aim = kCubicAimShare * tolerance;
    double good = t;
    double upper = kGeoInfinity;
    double candidate = t + h;
    double error = 0.0;
    long status = GeoStatus::Success;

    for (int trial = 0; trial < kCubicTrials; ++trial) {
        status = cubicError(t, h, tolerance, points, error);
        if (status == GeoStatus::NoFurtherResult) {
            upper = t + h;
            status = GeoStatus::Success;
        } else if (status != GeoStatus::Success) {
            break;
        } else {
            good = t + h;
            if (error > low)
                break;
        }
        if (good >= end() || minStep > upper - good)
            break;

        if (error < kPivotTolerance) {
            h = end() - t;
            candidate = end();
        } else {
            h *= std::sqrt(std::sqrt(aim / error));
            candidate = t + h;
        }
        if (candidate > upper - minStep || candidate < good + minStep) {
            candidate = (upper + good) / 2.0;
            h = candidate - t;
        }
    }

    if (good - t < kPivotTolerance) {
        t = candidate;
    } else {
        atEnd = good >= end();
        t = atEnd ? end() : good;
    }
    points[0] = points[kCubicSampleCount - 1];
    return status;
}

double GeoCurve::maxDeviation(GeoCurve& other)
{
    double largest = 0.0;
    for (int i = 0; i <= kDeviationSamples; ++i) {
        const double u = i * kDeviationStep;
        GeoPoint2D mine;
        GeoPoint2D theirs;
        evaluate(u, mine);
        other.evaluate(u, theirs);
        largest = std::max(largest, mine.distance(theirs));
    }
    return largest;
}

long GeoCurve::randomPoint(double& t, GeoPoint2D& point, GeoPoint2D& derivative)
{
    const double span = kRandomSpanShare * (end() - start());
    t = span;
    if (std::fabs(span) <= kPivotTolerance)
        return GeoStatus::NotProvided;
    const double r = geoRandom() / static_cast<double>(kGeoRandomMax);
    t = start() + span * (r + kRandomOffsetShare);
    return evaluate(t, point, derivative);
}

bool GeoCurve::snapParameter(double a, double tolerance, double& t) const
{
    GeoPoint2D point;
    GeoPoint2D derivative;
    if (evaluate((t + a) / 2.0, point, derivative) != GeoStatus::Success)
        return false;
    if (tolerance >= derivative.module() * std::fabs(t - a)) {
        t = a;
        return true;
    }
    return false;
}

CCurl::CCurl(const GeoCurve* curve) : m_curve(curve)
{
    VYN_REQUIRE(curve != nullptr);
    m_start = curve->start();
    m_end = curve->end();
}

CCurl::~CCurl() = default;

GeoRealFunction* CCurl::clone() const
{
    return new CCurl(*this);
}

long CCurl::evaluate(double t, double& value)
{
    GeoPoint2D point;
    GeoPoint2D derivative;
    const long status = m_curve->evaluate(t, point, derivative);
    if (status == GeoStatus::Success)
        value = point.crossProduct(derivative);
    return status;
}

} // namespace VynSystem
