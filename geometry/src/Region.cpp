// Regions as lists of paths: point queries by ray parity, and the distance, proximity and
// overlap tests between two regions. The tests that reseed the kernel generator do so that
// their rays repeat from call to call.
#include "geometry/Region.h"

#include "geometry/Boolean.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Path.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <typeinfo>

namespace VynSystem {

namespace {

// Closer than this, a point is on a boundary and two regions touch.
constexpr double kMinimumHitDistance = 1e-6;
constexpr int kHitTestRays = 5;
constexpr int kQuickHitTestRays = 4;
constexpr int kSampleRays = 5;
constexpr int kSampleTries = 5;
constexpr double kTwoPi = 6.283185307179586;

struct Containment {
    bool contained = true;
    bool empty = true;
    bool fillableInside = false;
};

// Whether a lies inside b, judged on one random point of the first curve of each path.
long sampleContainment(CRegion& a, CRegion& b, Containment& result)
{
    result = Containment();
    long status = GeoStatus::Success;
    for (int i = 0; i < a.size() && result.contained; ++i) {
        GeoPath* path = a.Path(i);
        if (!path || path->size() == 0)
            continue;
        result.empty = false;
        bool tested = false;
        for (int attempt = 0; attempt < kSampleTries && !tested; ++attempt) {
            double t = 0.0;
            GeoPoint2D point;
            GeoPoint2D derivative;
            status = path->curve(0)->randomPoint(t, point, derivative);
            if (status != GeoStatus::Success)
                continue;
            bool inside = false;
            status = b.TestIfContained(point, kSampleRays, inside);
            result.contained = inside;
            tested = status == GeoStatus::Success;
        }
        if (!tested)
            return status;
        if (result.contained && path->fillable())
            result.fillableInside = true;
    }
    if (result.empty)
        result.contained = false;
    return status;
}

long feedRegion(CBoolean& engine, CRegion& region)
{
    for (int i = 0; i < region.size(); ++i) {
        GeoPath* path = region.Path(i);
        if (!path)
            continue;
        long status = engine.NewPathIn(path->closed(), path->fillable(), 0);
        if (status == GeoStatus::NoFurtherResult)
            continue;
        if (status != GeoStatus::Success)
            return status;
        for (int j = 0; j < path->size(); ++j) {
            GeoCurve* copy = path->curve(j)->clone();
            if (!copy)
                return GeoStatus::NoMemory;
            status = engine.AcceptCurve(copy, 0);
            if (status != GeoStatus::Success)
                return status;
        }
        status = engine.EndPathIn();
        if (status != GeoStatus::Success)
            return status;
    }
    return engine.Operate(0);
}

// result: 1 when the interiors are apart, 258 when they overlap.
long overlapTest(CRegion& a, CRegion& b, double tolerance, short& result)
{
    COverlapDetector detector;
    CBoolean engine(CBoolean::kIntersection, tolerance, &detector);
    long status = feedRegion(engine, a);
    if (status == GeoStatus::Success)
        status = feedRegion(engine, b);
    if (status == GeoStatus::Success)
        status = engine.WrapUp();
    if (status == GeoStatus::Success) {
        result = kProximityNear;
        return GeoStatus::Success;
    }
    if (status == GeoStatus::NoFurtherResult) {
        result = kProximityOverlap;
        return GeoStatus::Success;
    }
    return status;
}

// The smallest distance of any pair of paths; stops early below stopBelow.
long smallestPathDistance(CRegion& a, CRegion& b, double tolerance, double stopBelow, double& distance,
                          bool& stopped)
{
    distance = kGeoInfinity;
    stopped = false;
    for (int i = 0; i < a.size(); ++i) {
        GeoPath* pathA = a.Path(i);
        if (!pathA)
            continue;
        for (int j = 0; j < b.size(); ++j) {
            GeoPath* pathB = b.Path(j);
            if (!pathB)
                continue;
            double d = kGeoInfinity;
            const long status = pathDistance(pathA, pathB, d, tolerance);
            if (status != GeoStatus::Success)
                return status;
            distance = std::min(distance, d);
            if (distance < stopBelow) {
                stopped = true;
                return GeoStatus::Success;
            }
        }
    }
    return GeoStatus::Success;
}

} // namespace

CRegion::CRegion() = default;

CRegion::CRegion(CRegion& other, long& status)
{
    status = GeoStatus::Success;
    for (int i = 0; i < other.size(); ++i) {
        GeoPath* source = other.Path(i);
        if (!source) {
            status = GeoStatus::InvalidArgument;
            return;
        }
        long copyStatus = GeoStatus::Success;
        std::unique_ptr<GeoPath> copy(new (std::nothrow) GeoPath(*source, copyStatus));
        if (!copy) {
            status = GeoStatus::NoMemory;
            return;
        }
        if (copyStatus != GeoStatus::Success) {
            status = copyStatus;
            return;
        }
        status = add(copy.get());
        if (status != GeoStatus::Success)
            return;
        copy.release();
    }
}

CRegion::~CRegion() = default;

GeoPath* CRegion::Path(int i) const
{
    return dynamic_cast<GeoPath*>((*this)[i]);
}

int CRegion::Complexity() const
{
    int complexity = 0;
    for (int i = 0; i < size(); ++i) {
        if (const GeoPath* path = Path(i))
            complexity += path->complexity();
    }
    return complexity;
}

long CRegion::Length(double& length) const
{
    length = 0.0;
    for (int i = 0; i < size(); ++i) {
        if (const GeoPath* path = Path(i))
            length += path->length();
    }
    return GeoStatus::Success;
}

long CRegion::Move(const GeoPoint2D& delta)
{
    for (int i = 0; i < size(); ++i) {
        GeoPath* path = Path(i);
        if (!path)
            continue;
        const long status = path->move(delta);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CRegion::Transform(GeoTransform* transform)
{
    if (!transform)
        return GeoStatus::Success;
    for (int i = 0; i < size(); ++i) {
        GeoPath* path = Path(i);
        if (!path)
            continue;
        const long status = path->transform(transform);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CRegion::UpdateExtents(bool exact, GeoRectangle& rectangle, GeoAffine* affine) const
{
    for (int i = 0; i < size(); ++i) {
        const GeoPath* path = Path(i);
        if (path && !path->hidden())
            path->updateExtents(exact, rectangle, affine);
    }
    return GeoStatus::Success;
}

long CRegion::NearestPoint(bool onlySnappable, GeoPoint2D p, GeoPoint2D& nearest, double* distance,
                           GeoCurve** curve, double* parameter, int* pathIndex, int* curveIndex) const
{
    if (curve)
        *curve = nullptr;
    double best = kGeoInfinity;
    GeoCurve* bestCurve = nullptr;
    double bestParameter = 0.0;
    int bestPath = -1;
    int bestCurveIndex = -1;
    for (int i = 0; i < size(); ++i) {
        const GeoPath* path = Path(i);
        if (!path || (onlySnappable && !path->snappable()))
            continue;
        GeoPoint2D point;
        double d = kGeoInfinity;
        GeoCurve* found = nullptr;
        double t = 0.0;
        int index = -1;
        path->nearestPoint(p, &point, &d, &found, &t, &index);
        if (found && d < best) {
            best = d;
            nearest = point;
            bestCurve = found;
            bestParameter = t;
            bestPath = i;
            bestCurveIndex = index;
        }
    }
    if (!bestCurve)
        return GeoStatus::NoFurtherResult;
    if (distance)
        *distance = best;
    if (curve)
        *curve = bestCurve;
    if (parameter)
        *parameter = bestParameter;
    if (pathIndex)
        *pathIndex = bestPath;
    if (curveIndex)
        *curveIndex = bestCurveIndex;
    return GeoStatus::Success;
}

namespace {

// The parity of a horizontal ray from p over regions bounded by closed chains of segments:
// an edge counts when it straddles the ray's line, its lower end included and its upper
// end not, so a ray through a vertex counts it once and never needs another ray. False
// when some visible fillable path is open or holds another kind of curve.
bool segmentParity(const CRegion& region, const GeoPoint2D& p, bool& inside)
{
    const double px = p.x();
    const double py = p.y();
    bool odd = false;
    for (int i = 0; i < region.size(); ++i) {
        const GeoPath* path = region.Path(i);
        if (!path || path->hidden() || !path->fillable())
            continue;
        if (!path->closed())
            return false;
        const int count = path->size();
        for (int j = 0; j < count; ++j) {
            const GeoCurve* curve = static_cast<const GeoCurve*>(path->getIndex(j));
            // The exact type, not the virtual kind: no call per edge.
            if (!curve || typeid(*curve) != typeid(GeoSegment2D))
                return false;
            const GeoSegment2D& segment = static_cast<const GeoSegment2D&>(*curve);
            const GeoPoint2D& a = segment.p1();
            const GeoPoint2D& b = segment.p2();
            if ((a.y() > py) == (b.y() > py))
                continue;
            const double x = a.x() + (py - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (px < x)
                odd = !odd;
        }
    }
    inside = odd;
    return true;
}

} // namespace

long CRegion::TestIfContained(const GeoPoint2D& p, int attempts, bool& inside)
{
    inside = false;
    if (size() == 0)
        return GeoStatus::Success;
    if (attempts > 0 && std::isfinite(p.x()) && std::isfinite(p.y()) && segmentParity(*this, p, inside)) {
        // The ray drawn all the same, so that later rays repeat as they did.
        geoRandom();
        return GeoStatus::Success;
    }
    long status = GeoStatus::NoFurtherResult;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const double angle = geoRandom() / static_cast<double>(kGeoRandomMax) * kTwoPi;
        CRay ray(p, GeoPoint2D(std::sin(angle), std::cos(angle)));
        int crossings = 0;
        status = GeoStatus::Success;
        for (int i = 0; i < size() && status == GeoStatus::Success; ++i) {
            if (const GeoPath* path = Path(i))
                status = path->updateIntercepts(&ray, crossings);
        }
        if (status == GeoStatus::Success) {
            inside = crossings % 2 != 0;
            return GeoStatus::Success;
        }
    }
    return status;
}

long CRegion::HitTest(const GeoPoint2D& p, double tolerance, int& where)
{
    const double reach = std::max(kMinimumHitDistance, tolerance);
    geoSeedRandom(0);
    where = 0;
    for (int i = 0; i < size(); ++i) {
        const GeoPath* path = Path(i);
        if (!path || path->hidden())
            continue;
        double d = kGeoInfinity;
        GeoCurve* found = nullptr;
        path->nearestPoint(p, nullptr, &d, &found, nullptr, nullptr);
        if (found && d <= reach) {
            where = 1;
            break;
        }
    }
    bool inside = false;
    if (TestIfContained(p, kHitTestRays, inside) == GeoStatus::Success && inside)
        where = 2;
    return GeoStatus::Success;
}

bool CRegion::QuickHitTest(const GeoPoint2D& p, double tolerance, bool boundaryOnly)
{
    const double reach = std::max(kMinimumHitDistance, tolerance);
    if (!boundaryOnly) {
        bool inside = false;
        if (TestIfContained(p, kQuickHitTestRays, inside) == GeoStatus::Success && inside)
            return true;
    }
    for (int i = 0; i < size(); ++i) {
        const GeoPath* path = Path(i);
        if (path && !path->hidden() && path->HitTest(p, reach))
            return true;
    }
    return false;
}

COverlapDetector::~COverlapDetector() = default;

long COverlapDetector::NewShape()
{
    return GeoStatus::NoFurtherResult;
}

long RegionsDistance(CRegion* a, CRegion* b, double& distance)
{
    if (!a || !b)
        return GeoStatus::InvalidArgument;
    bool touching = false;
    long status = smallestPathDistance(*a, *b, 0.0, kMinimumHitDistance, distance, touching);
    if (status != GeoStatus::Success || touching)
        return status;
    geoSeedRandom(0);
    Containment aInB;
    status = sampleContainment(*a, *b, aInB);
    if (status != GeoStatus::Success)
        return status;
    Containment bInA;
    if (!aInB.contained) {
        status = sampleContainment(*b, *a, bInA);
        if (status != GeoStatus::Success)
            return status;
    }
    if (aInB.contained || bInA.contained)
        distance = 0.0;
    return GeoStatus::Success;
}

long TestProximity(CRegion* a, CRegion* b, double tolerance, bool& near, short* flags)
{
    near = false;
    if (!a || !b)
        return GeoStatus::InvalidArgument;
    const double reach = std::max(kMinimumHitDistance, tolerance);
    double distance = kGeoInfinity;
    long status = smallestPathDistance(*a, *b, reach, reach, distance, near);
    if (status != GeoStatus::Success) {
        if (flags)
            *flags = 0;
        return status;
    }
    if (near) {
        if (!flags)
            return GeoStatus::Success;
        short result = 0;
        status = overlapTest(*a, *b, reach, result);
        *flags = result;
        return status;
    }

    geoSeedRandom(0);
    const auto fillableBit = [](const Containment& c) { return c.fillableInside ? kProximityFillableInside : 0; };
    Containment aInB;
    status = sampleContainment(*a, *b, aInB);
    near = aInB.contained;
    short word = 0;
    if (status != GeoStatus::Success) {
        if (flags)
            *flags = static_cast<short>(word + fillableBit(aInB));
        return status;
    }
    if (aInB.empty) {
        word = kProximityNoCurves;
    } else if (aInB.contained) {
        if (flags)
            *flags = static_cast<short>(kProximityAInsideB + fillableBit(aInB));
        return GeoStatus::Success;
    }

    Containment bInA;
    status = sampleContainment(*b, *a, bInA);
    near = bInA.contained;
    short result = word;
    if (status == GeoStatus::Success) {
        if (bInA.empty)
            result = static_cast<short>(word + kProximityNoCurves);
        else if (bInA.contained)
            result = kProximityBInsideA;
    }
    if (flags)
        *flags = static_cast<short>(result + fillableBit(bInA));
    return status;
}

} // namespace VynSystem
