// GeoCompositeCurve: copies of several curves chained into one curve whose parameter
// runs through the pieces one after the other. The composite owns its pieces; the
// joints record where each piece after the first starts in the composite parameter.
#pragma once

#include "geometry/GeoCurve.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>
#include <vector>

namespace VynSystem {

class GeoPath;
class GeoRealArray;
class GeoTransform;

class VYNGEO_EXPORT GeoCompositeCurve : public GeoCurve {
public:
    // Empty: no pieces, domain [0, 0].
    GeoCompositeCurve();
    // Copies of the path's curves first..last (both included), the first curve of the path
    // from its start trim and the last to its end trim. The first failure of add ends the
    // construction and is reported; 2100 for a null path or a range outside it; 0 and an
    // empty composite when first > last.
    GeoCompositeCurve(GeoPath* path, int first, int last, long& status);
    // Every piece cloned; a piece that cannot be cloned leaves the copy empty.
    GeoCompositeCurve(const GeoCompositeCurve& other);
    GeoCompositeCurve& operator=(const GeoCompositeCurve& other);
    ~GeoCompositeCurve() override;

    // Appends a copy of curve restricted to [a, b]. 0 without adding anything when a or
    // b lies outside the curve's domain; 2 when the curve cannot be cloned; 2100 for a
    // null curve or one whose domain is unbounded.
    long add(const GeoCurve* curve, double a, double b);

    int numOfSegments() const;
    // Piece i counting from 0; null outside 0..numOfSegments()-1.
    const GeoCurve* segment(int i) const;
    // The composite range [a, b] of piece i (from 0); 2100 for i out of range.
    long segmentDomain(int i, double& a, double& b) const;
    // The index of the piece of u: a joint parameter belongs to the later piece.
    int findSegment(double u) const;
    // piece counts from 1; a u on a joint is reported at the end of the earlier piece.
    // -1 for an empty composite.
    long curveToSegment(double u, int& piece, double& t) const;
    // piece counts from 1; -1 when it names no piece.
    long segmentToCurve(int piece, double t, double& u) const;
    void setClosed(bool closed);

    // --- curve interface ---
    double length() const override;
    CurveType type() const override;
    double start() const override;
    double end() const override;
    // Null when a piece cannot be cloned.
    GeoCurve* clone() const override;
    // The domain length, closed or not: the defaults treat a composite as periodic.
    double period() const override;
    bool isPlanar() const override;
    long startPoint(GeoPoint2D& point) const override;
    long endPoint(GeoPoint2D& point) const override;
    bool closed() const override;
    // Split at the joints, each stretch integrated by its piece's own rule.
    long integrate(GeoRealFunction& f, double a, double b, double& result) const override;
    using GeoCurve::evaluate;
    // Outside the domain: an open composite evaluates on its first or last piece.
    long evaluate(double u, GeoPoint2D& point, GeoPoint2D& derivative) const override;
    // Outside the domain: -1 for an open composite.
    long evaluate(double u, GeoPoint2D& point) const override;
    // Excluded is a composite parameter; 14 when no piece gives a foot.
    long pullBack(GeoPoint2D point, GeoPoint2D& foot, double& u, double& distance, double tolerance,
                  double excluded) const override;
    // Each piece searched from u0 clamped into its range; 14 when no piece gives a foot.
    long pullBack(const GeoPoint2D& point, double u0, GeoPoint2D& foot, double& u,
                  double& distance) const override;
    long updateExtents(bool exact, bool continued, GeoRectangle& rectangle, GeoAffine* affine) override;
    // All pieces or none: a piece that fails leaves the composite as it was.
    long transform(GeoTransform& transform) override;
    long transformCopy(GeoTransform& transform, GeoCurve*& copy) const override;
    // Every piece reversed, then their order; the joints follow the new order.
    long reverse() override;

    // --- own virtual operations ---
    using GeoCurve::hitTest;
    // True as soon as one piece is hit.
    virtual bool hitTest(const GeoPoint2D& point, double tolerance);
    // The composite parameters where two pieces meet other than at a shared joint,
    // sorted without duplicates; -1 when there are none.
    virtual long selfIntersect(GeoRealArray& out, double tolerance);

private:
    // The index of the last joint not greater than u, -1 when none.
    int findSpan(double u) const;
    // J(i-1): where piece i starts in the composite parameter.
    double pieceStart(int i) const;
    // Brings u of a closed composite into the domain; false when u cannot be evaluated.
    bool wrapIntoDomain(double& u) const;
    void rebuildJoints();
    void releaseCachedExtents();

    std::vector<std::unique_ptr<GeoCurve>> m_pieces;
    // One fewer than the pieces, never decreasing.
    std::vector<double> m_joints;
    bool m_closed = false;
    double m_start = 0.0;
    double m_end = 0.0;
};

} // namespace VynSystem
