// GeoKnots: the knot vector of a B-spline or NURBS curve with its degree. It stores
// one interval's worth of knots k[0..n-1] and the interval length L; every other knot
// follows by periodic extension, K(q*n + r) = k[r] + q*L, so one form serves open
// (clamped) and periodic curves. Knot search, basis functions and the knot edits of
// the NURBS operations live here.
#pragma once

#include "geometry/Array.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class VYNGEO_EXPORT GeoKnots : public GeoRealArray {
public:
    static constexpr int kMaxDegree = 9;
    static constexpr int kMaxStoredKnots = 65535;

    GeoKnots() = default;
    GeoKnots(const GeoKnots& other);
    GeoKnots(const GeoKnots& other, long& status);
    // count knots, all 0; 2102 when count > 65535 or the degree is outside 1..9.
    GeoKnots(int degree, int count, long& status);
    // From a list of the stored knots followed by one copy of the domain end.
    GeoKnots(const GeoRealArray& knots, int degree, long& status);
    // other's knots with every multiplicity raised by degree - other's degree.
    GeoKnots(const GeoKnots& other, int degree, long& status);
    // The clamped vector of other restricted to [a, b].
    GeoKnots(const GeoKnots* other, double a, double b, int degree, long& status);
    GeoKnots& operator=(const GeoKnots& other);
    ~GeoKnots() override;

    // Removal that wraps around the end: first is folded into 0..n-1.
    using GeoRealArray::remove;
    int remove(int first, int count) override;
    // Knots keep their stored order.
    void sort() override;

    int degree() const { return m_degree; }
    int order() const { return m_degree + 1; }
    // K(i) for every integer i; the vector must not be empty.
    double knot(int i) const;
    // n for a periodic vector, n + p + 1 for an open one.
    int knotCount() const;
    // 0 for an open vector, else L.
    double period() const;
    void getDomainInterval(double& a, double& b) const;
    // A query despite its name: the domain ends and the period.
    void setInterval(double& first, double& last, double& period) const;
    int packingSize() const;
    // The stored knots, then the clamped end of an open vector.
    void getAllKnots(GeoRealArray& out) const;
    // Appends the knots of the given multiplicity; returns the size of out.
    int getKnots(int multiplicity, GeoRealArray& out) const;
    // Locates t among the knots and snaps it onto a knot within 1e-9.
    long getKnot(double& t, int& first, int& last, int& multiplicity) const;
    // The span of t: the last index of a run with K(span) <= t < K(span + 1).
    long findSpan(double t, int& span) const;
    // Moves t into [k[0], k[0] + L]; shift is n times the number of periods moved.
    long pullToInterval(double& t, int& shift) const;
    // The p + 1 basis functions non-zero in the span, N[0] for the function span - p,
    // and their first and second derivatives; any output may be null.
    long evaluateBasis(int span, double t, double* N, double* dN, double* d2N) const;
    long evaluateBasis(int span, double t, double* N) const;
    long evaluateBasis(double t, double* N) const;
    // The parameters of [a, b] where the continuity drops below continuity; out is a new
    // array owned by the caller, null on failure.
    long breaks(double a, double b, int continuity, GeoRealArray*& out) const;

    void setDegree(int degree) { m_degree = degree; }
    void setInterval(double interval) { m_interval = interval; }
    void setCurrentSpan() { m_currentSpan = m_size - 1; }
    // Valid indices 0..n: n - 1 moves the last knot and the domain end, n the end only.
    void set(int i, double x);
    // x becomes the new end of the domain.
    long addAsLast(double x);
    using GeoRealArray::insert;
    // count copies of x at index at.
    long insert(double x, int at, int count);
    // Raises the multiplicity of t to p - r.
    long insertKnot(double& t, int r, int& index, int& count);
    long sanitize();
    // The knot vector for the degree p + 1.
    long elevate();
    long joinWith(const GeoKnots& other, bool shared);
    // Knots for the reversed direction; the new domain starts at 0.
    long reverse();
    // Rotates the sequence so that K(i) becomes the first stored knot.
    long startAt(int i);
    // Shifts every knot so that the first is x.
    long startAt(double x);
    long stretch(double a, double b);
    GeoKnots& normalized();

private:
    bool isOpen() const;
    int searchSpan(double t, int start) const;

    int m_degree = 0;
    // Where a thread that has not searched this vector yet starts its search. The
    // moving hint itself is kept per thread, so const searches write nothing here.
    int m_currentSpan = 0;
    double m_interval = 0.0;
};

} // namespace VynSystem
