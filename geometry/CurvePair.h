// Curve pairs: intersection of two curves by the method that suits their kinds (closed
// form for straight curves, piece by piece for composites, control-polygon pruning for
// NURBS, seeded distance solving otherwise), duplicate and turn tests, corner fillets.
// Results are two parameter arrays in the caller's order: entry k of both names one point.
#pragma once

#include "geometry/Array.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoCompositeCurve;
class GeoCurve;
class GeoCurvePair;
class GeoSegment2D;

// The caller owns and deletes the pair; 2 with pair null when it cannot be created.
VYNGEO_EXPORT long getCurvePair(GeoCurve* c1, GeoCurve* c2, bool canSwap, GeoCurvePair*& pair);
// All intersections: params1 on c1, params2 on c2.
VYNGEO_EXPORT long intersect(GeoCurve* c1, GeoCurve* c2, GeoRealArray& params1, GeoRealArray& params2,
                             double tolerance);
// One intersection refined from the start parameters (t1, t2).
VYNGEO_EXPORT long intersect(GeoCurve* c1, GeoCurve* c2, double t1, double t2, double& u1, double& u2,
                             double tolerance);
// The intersections within spans seed spans of the points of c1 and c2 nearest to near.
VYNGEO_EXPORT long intersect(GeoCurve* c1, GeoCurve* c2, GeoPoint2D near, int spans, GeoRealArray& params1,
                             GeoRealArray& params2, double tolerance);
// Whether c2 runs along c1 (three random points of one within tolerance of the other).
VYNGEO_EXPORT long areDuplicates(GeoCurve* c1, GeoCurve* c2, double tolerance, bool& duplicates);
// +1 when c2 at t2 turns to the left of c1 at t1, -1 to the right, 0 after a failure.
VYNGEO_EXPORT long relativeDirection(GeoCurve& c1, GeoCurve& c2, double t1, double t2, int& direction);

// The generic pair: seed spans refined by the two-curve distance solver. Pairs refer to
// their curves without owning them; first and second may be the caller's curves exchanged.
class VYNGEO_EXPORT GeoCurvePair {
public:
    GeoCurvePair(const GeoCurvePair& other) = default;
    GeoCurvePair& operator=(const GeoCurvePair& other) = default;
    // Public so that whoever receives a pair from getCurvePair can delete it.
    virtual ~GeoCurvePair();

protected:
    GeoCurvePair() = default;
    GeoCurvePair(GeoCurve* first, GeoCurve* second, bool swapped);

    // The circle of at most radius touching first near its end and second near its start;
    // a and b are the shares of each curve's domain the touching points may lie within.
    virtual long roundCorner(double a, double b, double& radius, double& u, double& v);
    virtual long intersect(GeoRealArray& params1, GeoRealArray& params2, GeoPoint2D near, int spans,
                           double tolerance);
    virtual long intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance);

    long areDuplicates(double tolerance, bool& duplicates);
    // u1 on first, u2 on second; 14 when the curves coincide locally, stay apart by more
    // than tolerance or meet outside a domain.
    long intersectSeed(double t1, double t2, double& u1, double& u2, double tolerance);
    // Starts from the midpoints of [a1, b1] and [a2, b2].
    long intersectSeed(double a1, double b1, double a2, double b2, double& u1, double& u2, double tolerance);
    bool swapped() const { return m_swapped; }

    GeoCurve* m_first = nullptr;  // not owned
    GeoCurve* m_second = nullptr; // not owned
    bool m_swapped = false;

    friend long getCurvePair(GeoCurve*, GeoCurve*, bool, GeoCurvePair*&);
    friend long intersect(GeoCurve*, GeoCurve*, GeoRealArray&, GeoRealArray&, double);
    friend long intersect(GeoCurve*, GeoCurve*, double, double, double&, double&, double);
    friend long intersect(GeoCurve*, GeoCurve*, GeoPoint2D, int, GeoRealArray&, GeoRealArray&, double);
    friend long areDuplicates(GeoCurve*, GeoCurve*, double, bool&);
    friend class GeoCurveCompositeCurve;
    friend class GeoCurveCompositeCompositeCurve;
};

