// GeoNurbs: the kernel's non-uniform rational B-spline curve of degree 1 to 9 over a
// GeoKnots vector, with wrapped control points and optional weights. A rational curve
// stores each control point multiplied by its weight (homogeneous form).
#pragma once

#include "geometry/ControlPoints.h"
#include "geometry/GeoCurve.h"
#include "geometry/Knots.h"
#include "geometry/VynGeoGlobal.h"

#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace VynSystem {

class GeoAffine;
class GeoCache;
class GeoRectangle;
class GeoTransform;

class VYNGEO_EXPORT GeoNurbs : public GeoCurve {
public:
    // An empty curve: domain [0, 0], no knots, points or weights.
    GeoNurbs();
    // Deep copy; on failure the copy is left empty.
    GeoNurbs(const GeoNurbs& c, long& status);
    // Takes both objects over, also on failure (the caller's pointers are then dangling).
    GeoNurbs(GeoKnots*& knots, GeoControlPoints*& points, long& status);
    // Takes the three objects over (weights may be null) unless knots or points is null (2100).
    GeoNurbs(GeoKnots* knots, GeoControlPoints* points, GeoRealArray* weights, long& status);
    // As above; the domain and period given are replaced by those of the knots.
    GeoNurbs(GeoKnots* knots, GeoControlPoints* points, GeoRealArray* weights, double start, double end,
             double period, long& status);
    // Knots and n points (0, 0) that the caller fills, then setInterval or sanitize.
    GeoNurbs(int degree, int n, long& status);
    // Copies must report their status: use the status-taking constructor or clone().
    GeoNurbs(const GeoNurbs&) = delete;
    GeoNurbs& operator=(const GeoNurbs&) = delete;
    ~GeoNurbs() override;

    // --- curve interface ---
    double length() const override;
    CurveType type() const override { return eNurbs; }
    double start() const override { return m_start; }
    double end() const override { return m_end; }
    // Null when the copy fails.
    GeoCurve* clone() const override;
    double period() const override { return m_period; }
    // -1 unless from < to - 1e-6.
    long setDomain(double from, double to) override;
    bool isPlanar() const override { return m_planar; }
    bool closed() const override;
    bool bounded() const override;
    // Span by span, each with the six-point rule; 2100 outside the knot domain.
    long integrate(GeoRealFunction& f, double a, double b, double& result) const override;
    // C, C' and C'' into derivatives[0..2] (all three written for every n up to 2); -1 for n > 2.
    long evaluate(double t, int n, GeoPoint2D* derivatives) const override;
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override;
    // 2103 for a rational curve whose weight sum vanishes at t.
    long evaluate(double t, GeoPoint2D& point) const override;
    using GeoCurve::evaluate;
    // The homogeneous point and its weight, by de Boor's algorithm.
    long evaluateHomogeneous(double t, GeoPoint2D& point, double& weight) const override;
    long linearizePart(double from, double to, double tolerance, GeoAffine* affine,
                       GeoCache& cache) const override;
    bool pullIntoDomain(double& t) const override;
    bool hitTest(const GeoPoint2D& point, double tolerance) const override;
    long breaks(int continuity, GeoRealArray*& array) const override;
    // p² start parameters per knot span.
    long seeds(GeoRealArray& array, double* from, double* to) const override;
    // Grows the rectangle by sampled points of [start, end]; both flags are ignored.
    long updateExtents(bool exact, bool continued, GeoRectangle& rectangle, GeoAffine* affine) override;
    // The next knot after t where the control polygon has a corner; 14 and next = end()
    // when there is none before the end.
    long nextCusp(double t, double& next) override;
    bool affineInvariant() const override { return true; }
    // AssertionError for a transform that is not affine.
    long transform(GeoTransform& transform) override;
    long reverse() override;
    long move(const GeoPoint2D& offset) override;
    int complexity() const override;
    // -1 when x > end().
    long resetStart(double x) override;
    // -1 when x < start().
    long resetEnd(double x) override;

    // --- own virtual operations ---
    virtual long length(double& length) const;
    // Always 0.
    virtual long getLength(double a, double b, double& length) const;
    // Exchanges domain, period, planar flag, knots, points and weights.
    virtual void swapDataWith(GeoNurbs& other);
    // Back to an empty curve; what it still owns is released.
    virtual void initialize();
    // slice = the piece from t to the next cusp (a copy, status 0), or with 14 the curve
    // itself, narrowed to start at t, as the last slice; t moves on to the cusp.
    virtual long nextSlice(double& t, GeoCurve*& slice);
    using GeoCurve::nextSlice;
    // The sampled box of the curve restricted to [a, b]; -1 and rectangle unchanged on failure.
    virtual long domainExtents(double a, double b, GeoRectangle& rectangle, GeoAffine* affine);

