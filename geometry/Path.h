// GeoPath: an ordered chain of curves that owns them, trimmed at its two ends, with the
// drawing flags and the bounding box the region code keeps per outline. It walks, hit-tests
// and measures the chain, and counts ray crossings for the inside tests.
#pragma once

#include "geometry/Array.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class CRay;
class GeoAffine;
class GeoCache;
class GeoCurve;
class GeoTransform;

class VYNGEO_EXPORT GeoPath : public GeoObjectArray {
public:
    // Empty, open, fillable, border shown, visible, snappable, trims 0, id 0.
    GeoPath();
    // With room for n curves.
    explicit GeoPath(int n);
    // Flags, trims and id copied, every curve cloned in order: 2 when a clone is null, or
    // the status of a failed append (the copy stops there). The extent is not copied.
    GeoPath(const GeoPath& other, long& status);
    // Deletes the curves held, then copies as the constructor does, stopping at the first
    // curve that cannot be cloned or appended. The extent is not copied.
    GeoPath& operator=(const GeoPath& other);
    ~GeoPath() override;

    // Only curves may enter a path: 2100 for a null object or one that is not a curve.
    long add(GeoObject* object) override;
    long insert(GeoObject* object, int i) override;

    virtual bool fillable() const;
    virtual bool showBorder() const;
    virtual bool hidden() const;
    virtual bool snappable() const;
    // A curve was added that does not continue the previous one.
    virtual bool hasGaps() const;

    bool closed() const;
    void setClosed(bool closed);
    void setFillable(bool fillable);
    void setShowBorder(bool show);
    void setSnappable(bool snappable);
    void setHidden(bool hidden);

    double startTrim() const { return m_startTrim; }
    void setStartTrim(double t) { m_startTrim = t; }
    double endTrim() const { return m_endTrim; }
    void setEndTrim(double t) { m_endTrim = t; }
    // As of the last wrapUp.
    GeoRectangle extent() const { return m_extent; }

    // Null outside 0..size-1.
    GeoCurve* curve(int i) const;

    // The path takes the curve over; on a non-zero status the caller keeps it.
    // 2100 for a null curve.
    long add(GeoCurve* curve, bool connected);
    // Moves every curve of other to the end of this path; other is left empty.
    // 2100 when other is this path.
    long append(GeoPath& other);
    // Sets the trims, the closed flag and the extent; 14 for an empty path.
    long wrapUp();
    // Replaces every curve by its slices.
    long splitAtCusps();

    double length() const;
    int complexity() const;
    long startPoint(GeoPoint2D& point) const;
    long endPoint(GeoPoint2D& point) const;
    long endPoints(GeoPoint2D& start, GeoPoint2D& end) const;
    // which = 0: the first curve at its start; otherwise the last curve at its end.
    long endPointGeometry(int which, GeoPoint2D& point, GeoPoint2D& tangent, double& curvature) const;
    long move(const GeoPoint2D& offset);
    long transform(GeoTransform* transform);
    // The curves' directions and their order; the trims and flags stay.
    long reverse();
    long updateExtents(bool exact, GeoRectangle& rectangle, GeoAffine* affine) const;
    long wireframe(GeoRectangle& rectangle, GeoAffine* affine) const;
    // Adds the crossings of the ray with the curves; 0 at once for a hidden or unfillable
    // path, 14 when a hit cannot be classified. A curve without a count of its own is
    // counted by intersection, under the rules of updateContainer.
    long updateIntercepts(CRay* ray, int& count) const;
    // The trimmed chain walked into the cache; a transform is applied before the affine.
    long linearize(double tolerance, GeoAffine* affine, GeoTransform* transform, GeoCache* cache) const;
    // Every output may be null; distance and index report the largest double and -1 when
    // no curve gave a point.
    void nearestPoint(GeoPoint2D point, GeoPoint2D* nearest, double* distance, GeoCurve** curve, double* t,
                      int* index) const;
    bool HitTest(const GeoPoint2D& point, double tolerance) const;
    // Whether the ray's origin is inside the path with a crossing nearer than distance,
    // which then becomes that crossing's ray parameter. 14: try another ray.
    long updateContainer(CRay* ray, double& distance, bool& inside, bool skipOrigin) const;
    // Whether the sample points of other's curves (one per curve) are all inside this path,
    // or none is; false when a sample cannot be decided by any ray.
    bool contain(GeoPath* other, bool skipOrigin) const;

protected:
    void setProperty(unsigned char bits, bool on);

private:
    enum PropertyBit : unsigned char {
        kNotFillable = 0x01,
        kBorderHidden = 0x02,
        kHidden = 0x04,
        kNotSnappable = 0x08,
        kClosed = 0x10,
        kGaps = 0x20
    };

    bool hasProperty(unsigned char bits) const { return (m_flags & bits) != 0; }
    long appendClonesOf(const GeoPath& other);

    unsigned char m_flags = 0;
    double m_startTrim = 0.0;
    double m_endTrim = 0.0;
    GeoRectangle m_extent;
};

// The smallest distance between the two paths; 2100 for a null path.
VYNGEO_EXPORT long pathDistance(GeoPath* a, GeoPath* b, double& distance, double tolerance);

} // namespace VynSystem
