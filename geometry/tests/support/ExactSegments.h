// Test support: exact integer geometry of segments, the reference for the floating
// intersection code (orientation, point on segment, the meeting of two segments), and a
// generator of random small segment pairs rich in degenerate cases.
#pragma once

#include "geometry/Geom_Intersection.h"
#include "geometry/Point2D.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace VynSystem::TestSupport {

struct IntPoint {
    int64_t x, y;
    bool operator==(const IntPoint& o) const { return x == o.x && y == o.y; }
    bool operator<(const IntPoint& o) const { return x < o.x || (x == o.x && y < o.y); }
    GeoPoint2D geo() const { return GeoPoint2D(double(x), double(y)); }
};

// The sign of (b - a) x (c - a): 1 when c lies left of a->b, -1 right, 0 on the line.
inline int orientation(const IntPoint& a, const IntPoint& b, const IntPoint& c)
{
    const int64_t cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return (cross > 0) - (cross < 0);
}

inline bool onSegment(const IntPoint& p, const IntPoint& a, const IntPoint& b)
{
    return orientation(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x)
        && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

struct ExactAnswer {
    TypeIntersection kind = eNoIntersection;
    double x = 0, y = 0;         // the one point
    IntPoint lo{0, 0}, hi{0, 0}; // the overlap, lexicographic
};

// How AB and CD meet: not at all, in one point, or along a common piece (eCoincident).
inline ExactAnswer classify(const IntPoint& A, const IntPoint& B, const IntPoint& C, const IntPoint& D)
{
    ExactAnswer answer;
    auto single = [&](const IntPoint& p) {
        answer.kind = eOnePoint;
        answer.x = double(p.x);
        answer.y = double(p.y);
    };
    if (A == B || C == D) {
        if (A == B ? onSegment(A, C, D) : onSegment(C, A, B))
            single(A == B ? A : C);
        return answer;
    }
    if (orientation(A, B, C) == 0 && orientation(A, B, D) == 0) {
        const IntPoint lo = std::max(std::min(A, B), std::min(C, D));
        const IntPoint hi = std::min(std::max(A, B), std::max(C, D));
        if (hi < lo)
            return answer;
        if (lo == hi) {
            single(lo);
            return answer;
        }
        answer.kind = eCoincident;
        answer.lo = lo;
        answer.hi = hi;
        return answer;
    }
    if (orientation(A, B, C) * orientation(A, B, D) > 0 || orientation(C, D, A) * orientation(C, D, B) > 0)
        return answer;
    // s = ((C - A) x (D - C)) / ((B - A) x (D - C)), both integers.
    const int64_t num = (C.x - A.x) * (D.y - C.y) - (C.y - A.y) * (D.x - C.x);
    const int64_t den = (B.x - A.x) * (D.y - C.y) - (B.y - A.y) * (D.x - C.x);
    const double s = double(num) / double(den);
    answer.kind = eOnePoint;
    answer.x = double(A.x) + s * double(B.x - A.x);
    answer.y = double(A.y) + s * double(B.y - A.y);
    return answer;
}

struct SegmentPair {
    IntPoint A, B, C, D;
};

// Random pairs with coordinates 0..6; every third pair is degenerate: collinear
// (overlapping, touching or apart), sharing an end, or of zero length. A collinear pair
// whose AB came out of zero length takes B = A + lengthenBy instead.
inline std::vector<SegmentPair> randomPairs(int count, unsigned seed, IntPoint lengthenBy)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> coordinate(0, 6);
    std::uniform_int_distribution<int> step(-2, 3);
    std::uniform_int_distribution<int> coin(0, 1);
    auto point = [&] { return IntPoint{coordinate(generator), coordinate(generator)}; };
    std::vector<SegmentPair> pairs;
    for (int i = 0; i < count; ++i) {
        SegmentPair p{point(), point(), point(), point()};
        switch (i % 3 == 2 ? (i / 3) % 4 : -1) {
        case 0: { // collinear: C and D on AB's line, whole steps of its primitive direction apart
            if (p.A == p.B)
                p.B = IntPoint{p.A.x + lengthenBy.x, p.A.y + lengthenBy.y};
            const int64_t dx = p.B.x - p.A.x, dy = p.B.y - p.A.y;
            const int64_t g = std::gcd(dx, dy);
            const int64_t sx = dx / g, sy = dy / g;
            const int k1 = step(generator), k2 = step(generator);
            p.C = IntPoint{p.A.x + k1 * sx, p.A.y + k1 * sy};
            p.D = IntPoint{p.A.x + k2 * sx, p.A.y + k2 * sy};
            break;
        }
        case 1: // sharing an end
            (coin(generator) ? p.C : p.D) = coin(generator) ? p.A : p.B;
            break;
        case 2: // CD of zero length, half of the time at A
            p.D = p.C = coin(generator) ? p.C : p.A;
            break;
        case 3: // AB of zero length
            p.B = p.A;
            break;
        default:
            break;
        }
        pairs.push_back(p);
    }
    return pairs;
}

} // namespace VynSystem::TestSupport
