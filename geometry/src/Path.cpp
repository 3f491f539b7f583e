// Paths: chains of owned curves. Walks, nearest points and hit tests visit the curves in
// order; the inside tests cast rays and count crossings, answering 14 wherever a ray meets
// a curve end or grazes a curve, so that the caller can try another direction.
#include "geometry/Path.h"

#include "geometry/CurvePair.h"
#include "geometry/CurveSolvers.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/MappedCurve.h"
#include "geometry/Ray.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace VynSystem {

namespace {
// End points closer than this make a closed path.
constexpr double kClosedGap = 1e-6;
// Tolerance of the ray-curve intersections of the inside tests.
constexpr double kCrossingTolerance = 1e-6;
// A crossing this near the ray's origin puts the origin on the path.
constexpr double kOnPathTolerance = 1e-6;
// Sine of the angle below which the ray grazes the curve rather than crossing it; taken
// relative to both vectors so that the test does not depend on the drawing's scale.
constexpr double kGrazingSine = 1e-6;
// Rays cast for one sample point of contain() before it gives up on an undetermined count.
constexpr int kContainAttempts = 50;

// The box the ray sweeps: it reaches the largest double on every side the ray heads to.
GeoRectangle sweptBox(const CRay& ray)
{
    const GeoPoint2D origin = ray.origin();
    const GeoPoint2D direction = ray.Direction();
    const auto reach = [](double from, double towards, double& low, double& high) {
        low = towards < 0.0 ? -kGeoInfinity : from;
        high = towards > 0.0 ? kGeoInfinity : from;
    };
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    reach(origin.x(), direction.x(), left, right);
    reach(origin.y(), direction.y(), bottom, top);
    return GeoRectangle(left, right, bottom, top);
}

// The ray parameters of the ray's crossings with the curve. 14 when the ray passes through
// an end of the curve (where the next curve may count it again) or grazes it.
long rayCrossings(CRay& ray, const GeoRectangle& rayBox, GeoCurve& curve, GeoRealArray& rayParameters)
{
    rayParameters.removeAll();
    GeoRectangle curveBox;
    // A curve without a box is intersected anyway: skipping it could miss a crossing.
    if (curve.updateExtents(false, false, curveBox, nullptr) == GeoStatus::Success
        && !curveBox.intersect(rayBox, true))
        return GeoStatus::Success;

    GeoRealArray curveParameters;
    long status = intersect(&ray, &curve, rayParameters, curveParameters, kCrossingTolerance);
    // Intersection with a composite answers -1 for a ray that misses it.
    const bool missedComposite = status == GeoStatus::NotProvided && curve.type() == GeoCurve::eComposite
        && rayParameters.size() == 0 && curveParameters.size() == 0;
    if (missedComposite)
        return GeoStatus::Success;
    if (status != GeoStatus::Success)
        return status;
    const GeoPoint2D direction = ray.Direction();
    for (int j = 0; j < curveParameters.size(); ++j) {
        const double s = curveParameters[j];
        if (std::fabs(s - curve.start()) <= kPivotTolerance || std::fabs(s - curve.end()) <= kPivotTolerance)
            return GeoStatus::NoFurtherResult;
        GeoPoint2D point;
        GeoPoint2D derivative;
        status = curve.evaluate(s, point, derivative);
        if (status != GeoStatus::Success)
            return status;
        if (std::fabs(derivative.crossProduct(direction)) <= kGrazingSine * derivative.module() * direction.module())
            return GeoStatus::NoFurtherResult;
    }
    return GeoStatus::Success;
}

double smallest(const GeoRealArray& values)
{
    double least = kGeoInfinity;
    for (int i = 0; i < values.size(); ++i)
        least = std::min(least, values[i]);
    return least;
}
} // namespace

GeoPath::GeoPath()
{
    setID(0);
}

GeoPath::GeoPath(int n)
    : GeoObjectArray(n)
{
    setID(0);
}

GeoPath::GeoPath(const GeoPath& other, long& status)
    : m_flags(other.m_flags), m_startTrim(other.m_startTrim), m_endTrim(other.m_endTrim)
{
    setID(other.id());
    status = appendClonesOf(other);
}

GeoPath& GeoPath::operator=(const GeoPath& other)
{
    if (this == &other)
        return *this;
    // The curves dropped here are owned by this path and nobody else.
    purge();
    m_flags = other.m_flags;
    m_startTrim = other.m_startTrim;
    m_endTrim = other.m_endTrim;
    setID(other.id());
    // No status to report: the path keeps the curves copied before a failure.
    appendClonesOf(other);
    return *this;
}

GeoPath::~GeoPath() = default;