// Two straight curves (segments, or rays taken as half-lines), solved in closed form.
class VYNGEO_EXPORT GeoSegmentSegment : public GeoCurvePair {
public:
    GeoSegmentSegment(const GeoSegmentSegment& other) = default;
    GeoSegmentSegment& operator=(const GeoSegmentSegment& other) = default;
    ~GeoSegmentSegment() override;

protected:
    GeoSegmentSegment() = default;
    GeoSegmentSegment(GeoCurve* first, GeoCurve* second, bool swapped);

    long roundCorner(double a, double b, double& radius, double& u, double& v) override;
    using GeoCurvePair::intersect;
    // The tolerance is not used: the answer is exact up to rounding. -1 when a curve is an
    // infinite line, which has no parameters to report.
    long intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance) override;

    // Null for a straight curve that is not a segment (an infinite line).
    GeoSegment2D* segment1() const;
    GeoSegment2D* segment2() const;

    friend long getCurvePair(GeoCurve*, GeoCurve*, bool, GeoCurvePair*&);
};

// A curve against a composite, piece by piece; second is always the composite.
class VYNGEO_EXPORT GeoCurveCompositeCurve : public GeoCurvePair {
public:
    GeoCurveCompositeCurve(const GeoCurveCompositeCurve& other) = default;
    GeoCurveCompositeCurve& operator=(const GeoCurveCompositeCurve& other) = default;
    ~GeoCurveCompositeCurve() override;

protected:
    GeoCurveCompositeCurve() = default;
    GeoCurveCompositeCurve(GeoCurve* first, GeoCurve* second, bool swapped);

    using GeoCurvePair::intersect;
    // Results sorted along params1 with params2 kept beside them; -1 when nothing is found.
    long intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance) override;

    GeoCurve* first() const { return m_first; }
    GeoCompositeCurve* second() const;

    friend long getCurvePair(GeoCurve*, GeoCurve*, bool, GeoCurvePair*&);
};

// Two composites: each piece of the first against the whole second.
class VYNGEO_EXPORT GeoCurveCompositeCompositeCurve : public GeoCurvePair {
public:
    GeoCurveCompositeCompositeCurve(const GeoCurveCompositeCompositeCurve& other) = default;
    GeoCurveCompositeCompositeCurve& operator=(const GeoCurveCompositeCompositeCurve& other) = default;
    ~GeoCurveCompositeCompositeCurve() override;

protected:
    GeoCurveCompositeCompositeCurve() = default;
    GeoCurveCompositeCompositeCurve(GeoCurve* first, GeoCurve* second, bool swapped);

    using GeoCurvePair::intersect;
    // Results sorted along params1 with params2 kept beside them.
    long intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance) override;

    GeoCompositeCurve* first() const;
    GeoCompositeCurve* second() const;

    friend long getCurvePair(GeoCurve*, GeoCurve*, bool, GeoCurvePair*&);
};

// Any pair with a NURBS: the control polygons prune the span pairs handed to the solver.
class VYNGEO_EXPORT GeoNurbsPair : public GeoCurvePair {
public:
    GeoNurbsPair(GeoCurve* first, GeoCurve* second, bool swapped);
    GeoNurbsPair(const GeoNurbsPair& other) = default;
    GeoNurbsPair& operator=(const GeoNurbsPair& other) = default;
    ~GeoNurbsPair() override;

    // A NURBS against itself fills params1 only, with its self-crossings.
    long intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance) override;

protected:
    using GeoCurvePair::intersect;

private:
    long otherAndNurbs();
    long nurbsAndNurbs();
    long nurbsSelfIntersect();
    long seedsIntersect(GeoRealArray& seeds1, GeoRealArray& seeds2);

    double m_tolerance = 0.0;
    GeoRealArray* m_params1 = nullptr; // the caller's, during intersect only
    GeoRealArray* m_params2 = nullptr; // the caller's, during intersect only
    bool m_polygonMode = false;
    GeoRealArray m_otherSeeds;
    GeoRectangle m_otherExtents;
};

} // namespace VynSystem