    // --- data ---
    int degree() const;
    void setDegree(int degree);
    // 0 without knots; n for a periodic curve, n + p + 1 for an open one.
    int knotCount() const;
    // The number of stored knots n.
    int lastKnot() const;
    double knot(int i) const;
    void setKnot(int i, double x);
    int pointCount() const;
    // The stored point at the wrapped index (homogeneous for a rational curve).
    GeoPoint2D& controlPoint(int i) const;
    // The geometric point: stored point / weight (ZeroDivisionError for a weight near 0).
    GeoPoint2D controlPointGeom(int i) const;
    // The weight at the wrapped index; 1 for a non-rational curve.
    double weight(int i) const;
    bool rational() const { return m_weights != nullptr; }
    void setPlanar(bool planar) { m_planar = planar; }
    // Domain and period from the knots, when there are knots.
    void setInterval();

    // --- measures ---
    double getLength(double a, double b) const;
    double getLength() const;

    // --- walk, point lists, hit test, nearest point, extents ---
    // Steps that the control points i, i + 1, i + 2 ask for at the tolerance.
    int renderingNumber(int i, double tolerance) const;
    // The polyline of the curve in a new array released by the caller with delete[];
    // the walk tolerance is 1/(2x²), x = 0 giving 20 points per knot span.
    long generatePoints(double x, int* count, GeoPoint2D** points);
    long nearestPoint(GeoPoint2D point, GeoPoint2D& nearest, double& t, double& distance, double tolerance,
                      bool skipStart) const;
    using GeoCurve::nearestPoint;
    // The box of the control points first..last, or with precise the tight box of the
    // whole curve; always 0.
    long updatePartExtents(bool precise, bool continued, GeoRectangle& rectangle, int* first, int* last,
                           GeoAffine* affine);
    // Grows the rectangle by the exact extreme points of the curve along direction.
    long updateDirectionExtents(const GeoPoint2D& direction, GeoRectangle& rectangle, GeoAffine* affine);
    // Whether two knot spans can be treated as apart.
    bool disjointSpans(int i, int j) const;

    // --- editing ---
    // Checks the curve and takes its domain from the knots; 2102 when inconsistent.
    long sanitize();
    // Deletes knots, points and weights.
    void purge();

    // --- editing: points, weights, domain, knots, degree, pieces, joins (NurbsEdit.cpp) ---
    // The piece that split hands out and the end that snapEnd moves.
    enum SIDE { eLeft = -1, eRight = 1, eBoth = 2 };

    // Stores X times *w (or times weight(i) when w is null) at the wrapped index i; the
    // weight array is left alone.
    void setControlPoint(int i, GeoPoint2D X, double* w);
    // 2100 for a non-rational curve; the stored point stays, so the geometric one moves.
    long setWeight(int i, double w);
    // Gives a curve without weights n weights 1; 0 when it has weights or no points.
    long rationalize();
    // -1 without knots; else the domain becomes [0, 1] with the knots mapped onto it.
    long normalized();
    // -1 without knots; else the knots are shifted to start at x, domain [x, x + L].
    long reparameterized(double x);
    // -1 without knots or for a zero interval; else knots and domain span [a, b].
    long reparameterized(double a, double b);
    // Appends a span ending at t with one more control point p (AssertionError when
    // rational; 2101 beyond 65535 points; 2102 when t ends before the current end).
    long addSpan(double t, GeoPoint2D& p);
    // An open curve whose geometric ends lie closer than tolerance gets its last control
    // point on the first; always 0.
    long snapClosed(double tolerance);
    // Control point 0 (eLeft) or n - 1 (otherwise) becomes p; AssertionError when the
    // domain is not the whole knot domain.
    long snapEnd(SIDE side, const GeoPoint2D& p);
    // Raises the multiplicity of t (snapped onto a knot within 1e-9) to p - r without
    // changing the curve; count copies were inserted at index. 2100 for r < 0 or for t
    // outside the knot domain of an open curve.
    virtual long insertKnot(double& t, int r, int& index, int& count);
    long insertKnot(double& t, int r);
    // Raises the degree by one without changing the curve, weights included (AssertionError
    // without points or knots; -1 at the highest degree).
    long elevate();
    // The error bound of removing each inner knot once, in knot order.
    void removalBounds(QVector<double>& bounds) const;
    // The full knot sequence left after removing every knot whose bound stays within the
    // tolerance; the curve itself is not changed.
    void removeKnot(double tolerance, QVector<double>& knots) const;
    // The clamped pieces over [knot(0), t] and [t, end of the knot domain] (a periodic curve
    // is opened at knot(0)); new curves owned by the caller, null when not handed out.
    // A t within 3e-4 of a domain end hands out a copy on the side that reaches past it.
    long split(double t, SIDE side, GeoCurve*& left, GeoCurve*& right) const;
    // The piece between a and b (-1 beyond the domain by more than 1e-9, 2100 for a >= b).
    long subset(double a, double b, GeoCurve*& piece) const;
    // result = subset(from, to); on status 0 this curve, which must have been made with
    // new, deletes itself. 2104 and nothing deleted when the piece would be empty.
    long replaceWithRestriction(double from, double to, GeoCurve*& result) override;
    // Appends other behind this curve and deletes it (other becomes null); 0 without a
    // join when either curve is shorter than 1e-6. AssertionError for a null other; 2100
    // for this curve itself or a periodic curve.
    long joinWith(GeoNurbs*& other);
    // A mapped curve over [a, b] of this one whose parameter is the integral of the
    // squared speed; it refers to this curve, which must outlive it.
    long arcLengthCopy(double a, double b, GeoCurve*& copy);
    // The curve point whose tangent is perpendicular to the line from p, searched by
    // Newton's method from the point nearest q; -1 when not found within the domain.
    virtual long perpendicularThru(const GeoPoint2D& p, const GeoPoint2D& q, GeoPoint2D& foot, double& t);