long GeoPath::appendClonesOf(const GeoPath& other)
{
    for (int i = 0; i < other.size(); ++i) {
        std::unique_ptr<GeoCurve> copy(other.curve(i)->clone());
        if (!copy)
            return GeoStatus::NoMemory;
        const long status = GeoObjectArray::add(copy.get());
        if (status != GeoStatus::Success)
            return status;
        copy.release();
    }
    return GeoStatus::Success;
}

long GeoPath::add(GeoObject* object)
{
    if (!dynamic_cast<GeoCurve*>(object))
        return GeoStatus::InvalidArgument;
    return GeoObjectArray::add(object);
}

long GeoPath::insert(GeoObject* object, int i)
{
    if (!dynamic_cast<GeoCurve*>(object))
        return GeoStatus::InvalidArgument;
    return GeoObjectArray::insert(object, i);
}

bool GeoPath::fillable() const
{
    return !hasProperty(kNotFillable);
}

bool GeoPath::showBorder() const
{
    return !hasProperty(kBorderHidden);
}

bool GeoPath::hidden() const
{
    return hasProperty(kHidden);
}

bool GeoPath::snappable() const
{
    return !hasProperty(kNotSnappable);
}

bool GeoPath::hasGaps() const
{
    return hasProperty(kGaps);
}

bool GeoPath::closed() const
{
    return hasProperty(kClosed);
}

void GeoPath::setClosed(bool closed)
{
    setProperty(kClosed, closed);
}

void GeoPath::setFillable(bool fillable)
{
    setProperty(kNotFillable, !fillable);
}

void GeoPath::setShowBorder(bool show)
{
    setProperty(kBorderHidden, !show);
}

void GeoPath::setSnappable(bool snappable)
{
    setProperty(kNotSnappable, !snappable);
}

void GeoPath::setHidden(bool hidden)
{
    setProperty(kHidden, hidden);
}

void GeoPath::setProperty(unsigned char bits, bool on)
{
    if (on)
        m_flags |= bits;
    else
        m_flags &= static_cast<unsigned char>(~bits);
}

GeoCurve* GeoPath::curve(int i) const
{
    return static_cast<GeoCurve*>((*this)[i]);
}

long GeoPath::add(GeoCurve* curve, bool connected)
{
    if (!curve)
        return GeoStatus::InvalidArgument;
    const long status = GeoObjectArray::add(curve);
    if (status == GeoStatus::Success && !connected)
        setProperty(kGaps, true);
    return status;
}

long GeoPath::append(GeoPath& other)
{
    if (&other == this)
        return GeoStatus::InvalidArgument;
    const long status = copy(other, 0, other.size());
    if (status != GeoStatus::Success)
        return status;
    other.removeAll();
    if (size() > 0)
        m_endTrim = curve(size() - 1)->end();
    return GeoStatus::Success;
}

long GeoPath::wrapUp()
{
    if (size() == 0) {
        purge();
        return GeoStatus::NoFurtherResult;
    }
    const GeoCurve* first = curve(0);
    const GeoCurve* last = curve(size() - 1);
    m_startTrim = first->start();
    m_endTrim = last->end();

    GeoPoint2D start;
    GeoPoint2D end;
    const bool closed = first->startPoint(start) == GeoStatus::Success
        && last->endPoint(end) == GeoStatus::Success && start.distance(end) < kClosedGap;
    setClosed(closed);

    const long status = reallocateToSize();
    m_extent.clear();
    updateExtents(false, m_extent, nullptr);
    return status;
}

long GeoPath::splitAtCusps()
{
    for (int i = 0; i < size(); ++i) {
        int count = 0;
        for (;;) {
            GeoCurve* slice = nullptr;
            const long status = curve(i)->nextSlice(count, slice);
            if (status == GeoStatus::NoFurtherResult) {
                // The curve has disposed of itself, or handed itself out as the slice.
                if (slice)
                    setAt(slice, i);
                break;
            }
            if (status != GeoStatus::Success)
                return status;
            if (!slice)
                return GeoStatus::InvalidCurve;
            const long inserted = GeoObjectArray::insert(slice, i);
            if (inserted != GeoStatus::Success) {
                delete slice;
                return inserted;
            }
            ++i;
        }
    }
    return GeoStatus::Success;
}

double GeoPath::length() const
{
    double total = 0.0;
    for (int i = 0; i < size(); ++i)
        total += curve(i)->length();
    return total;
}

int GeoPath::complexity() const
{
    int total = 0;
    for (int i = 0; i < size(); ++i)
        total += curve(i)->complexity();
    return total;
}

long GeoPath::startPoint(GeoPoint2D& point) const
{
    if (size() == 0)
        return GeoStatus::NotProvided;
    return curve(0)->startPoint(point);
}

long GeoPath::endPoint(GeoPoint2D& point) const
{
    if (size() == 0)
        return GeoStatus::NotProvided;
    return curve(size() - 1)->endPoint(point);
}

