// Plane geometry on the model's points: tolerant equality and betweenness, projections,
// line and segment intersections, angles, mirroring, and the rotation of points together
// with their notch orientation and punch transform; the Rotator kinds turn a whole piece.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "geometry/Point2D.h"

namespace VynSystem {

class CDbPointVYN;
class GeoAffine;
class GeoRectangle;

// -1.0 for a negative value, 1.0 otherwise (zero included).
VYNCONJOIN_EXPORT double signValue(double v);

// Every pointer argument is required: a null one raises the shared AssertionError before
// any output is written. Outputs are written through their position only, so a model
// point passed as an output keeps its id and features.
class VYNCONJOIN_EXPORT PointGeometry {
public:
    // The model's general tolerance, per coordinate for equality, on the absolute value
    // of the tested quantity elsewhere.
    static constexpr double kTolerance = 1e-5;
    // Coordinates beyond this magnitude are taken as garbage.
    static constexpr double kCoordinateLimit = 1e6;

    // Equality and position tests.
    static bool equalVector(const GeoPoint2D& a, const GeoPoint2D& b);
    // Strict: delta > |dx| and delta > |dy|.
    static bool equalVectorDelta(const GeoPoint2D* a, const GeoPoint2D* b, double delta);
    static bool isVectorAtOrignal(const GeoPoint2D* p);
    static bool coordinateValid(double v);
    // Works on any list of point pointers (the owning point list included).
    template <typename PointList>
    static bool isVectorSamePosition(const GeoPoint2D& p, const PointList& list)
    {
        for (const auto* point : list) {
            if (point != nullptr && equalVector(p, *point))
                return true;
        }
        return false;
    }
    // p on segment ab: | |ab| - |ap| - |pb| | <= tolerance.
    static bool IsBetween(const GeoPoint2D* a, const GeoPoint2D* p, const GeoPoint2D* b);
    // As IsBetween, but false at either end.
    static bool exclusivelyBetween(const GeoPoint2D* a, const GeoPoint2D* p, const GeoPoint2D* b);
    // p within delta of segment ab.
    static bool betweenDelta(const GeoPoint2D* a, const GeoPoint2D* p, const GeoPoint2D* b, double delta);
    // betweenDelta on the medium-size positions of point and other.
    static bool betweenDeltaMedium(const CDbPointVYN& point, const GeoPoint2D* p, const CDbPointVYN* other,
                                   double delta);

    // Vectors and angles.
    // Refuses a vector of zero length.
    static void unitary(const GeoPoint2D& v, GeoPoint2D* out);
    // (a - b) normalised; a zero vector stays zero.
    static void directorUnit(const GeoPoint2D& a, const GeoPoint2D& b, GeoPoint2D* out);
    // base + |d| along b->a for d >= 0, along a->b for d < 0.
    static void vectorManagementUnitDist(const GeoPoint2D* base, double d, const GeoPoint2D* a,
                                         const GeoPoint2D* b, GeoPoint2D* out);
    // base + d unitDir; unitDir is taken as already unit.
    static void vectorUnitDirectorDist(const GeoPoint2D* base, double d, const GeoPoint2D* unitDir,
                                       GeoPoint2D* out);
    // Sign of the cross product u x v: 0 within tolerance, else 1 or -1.
    static short vectorPositive(const GeoPoint2D* u, const GeoPoint2D* v);
    // Signed angle in radians from b - a to d - c; 0 or pi for parallel lines.
    static double vectorAngle(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                              const GeoPoint2D* d);
    // The largest double for a vertical pair.
    static double slope(double x1, double y1, double x2, double y2);
    // Unnormalised cross product of (a - b) and (c - d) within tolerance: the test
    // depends on the segments' lengths.
    static bool isParallelLine(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                               const GeoPoint2D* d);

