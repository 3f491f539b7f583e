// CRay: a half-line kept in the two points of a segment, the first its origin, the
// second its direction vector. The curve interface sees the domain [0, largest double];
// the segment operations that need a second end point have no meaning here.
#include "geometry/Ray.h"

#include "core/VynErrors.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace VynSystem {

namespace {
// A direction shorter than this gives no supporting line to project onto.
constexpr double kExtensionProjectionTolerance = 1e-5;

// origin + direction × largest double along one axis, kept within the largest double.
double farCoordinate(double origin, double direction)
{
    const double far = origin + direction * kGeoInfinity;
    if (std::isnan(far))
        return far;
    return std::max(-kGeoInfinity, std::min(far, kGeoInfinity));
}

// Also refuses NaN, which no evaluation can place on the ray's line.
bool evaluable(double t)
{
    return std::fabs(t) < kGeoInfinity;
}
} // namespace

CRay::CRay() = default;

CRay::CRay(const GeoPoint2D& origin, const GeoPoint2D& direction) : GeoSegment2D(origin, direction) {}

CRay::CRay(const CRay& other) = default;

CRay& CRay::operator=(const CRay& other)
{
    GeoSegment2D::operator=(other);
    return *this;
}

CRay::~CRay() = default;

double CRay::end() const
{
    return kGeoInfinity;
}

long CRay::evaluate(double t, int n, GeoPoint2D* derivatives) const
{
    if (!evaluable(t))
        return GeoStatus::InvalidArgument;
    return GeoSegment2D::evaluate(t, n, derivatives);
}

long CRay::evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const
{
    if (!evaluable(t))
        return GeoStatus::InvalidArgument;
    point = origin() + t * Direction();
    derivative = Direction();
    return GeoStatus::Success;
}

long CRay::evaluate(double t, GeoPoint2D& point) const
{
    if (!evaluable(t))
        return GeoStatus::InvalidArgument;
    point = origin() + t * Direction();
    return GeoStatus::Success;
}

long CRay::linearizePart(double from, double to, double tolerance, GeoAffine* affine, GeoCache& cache) const
{
    if (to < kGeoInfinity)
        return GeoSegment2D::linearizePart(from, to, tolerance, affine, cache);
    return Linearize(tolerance, affine, cache);
}

CRay* CRay::Clone() const
{
    return new CRay(*this);
}

double CRay::End() const
{
    return kGeoInfinity;
}

GeoPoint2D CRay::Direction() const
{
    return p2();
}

GeoPoint2D CRay::Velocity() const
{
    return p2();
}

bool CRay::Degenerate() const
{
    return false;
}

long CRay::evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative, double& curvature) const
{
    const long status = evaluate(t, point, derivative);
    if (status == GeoStatus::Success)
        curvature = 0.0;
    return status;
}

// A straight half-line needs no tolerance: the cache takes it whole.
long CRay::Linearize(double, GeoAffine* affine, GeoCache& cache) const
{
    VYN_REQUIRE(affine == nullptr || affine->affine());
    GeoPoint2D point = origin();
    GeoPoint2D direction = Direction();
    if (affine) {
        affine->applyToPoint(origin(), point);
        affine->applyToVector(Direction(), direction);
    }
    if (!cache.started()) {
        const long status = cache.accept(point, 0.0);
        if (status != GeoStatus::Success)
            return status;
    }
    return cache.accept(point, direction);
}

// The rectangle's include refuses coordinates at the largest double, which is exactly
// where an unbounded ray goes: the far point is clamped onto it and the sides are
// widened directly. Origin and direction are mapped apart, so that the affine never
// meets an overflowed point.
long CRay::UpdateExtents(bool, bool skipOrigin, GeoRectangle& rectangle, GeoAffine* affine)
{
    GeoPoint2D start = origin();
    GeoPoint2D direction = Direction();
    if (affine) {
        affine->applyToPoint(origin(), start);
        affine->applyToVector(Direction(), direction);
    }
    if (!skipOrigin)
        rectangle.include(start);
    const GeoPoint2D far(farCoordinate(start.x(), direction.x()), farCoordinate(start.y(), direction.y()));
    if (std::isnan(far.x()) || std::isnan(far.y()))
        return GeoStatus::Success;
    if (!rectangle.isValid()) {
        rectangle.setRect(far, far);
        return GeoStatus::Success;
    }
    rectangle.setRect(std::min(rectangle.left(), far.x()), std::max(rectangle.right(), far.x()),
                      std::min(rectangle.bottom(), far.y()), std::max(rectangle.top(), far.y()));
    return GeoStatus::Success;
}

long CRay::Wireframe(bool skipOrigin, GeoRectangle& rectangle, GeoAffine* affine)
{
    if (!skipOrigin)
        rectangle.include(origin(), affine);
    rectangle.include(origin() + Direction(), affine);
    return GeoStatus::Success;
}