long GeoPath::endPoints(GeoPoint2D& start, GeoPoint2D& end) const
{
    const long status = startPoint(start);
    if (status != GeoStatus::Success)
        return status;
    return endPoint(end);
}

long GeoPath::endPointGeometry(int which, GeoPoint2D& point, GeoPoint2D& tangent, double& curvature) const
{
    if (size() == 0)
        return GeoStatus::NotProvided;
    const GeoCurve* chosen = which == 0 ? curve(0) : curve(size() - 1);
    const double t = which == 0 ? chosen->start() : chosen->end();
    return chosen->evaluate(t, point, tangent, curvature, nullptr, nullptr);
}

long GeoPath::move(const GeoPoint2D& offset)
{
    for (int i = 0; i < size(); ++i) {
        const long status = curve(i)->move(offset);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long GeoPath::transform(GeoTransform* transform)
{
    if (!transform)
        return GeoStatus::Success;
    for (int i = 0; i < size(); ++i) {
        const long status = curve(i)->transform(*transform);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long GeoPath::reverse()
{
    for (int i = 0; i < size(); ++i) {
        const long status = curve(i)->reverse();
        if (status != GeoStatus::Success)
            return status;
    }
    GeoObjectArray::reverse();
    return GeoStatus::Success;
}

long GeoPath::updateExtents(bool exact, GeoRectangle& rectangle, GeoAffine* affine) const
{
    // Every curve after the first starts where the previous one ended.
    for (int i = 0; i < size(); ++i) {
        const long status = curve(i)->updateExtents(exact, i > 0, rectangle, affine);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long GeoPath::wireframe(GeoRectangle& rectangle, GeoAffine* affine) const
{
    for (int i = 0; i < size(); ++i) {
        const long status = curve(i)->wireframe(i > 0, rectangle, affine);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long GeoPath::updateIntercepts(CRay* ray, int& count) const
{
    if (!ray)
        return GeoStatus::InvalidArgument;
    if (hidden() || !fillable())
        return GeoStatus::Success;
    GeoRectangle rayBox;
    bool rayBoxReady = false;
    for (int i = 0; i < size(); ++i) {
        GeoCurve* current = curve(i);
        long status = current->updateIntercepts(ray, count);
        if (status == GeoStatus::NotProvided) {
            // A curve kind without a count of its own is counted by curve intersection,
            // under the same rules as updateContainer.
            if (!rayBoxReady) {
                rayBox = sweptBox(*ray);
                rayBoxReady = true;
            }
            GeoRealArray rayParameters;
            status = rayCrossings(*ray, rayBox, *current, rayParameters);
            if (status == GeoStatus::Success)
                count += rayParameters.size();
        }
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long GeoPath::linearize(double tolerance, GeoAffine* affine, GeoTransform* transform, GeoCache* cache) const
{
    if (!cache)
        return GeoStatus::InvalidArgument;
    const int last = size() - 1;
    for (int i = 0; i <= last; ++i) {
        const GeoCurve* walked = curve(i);
        std::unique_ptr<GeoTransformedCurve> view;
        if (transform) {
            long status = GeoStatus::Success;
            view.reset(new (std::nothrow) GeoTransformedCurve(walked, transform, status));
            if (!view)
                return GeoStatus::NoMemory;
            if (status != GeoStatus::Success)
                return status;
            walked = view.get();
        }
        long status = GeoStatus::Success;
        if (i == 0 || i == last) {
            const double from = i == 0 ? m_startTrim : walked->start();
            const double to = i == last ? m_endTrim : walked->end();
            status = walked->linearizePart(from, to, tolerance, affine, *cache);
        } else {
            status = walked->linearize(tolerance, affine, *cache);
        }
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

void GeoPath::nearestPoint(GeoPoint2D point, GeoPoint2D* nearest, double* distance, GeoCurve** curveOut,
                           double* t, int* index) const
{
    double best = kGeoInfinity;
    int bestIndex = -1;
    GeoPoint2D bestPoint;
    double bestParameter = 0.0;
    for (int i = 0; i < size(); ++i) {
        GeoPoint2D foot;
        double ti = 0.0;
        double di = kGeoInfinity;
        // Every start is considered: the first curve's is the path's own start, and after a
        // gap a curve does not start where the previous one ended.
        if (curve(i)->nearestPoint(point, foot, ti, di, false) == GeoStatus::Success && di < best) {
            best = di;
            bestIndex = i;
            bestPoint = foot;
            bestParameter = ti;
        }
    }
    if (distance)
        *distance = best;
    if (nearest && bestIndex >= 0)
        *nearest = bestPoint;
    if (curveOut)
        *curveOut = bestIndex >= 0 ? curve(bestIndex) : nullptr;
    if (t && bestIndex >= 0)
        *t = bestParameter;
    if (index)
        *index = bestIndex;
}

bool GeoPath::HitTest(const GeoPoint2D& point, double tolerance) const
{
    if (size() == 0)
        return false;
    const double squaredTolerance = tolerance * tolerance;
    GeoPoint2D extremity;
    if (curve(0)->startPoint(extremity) == GeoStatus::Success
        && squaredTolerance >= extremity.distanceSquared(point))
        return true;
    for (int i = 0; i < size(); ++i) {
        const GeoCurve* current = curve(i);
        if (current->endPoint(extremity) == GeoStatus::Success && squaredTolerance > extremity.distanceSquared(point))
            return true;
        if (current->hitTest(point, tolerance))
            return true;
    }
    return false;
}

long GeoPath::updateContainer(CRay* ray, double& distance, bool& inside, bool skipOrigin) const
{
    if (!ray)
        return GeoStatus::InvalidArgument;
    inside = false;
    const GeoRectangle rayBox = sweptBox(*ray);
    int crossings = 0;
    double nearest = kGeoInfinity;
    for (int i = 0; i < size(); ++i) {
        GeoRealArray rayParameters;
        const long status = rayCrossings(*ray, rayBox, *curve(i), rayParameters);
        if (status != GeoStatus::Success)
            return status;
        if (rayParameters.size() == 0)
            continue;
        const double first = smallest(rayParameters);
        if (skipOrigin && std::fabs(first) <= kOnPathTolerance)
            return GeoStatus::Success;
        crossings += rayParameters.size();
        nearest = std::min(nearest, first);
    }
    if (crossings % 2 == 1 && nearest < distance) {
        distance = nearest;
        inside = true;
    }
    return GeoStatus::Success;
}

bool GeoPath::contain(GeoPath* other, bool skipOrigin) const
{
    if (!other || size() == 0 || other->size() == 0)
        return false;
    int samples = 0;
    int insideCount = 0;
    for (int i = 0; i < other->size(); ++i) {
        double t = 0.0;
        GeoPoint2D point;
        GeoPoint2D derivative;
        // A curve without a sample point, or without a direction there, gives no sample.
        if (other->curve(i)->randomPoint(t, point, derivative) != GeoStatus::Success
            || derivative.module() <= kZeroMagnitude)
            continue;
        long status = GeoStatus::NoFurtherResult;
        bool inside = false;
        for (int attempt = 0; attempt < kContainAttempts && status == GeoStatus::NoFurtherResult; ++attempt) {
            // The ray leaves the sample point between 60 and 120 degrees to the right of the
            // curve, so that it never runs along the curve it starts on.
            const double b = geoRandom() / static_cast<double>(kGeoRandomMax) - 0.5;
            const double c = std::sqrt(1.0 - b * b);
            const GeoPoint2D direction(-(derivative.x() * b - derivative.y() * c),
                                       -(derivative.x() * c + derivative.y() * b));
            CRay ray(point, direction);
            double distance = kGeoInfinity;
            status = updateContainer(&ray, distance, inside, skipOrigin);
        }
        // A sample that no ray could decide leaves the relation of the paths unknown.
        if (status != GeoStatus::Success)
            return false;
        ++samples;
        if (inside)
            ++insideCount;
    }
    return insideCount == 0 || insideCount == samples;
}

long pathDistance(GeoPath* a, GeoPath* b, double& distance, double tolerance)
{
    if (!a || !b)
        return GeoStatus::InvalidArgument;
    distance = kGeoInfinity;
    if (a->size() == 0 || b->size() == 0)
        return GeoStatus::Success;

    const auto nearestFrom = [&](const GeoPoint2D& point) {
        double d = kGeoInfinity;
        b->nearestPoint(point, nullptr, &d, nullptr, nullptr, nullptr);
        distance = std::min(distance, d);
    };
    GeoPoint2D extremity;
    if (a->curve(0)->startPoint(extremity) == GeoStatus::Success)
        nearestFrom(extremity);
    for (int i = 0; i < a->size(); ++i) {
        GeoCurve* c = a->curve(i);
        if (c->endPoint(extremity) == GeoStatus::Success)
            nearestFrom(extremity);
        for (int j = 0; j < b->size(); ++j) {
            double d = distance;
            double t1 = 0.0;
            double t2 = 0.0;
            GeoPoint2D P1;
            GeoPoint2D P2;
            const long status = VynSystem::distance(c, b->curve(j), d, t1, t2, P1, P2, tolerance);
            if (status == GeoStatus::NoFurtherResult)
                continue;
            if (status != GeoStatus::Success)
                return status;
            distance = std::min(distance, d);
        }
    }
    return GeoStatus::Success;
}

} // namespace VynSystem