    // Projections and distances.
    // Foot of p on the line ab; out may be p.
    static void Projection(const GeoPoint2D* p, const GeoPoint2D* a, const GeoPoint2D* b, GeoPoint2D* out);
    // Intersection of the lines ab and cd; false (out untouched) when they are parallel.
    static bool projectOnSegment(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                 const GeoPoint2D* d, GeoPoint2D* out);
    // Line parameter of the foot of p on ab; refuses a degenerate ab.
    static double scaleProjeced(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* p);
    // Foot of q on the line through p with direction a - b: the distance from q to it
    // when across, else from p to it.
    static double distanceAlongAnAxis(bool across, const GeoPoint2D* p, const GeoPoint2D* q,
                                      const GeoPoint2D* a, const GeoPoint2D* b);
    static double vectorToSegmentDistance(const GeoPoint2D* p, const GeoPoint2D* a, const GeoPoint2D* b);
    static double vectorToSegmentProjectionDistance(const GeoPoint2D* p, const GeoPoint2D* a,
                                                    const GeoPoint2D* b);
    // Snaps p onto the nearest horizontal, diagonal or vertical line through ref.
    static void projectionAxisOfNearest(const GeoPoint2D* ref, GeoPoint2D* p);

    // Intersections.
    // Intersection of the infinite lines ab and cd; refuses parallel lines.
    static void interLine(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c, const GeoPoint2D* d,
                          GeoPoint2D* out);
    // Quick rejection by the coordinate ranges of the two segments.
    static bool isInterPossible(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                const GeoPoint2D* d);
    // Whether segments ab and cd meet; out is the crossing of their lines whenever
    // they are not parallel and pass the quick rejection.
    static bool interSegments(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                              const GeoPoint2D* d, GeoPoint2D* out);
    static bool isInterSegmentsRect(const GeoPoint2D* a, const GeoPoint2D* b, const GeoRectangle* r);
    // Counts a crossing of segments ab and cd; collinear segments sharing an end point
    // object count as touching.
    static void validateTheInters(const CDbPointVYN* a, const CDbPointVYN* b, const CDbPointVYN* c,
                                  const CDbPointVYN* d, short* count, bool* touching);

    // Transforms of a point with its notch orientation and punch transform. The source
    // is read in full before dst is written, so dst may be the source.
    static void rotation(const CDbPointVYN& source, double sinA, double cosA, const GeoPoint2D* centre,
                         CDbPointVYN* dst);
    static void Rotation(const CDbPointVYN& source, double sinA, double cosA, const GeoPoint2D* centre,
                         CDbPointVYN* dst);
    static void rotationOrignal(const CDbPointVYN& source, double sinA, double cosA, CDbPointVYN* dst);
    // p = centre + L (p - centre) + T with L and T the linear part and translation of t.
    static void rotationFineVector(CDbPointVYN* p, const GeoPoint2D* centre, const GeoAffine& t);
    // Mirror image of p in the line ab; out may be p.
    static void symmetryByAxis(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b,
                               GeoPoint2D* out);
    // Scales the position about centre, and the grading too when asked.
    static void scaleVector(CDbPointVYN& point, const GeoPoint2D& centre, double sx, double sy,
                            bool withGrading);
};

// Rotates every point of a piece, one point at a time, with its grading.
class VYNCONJOIN_EXPORT Rotator {
public:
    virtual GeoPoint2D rotationCenter() const = 0;
    virtual void rotatePoint(CDbPointVYN* point) const = 0;
    virtual ~Rotator();

protected:
    Rotator() = default;
    Rotator(const Rotator&) = default;
    Rotator& operator=(const Rotator&) = default;
};

// Rotation by an angle in radians about a pivot.
class VYNCONJOIN_EXPORT RotatorPivot : public Rotator {
public:
    RotatorPivot(double angle, const GeoPoint2D& pivot);

    GeoPoint2D rotationCenter() const override;
    void rotatePoint(CDbPointVYN* point) const override;

private:
    double m_sin;
    double m_cos;
    GeoPoint2D m_pivot;
};

// Rotation by an angle in radians about the origin.
class VYNCONJOIN_EXPORT RotatorOrigin : public Rotator {
public:
    explicit RotatorOrigin(double angle);

    GeoPoint2D rotationCenter() const override;
    void rotatePoint(CDbPointVYN* point) const override;

private:
    double m_sin;
    double m_cos;
};

} // namespace VynSystem