long CRay::Transform(GeoTransform& transform)
{
    if (!transform.affine())
        return GeoStatus::NotProvided;
    GeoPoint2D mappedOrigin;
    GeoPoint2D mappedDirection;
    transform.applyToPoint(origin(), mappedOrigin);
    transform.applyToVector(Direction(), mappedDirection);
    setSegment(mappedOrigin, mappedDirection);
    return GeoStatus::Success;
}

long CRay::Move(const GeoPoint2D& delta)
{
    GeoPoint2D moved = origin();
    moved.translate(delta);
    setSegment(moved, Direction());
    return GeoStatus::Success;
}

long CRay::GetEndPoint(GeoPoint2D&) const
{
    return GeoStatus::NoFurtherResult;
}

long CRay::GetEnds(GeoPoint2D& start, GeoPoint2D&) const
{
    start = origin();
    return GeoStatus::NoFurtherResult;
}

bool CRay::PullIntoDomain(double& t) const
{
    return t >= 0.0;
}

GeoCurve::CurveType CRay::Type() const
{
    return eRay;
}

long CRay::ReplaceWithRestriction(double from, double to, GeoCurve*& out)
{
    out = nullptr;
    // The segment's resetStart does not look at the evaluation status: a start off the
    // ray's line would silently move the origin to (0, 0).
    if (!evaluable(from))
        return GeoStatus::InvalidArgument;
    if (to >= kGeoInfinity) {
        const long status = resetStart(from);
        if (status == GeoStatus::Success)
            out = this;
        return status;
    }
    // A bounded piece would be a plain segment, and segments cannot restrict their domain.
    std::unique_ptr<GeoSegment2D> copy(new (std::nothrow) GeoSegment2D(*this));
    if (!copy)
        return GeoStatus::NoMemory;
    const long status = copy->setDomain(from, to);
    if (status != GeoStatus::Success)
        return status;
    // The caller's pointer is replaced by out, so the caller hands this ray over.
    out = copy.release();
    delete this;
    return GeoStatus::Success;
}

long CRay::Length(double&) const
{
    return GeoStatus::NotProvided;
}

long CRay::UpdateAreaIntegral(double&, GeoPoint2D*) const
{
    return GeoStatus::NotProvided;
}

long CRay::Reverse()
{
    return GeoStatus::NotProvided;
}

long CRay::GetPolylineEdges(GeoPoint2D*, double*, int&)
{
    return GeoStatus::NotProvided;
}

long CRay::InitiatePath(CStorage*) const
{
    return GeoStatus::NotProvided;
}

long CRay::Persist(CStorage*) const
{
    return GeoStatus::NotProvided;
}

long CRay::NextSlice(int& count, GeoCurve*& slice)
{
    return GeoSegment2D::nextSlice(count, slice);
}

long CRay::SetEndPoint(const GeoPoint2D& point)
{
    SetDirection(point - origin());
    return GeoStatus::Success;
}

bool CRay::CoalescedWith(GeoCurve*)
{
    return false;
}

long CRay::GetPointsWithEqualInterval(int, GeoPointArray&, GeoRealArray&) const
{
    return GeoStatus::NotProvided;
}

long CRay::GetPointsWithEqualArcLength(int, GeoPointArray&, GeoRealArray&) const
{
    return GeoStatus::NotProvided;
}

bool CRay::IsDegenerated() const
{
    return false;
}

void CRay::SetDirection(const GeoPoint2D& direction)
{
    setSegment(origin(), direction);
}

bool CRay::ExtendTo(const GeoPoint2D& point, bool& extended)
{
    GeoPoint2D foot;
    if (!footBehindOrigin(point, foot))
        return false;
    GeoPoint2D movedOrigin = origin();
    movedOrigin.setXY(foot.x(), foot.y());
    setSegment(movedOrigin, Direction());
    extended = true;
    return true;
}

GeoSegment2D* CRay::GetExtensionCurve(const GeoPoint2D& point, GeoTransform& transform) const
{
    GeoPoint2D foot;
    if (!footBehindOrigin(point, foot))
        return nullptr;
    std::unique_ptr<GeoSegment2D> extension(new (std::nothrow) GeoSegment2D(foot, origin()));
    if (!extension || extension->transform(transform) != GeoStatus::Success)
        return nullptr;
    return extension.release();
}

// The supporting line runs through the origin along the unit direction, so its
// parameter is a signed distance from the origin.
bool CRay::footBehindOrigin(const GeoPoint2D& point, GeoPoint2D& foot) const
{
    const double length = Direction().module();
    if (!(length > kExtensionProjectionTolerance))
        return false;
    const GeoPoint2D unit = Direction() / length;
    const double along = (point - origin()).dotProduct(unit);
    if (!(along < -kPivotTolerance))
        return false;
    foot = origin() + along * unit;
    return true;
}

} // namespace VynSystem
