// The consumers of curve walks: a walk hands each polyline vertex with its parameter to a
// GeoCache, and a non-zero answer ends the walk with that status. VynCache collects the
// vertices; the hit and nearest caches refine their answer with exact foot points.
#pragma once

#include "geometry/GeoObject.h"
#include "geometry/GeoStatus.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class GeoCurve;
class GeoNurbs;

class VYNGEO_EXPORT GeoCache : public GeoObject {
public:
    GeoCache() = default;
    GeoCache(const GeoCache& other) = default;
    GeoCache& operator=(const GeoCache& other) = default;
    ~GeoCache() override;

    // No cache of the kernel takes a whole curve: -1.
    virtual long accept(const GeoCurve* curve);
    // A ray, reported as its one far point inside the 16-bit coordinate range.
    virtual long accept(const GeoPoint2D& origin, const GeoPoint2D& direction);
    // The next vertex of the walk; the bare cache answers -1, which ends the walk.
    virtual long accept(const GeoPoint2D& point, double parameter);
    virtual long skipTo(const GeoPoint2D& point);
    virtual long wrapUp();
    virtual long reset();
    // Whether the start point of the piece being walked is already held.
    virtual bool started() const;
};

// Collects the walked points in order; the parameters are dropped.
class VYNGEO_EXPORT VynCache : public GeoCache {
public:
    static constexpr int kInitialCapacity = 1024;
    static constexpr int kGrowthFactor = 4;

    VynCache();
    // A copy holds its own points: each cache frees its array.
    VynCache(const VynCache& other);
    VynCache& operator=(const VynCache& other);
    ~VynCache() override;

    using GeoCache::accept;
    // 0, or 2 when the array cannot grow.
    long accept(const GeoPoint2D& point, double parameter) override;
    long add(GeoPoint2D point);
    // *points receives a new array of the held points, freed by the caller with delete[];
    // 2100 when count or points is missing (the points are still handed out without count).
    long yieldPoints(int* count, GeoPoint2D** points);

private:
    long append(const GeoPoint2D& point);

    std::unique_ptr<GeoPoint2D[]> m_points;
    int m_count = 0;
    int m_capacity = 0;
};

// Decides whether a walked curve passes within a tolerance of a test point; answers 14,
// ending the walk, at the first hit.
class VYNGEO_EXPORT CHitTestCache : public GeoCache {
public:
    CHitTestCache() = default;
    CHitTestCache(GeoNurbs* curve, const GeoPoint2D& point, double tolerance);
    CHitTestCache(const CHitTestCache& other) = default;
    CHitTestCache& operator=(const CHitTestCache& other) = default;
    ~CHitTestCache() override;

    using GeoCache::accept;
    // 0 to go on, 14 on a hit, 2100 when the cache has no curve.
    long accept(const GeoPoint2D& point, double parameter) override;
    // Whether the test point lies within the tolerance of the chord from the previous
    // point, strictly between its ends; start then holds the matching curve parameter.
    bool NearSegment(const GeoPoint2D& point, double parameter, double& start);
    bool Hit() const { return m_hit; }

private:
    GeoPoint2D m_testPoint;
    double m_tolerance = 0.0;
    double m_squaredTolerance = 0.0;
    GeoPoint2D m_previousPoint;
    double m_previousParameter = 0.0;
    bool m_hit = false;
    bool m_noPreviousPoint = true;
    GeoNurbs* m_curve = nullptr; // not owned
};

// Finds the curve point nearest to a test point; the walk always runs to its end, and
// the caller compares the curve's end points itself.
class VYNGEO_EXPORT CNearestTestCache : public GeoCache {
public:
    CNearestTestCache() = default;
    CNearestTestCache(GeoNurbs* curve, const GeoPoint2D& point);
    CNearestTestCache(const CNearestTestCache& other) = default;
    CNearestTestCache& operator=(const CNearestTestCache& other) = default;
    ~CNearestTestCache() override;

    using GeoCache::accept;
    // 0, or 2100 when the cache has no curve.
    long accept(const GeoPoint2D& point, double parameter) override;
    // Whether the foot on the line through the previous point could beat the best distance.
    bool NearSegment(const GeoPoint2D& point, double parameter, double& start);
    // The best foot, its parameter and its distance (not squared).
    void nearestPoint(GeoPoint2D& point, double& parameter, double& distance) const;
    // Back to the state of a default-built cache.
    void initialize();

private:
    GeoPoint2D m_testPoint;
    GeoPoint2D m_previousPoint;
    double m_previousParameter = 0.0;
    bool m_noPreviousPoint = true;
    GeoNurbs* m_curve = nullptr; // not owned
    double m_bestParameter = 0.0;
    double m_bestSquaredDistance = kGeoInfinity;
    GeoPoint2D m_bestPoint;
};

} // namespace VynSystem