    // --- fitting: interpolation, least squares, approximation, Bezier pieces ---
    // A curve of another degree that follows c.
    GeoNurbs(const GeoNurbs& c, int degree, long& status);
    // A cubic approximation of a bounded curve (2100 for an unbounded one). A NURBS source
    // is passed as GeoCurve&: with a double tolerance the degree change above competes.
    GeoNurbs(GeoCurve& c, double tolerance, long& status);
    // The curve of degree min(3, m - 1) through the m points at the parameters.
    GeoNurbs(GeoPointArray& points, GeoRealArray& parameters, bool periodic, long& status);
    // The cubic least-squares fit of the points at the parameters over the knot list.
    GeoNurbs(GeoPointArray& points, GeoRealArray& parameters, GeoRealArray& knots, bool periodic,
             long& status);
    // The control points hold the data on entry and the solution on success.
    long invertNotAKnot(GeoRealArray& u);
    long invertPeriodic();
    // Re-interpolates the end of an open, non-rational cubic through Q at u.
    long reDoEnd(GeoRealArray& u, GeoPointArray& Q);
    long leastSquares(GeoPointArray& Q, GeoRealArray& u);
    long periodicLeastSquares(GeoPointArray& Q, GeoRealArray& u);
    // Control points first .. first + count - 1 (and weights) interpolate c at their
    // Greville abscissae; the others stay.
    long approximate(const GeoCurve& c, int first, int count);
    // Degree-3 knots for approximating this curve, placed at 3 % of the tolerance; the
    // ends wrap around only where the curve closes with matching derivatives.
    long cubicKnots(double tolerance, GeoKnots*& knots) override;
    long cubicError(double t, double h, double tolerance, GeoPoint2D* points, double& error) override;
    long cubicNextKnot(double tolerance, double minStep, double& t, GeoPoint2D* points, double& h, bool& atEnd);
    // A NURBS curve is its own approximation: result is a copy (2 when it cannot be made).
    long approximation(double tolerance, GeoCurve*& result);
    // 2105 when d exceeds the radius of curvature on the side of the centre.
    long admitOffset(double d, double tolerance, GeoPoint2D* point);
    // Appends one, two or four quadratic pieces (3, 5 or 9 points) for the cubic; 0.
    static int bezier3ToBezier2(std::vector<GeoPoint2D>* out, const std::vector<GeoPoint2D>& cubic,
                                double tolerance);
    // The Bezier segments of a clamped B-spline into Q (grown when count - 1 is too few).
    static void nurbsToBezierShu(int n, int p, const std::vector<double>& U, const std::vector<GeoPoint2D>& P,
                                 int count, int* nb, std::vector<std::vector<GeoPoint2D>>* Q);
    // Knots (m + 1 values) and control points (appended) of the degree-p curve through
    // the n + 1 points. Unusable points (fewer than p + 1, all at one place, a singular
    // system) leave knots empty and append nothing; AssertionError for a size mismatch.
    static void createNurbs2(int n, std::vector<GeoPoint2D> points, int p, int& m, std::vector<double>& knots,
                             std::vector<GeoPoint2D>& controlPoints);

private:
    bool ready() const;
    long takeOver(GeoKnots* knots, GeoControlPoints* points, GeoRealArray* weights);
    long refitOnto(std::unique_ptr<GeoKnots> knots);
    long evaluateBasisSums(double t, int order, GeoPoint2D* sums, double* weightSums) const;
    long evaluateSpanSums(int span, double t, int order, GeoPoint2D* sums, double* weightSums) const;
    double spanSpeed(int span, double t) const;
    long walkPiece(double from, double to, double tolerance, int cap, GeoAffine* affine, GeoCache& cache) const;
    long handOn(const GeoPoint2D& homogeneous, double weight, double t, GeoAffine* affine, GeoCache& cache) const;
    double sumOverSpans(double a, double b, const std::function<double(double, double)>& measure) const;
    double chordLength(double a, double b) const;
    double spanLength(double a, double b) const;
    int wrappedIndex(int i) const;

    double m_start = 0.0;
    double m_end = 0.0;
    double m_period = 0.0;
    bool m_planar = true;
    std::unique_ptr<GeoKnots> m_knots;
    std::unique_ptr<GeoControlPoints> m_points;
    std::unique_ptr<GeoRealArray> m_weights;
};

} // namespace VynSystem
