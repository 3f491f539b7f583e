// Bezier forms for the curve objects whose stored shape is a chain of quadratic Bezier
// segments: a clamped B-spline cut into its Bezier segments by raising every inner knot
// to full multiplicity, and one cubic segment replaced by one, two or four quadratics.
#include "geometry/Nurbs.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

constexpr std::size_t kCubicPointCount = 4;
// Halving a cubic divides the error of its quadratic by eight: two pieces do while the
// single piece's error stays within eight times the tolerance.
constexpr double kTwoPieceRatio = 0.125;
constexpr double kHalf = 0.5;

// The smaller coordinate plus half the difference; an equal coordinate is kept as it is.
double midValue(double a, double b)
{
    if (a == b)
        return a;
    const double low = std::min(a, b);
    return low + (std::max(a, b) - low) / 2.0;
}

GeoPoint2D mid(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return GeoPoint2D(midValue(a.x(), b.x()), midValue(a.y(), b.y()));
}

// The control point of the quadratic that stands for the cubic H0..H3: the mean of the
// two points that the end tangents of H point at.
GeoPoint2D quadraticControl(const GeoPoint2D* H)
{
    const GeoPoint2D A = (3.0 * H[1] - H[0]) * kHalf;
    const GeoPoint2D B = (3.0 * H[2] - H[3]) * kHalf;
    return (A + B) * kHalf;
}

// De Casteljau's split of the cubic P at x into L and R (R[0] = L[3] on the curve).
void splitCubic(const GeoPoint2D* P, double x, GeoPoint2D* L, GeoPoint2D* R)
{
    const GeoPoint2D P01 = P[0] + x * (P[1] - P[0]);
    const GeoPoint2D P12 = P[1] + x * (P[2] - P[1]);
    const GeoPoint2D P23 = P[2] + x * (P[3] - P[2]);
    const GeoPoint2D P012 = P01 + x * (P12 - P01);
    const GeoPoint2D P123 = P12 + x * (P23 - P12);
    const GeoPoint2D C = P012 + x * (P123 - P012);
    L[0] = P[0];
    L[1] = P01;
    L[2] = P012;
    L[3] = C;
    R[0] = C;
    R[1] = P123;
    R[2] = P23;
    R[3] = P[3];
}

// Memory safety of the decomposition rests on these: U sorted, both ends of multiplicity
// p + 1 exactly and no inner knot of multiplicity above p.
bool isClampedVector(int n, int p, const std::vector<double>& U)
{
    const int last = n + p + 1;
    for (int i = 1; i <= last; ++i) {
        if (!(U[i] >= U[i - 1]))
            return false;
    }
    if (U[p] != U[0] || U[n + 1] != U[last] || !(U[p + 1] > U[p]) || !(U[n + 1] > U[n]))
        return false;
    int run = 1;
    for (int i = p + 2; i <= n; ++i) {
        run = U[i] == U[i - 1] ? run + 1 : 1;
        if (run > p)
            return false;
    }
    return true;
}

} // namespace

int GeoNurbs::bezier3ToBezier2(std::vector<GeoPoint2D>* out, const std::vector<GeoPoint2D>& cubic, double tolerance)
{
    VYN_REQUIRE(out != nullptr && cubic.size() == kCubicPointCount);
    const GeoPoint2D* P = cubic.data();
    const GeoPoint2D A = (3.0 * P[1] - P[0]) * kHalf;
    const GeoPoint2D B = (3.0 * P[2] - P[3]) * kHalf;
    const double d = std::hypot(B.x() - A.x(), B.y() - A.y());
    // The largest distance between the cubic and the quadratic through A and B.
    const double error = std::sqrt(3.0) / 18.0 * d;
    const double ratio = d == 0.0 ? std::numeric_limits<double>::infinity() : tolerance / error;

    if (tolerance > 0.0 && ratio >= 1.0) {
        out->insert(out->end(), {P[0], (A + B) * kHalf, P[3]});
        return 0;
    }
    if (tolerance > 0.0 && ratio >= kTwoPieceRatio) {
        GeoPoint2D L[kCubicPointCount];
        GeoPoint2D R[kCubicPointCount];
        splitCubic(P, kHalf, L, R);
        out->insert(out->end(), {L[0], quadraticControl(L), L[3], quadraticControl(R), P[3]});
        return 0;
    }

    // Four pieces from midpoints only.
    const GeoPoint2D M01 = mid(P[0], P[1]);
    const GeoPoint2D M12 = mid(P[1], P[2]);
    const GeoPoint2D M23 = mid(P[2], P[3]);
    const GeoPoint2D M012 = mid(M01, M12);
    const GeoPoint2D M123 = mid(M12, M23);
    const GeoPoint2D C = mid(M012, M123);
    const GeoPoint2D A1 = mid(mid(P[0], M01), M01);
    const GeoPoint2D A2 = mid(M012, mid(M012, C));
    const GeoPoint2D A3 = mid(mid(C, M123), M123);
    const GeoPoint2D A4 = mid(M23, mid(P[3], M23));
    out->insert(out->end(), {P[0], A1, mid(A1, A2), A2, C, A3, mid(A3, A4), A4, P[3]});
    return 0;
}

void GeoNurbs::nurbsToBezierShu(int n, int p, const std::vector<double>& U, const std::vector<GeoPoint2D>& P,
                                int count, int* nb, std::vector<std::vector<GeoPoint2D>>* Q)
{
    VYN_REQUIRE(nb != nullptr && Q != nullptr && p >= 1 && n >= p);
    VYN_REQUIRE(U.size() >= static_cast<std::size_t>(n) + p + 2 && P.size() >= static_cast<std::size_t>(n) + 1);
    VYN_REQUIRE(isClampedVector(n, p, U));

    Q->resize(static_cast<std::size_t>(std::max(count - 1, 0)));
    for (std::vector<GeoPoint2D>& segment : *Q)
        segment.resize(p + 1);
    // The caller's count may be too small: the output grows instead of being overrun.
    auto segment = [Q, p](int k) -> std::vector<GeoPoint2D>& {
        if (Q->size() <= static_cast<std::size_t>(k))
            Q->resize(k + 1, std::vector<GeoPoint2D>(p + 1));
        return (*Q)[k];
    };

    const int m = n + p + 1;
    int a = p;
    int b = p + 1;
    int k = 0;
    std::vector<double> alpha(p);
    for (int i = 0; i <= p; ++i)
        segment(0)[i] = P[i];
    while (b < m) {
        const int i = b;
        while (b < m && U[b + 1] == U[b])
            ++b;
        const int mult = b - i + 1;
        if (mult < p) {
            // Insert U[b] until its multiplicity is p: segment k is then finished.
            const double numer = U[b] - U[a];
            for (int j = p; j > mult; --j)
                alpha[j - mult - 1] = numer / (U[a + j] - U[a]);
            const int r = p - mult;
            for (int j = 1; j <= r; ++j) {
                const int save = r - j;
                const int s = mult + j;
                std::vector<GeoPoint2D>& current = segment(k);
                for (int q = p; q >= s; --q)
                    current[q] = alpha[q - s] * current[q] + (1.0 - alpha[q - s]) * current[q - 1];
                if (b < m) {
                    const GeoPoint2D shared = current[p];
                    segment(k + 1)[save] = shared;
                }
            }
        }
        ++k;
        if (b < m) {
            std::vector<GeoPoint2D>& next = segment(k);
            for (int j = p - mult; j <= p; ++j)
                next[j] = P[b - p + j];
            a = b;
            ++b;
        }
    }
    *nb = k;
}

} // namespace VynSystem
