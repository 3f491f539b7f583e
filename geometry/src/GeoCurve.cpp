// Defaults of the curve interface. Each is built only on the curve's own virtual
// operations (evaluation, domain, pull-back), so a curve class that evaluates gets
// them all; the walk, the solvers and the knot placement answer -1 until provided.
#include "geometry/GeoCurve.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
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

// The fourth difference P0 - 4 (P1 + P3) + 6 P2 + P4.
double fourthDifference(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2, const GeoPoint2D& p3,
                        const GeoPoint2D& p4)
{
    const double x = p0.x() - 4.0 * (p1.x() + p3.x()) + 6.0 * p2.x() + p4.x();
    const double y = p0.y() - 4.0 * (p1.y() + p3.y()) + 6.0 * p2.y() + p4.y();
    return std::sqrt(x * x + y * y);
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

long GeoCurve::linearizePart(double, double, double, GeoAffine*, GeoCache&) const
{
    return GeoStatus::NotProvided;
}

long GeoCurve::pullBack(GeoPoint2D, GeoPoint2D&, double&, double&, double, double) const
{
    return GeoStatus::NotProvided;
}

long GeoCurve::pullBack(const GeoPoint2D&, double, GeoPoint2D&, double&, double&) const
{
    return GeoStatus::NotProvided;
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
    // Other curves need a transformed-curve wrapper, which this kernel does not provide yet.
    if (!affineInvariant() || !transform.affine())
        return GeoStatus::NotProvided;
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

long GeoCurve::getApproximation(double, GeoCurve*& approximation)
{
    approximation = nullptr;
    return GeoStatus::NotProvided;
}

long GeoCurve::cubicKnots(double, GeoKnots*& knots)
{
    knots = nullptr;
    return GeoStatus::NotProvided;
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
