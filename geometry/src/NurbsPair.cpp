// Intersections involving a NURBS curve. The control polygon prunes the search: a leg
// (two consecutive control points) stands for the stretch of curve between the feet of
// its two points, stretches whose hull boxes are apart are skipped, and within the rest
// only seed spans whose grown chord boxes overlap are handed to the distance solver.
#include "geometry/CurvePair.h"

#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Nurbs.h"
#include "geometry/src/CurvePairSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VynSystem {

namespace {
// Chord boxes of seed spans grow by this share of their larger side.
constexpr double kChordBoxGrowth = 0.05;
// Two NURBS are one curve when their control boxes and stored points agree this closely.
constexpr double kSameControlBox = 1e-12;
constexpr double kSameControlPoint = 1e-6;

GeoNurbs* asNurbs(GeoCurve* curve)
{
    return curve && curve->type() == GeoCurve::eNurbs ? dynamic_cast<GeoNurbs*>(curve) : nullptr;
}

GeoRectangle grownChordBox(const GeoPoint2D& a, const GeoPoint2D& b)
{
    GeoRectangle box(a, b);
    box.expand(kChordBoxGrowth * std::max(box.width(), box.height()));
    return box;
}

// A curve's points at its seeds, each evaluated once; a failed evaluation marks the point.
struct SeedPoints {
    std::vector<GeoPoint2D> points;
    std::vector<bool> valid;

    SeedPoints(const GeoCurve& curve, const GeoRealArray& seeds)
        : points(seeds.size())
        , valid(seeds.size())
    {
        for (int i = 0; i < seeds.size(); ++i)
            valid[i] = curve.evaluate(seeds[i], points[i]) == GeoStatus::Success;
    }

    bool spanValid(int i) const { return valid[i] && valid[i + 1]; }
};

// The legs of a control polygon and the stretch of curve each leg stands for: between
// the feet of its two control points. A control point is pulled from its Greville
// abscissa, the parameter where it pulls the curve most; its own knot lies up to half
// a degree of spans earlier and lets the pulls of neighbouring points cross or leave
// stretches unsearched.
class ControlLegs {
public:
    explicit ControlLegs(GeoNurbs& curve)
        : m_curve(curve)
        , m_count(std::max(0, curve.pointCount() - 1))
        , m_stretches(m_count)
        , m_formed(m_count, false)
    {
    }

    int count() const { return m_count; }

    // A box sure to hold the leg's stretch of curve: the control points of every knot
    // span the stretch touches. The leg's own box may miss where the curve bulges, and
    // the convex-hull property holds for the geometric points, not for the weighted ones
    // a rational curve stores.
    const GeoRectangle& stretchBox(int leg) { return stretch(leg).box; }

    GeoRealArray& seeds(int leg)
    {
        Stretch& s = stretch(leg);
        if (!s.seeded) {
            m_curve.seeds(s.seeds, &s.from, &s.to);
            s.seeded = true;
        }
        return s.seeds;
    }

private:
    struct Stretch {
        double from = 0.0;
        double to = 0.0;
        GeoRectangle box;
        GeoRealArray seeds;
        bool seeded = false;
    };

    Stretch& stretch(int leg)
    {
        Stretch& s = m_stretches[leg];
        if (!m_formed[leg]) {
            s.from = pulledParameter(leg);
            s.to = pulledParameter(leg + 1);
            if (s.from > s.to)
                std::swap(s.from, s.to);
            s.box = hullBox(s.from, s.to);
            m_formed[leg] = true;
        }
        return s;
    }

    double pulledParameter(int index) const
    {
        const int p = m_curve.degree();
        double greville = 0.0;
        for (int i = 1; i <= p; ++i)
            greville += m_curve.knot(index + i);
        greville /= p;
        GeoPoint2D foot;
        double t = greville;
        double distance = 0.0;
        if (m_curve.pullBack(m_curve.controlPointGeom(index), greville, foot, t, distance) != GeoStatus::Success)
            return greville;
        return t;
    }

    // The knot span of t on an open curve: P(span - p) .. P(span) shape it.
    int spanOf(double t) const
    {
        int span = m_curve.degree();
        while (span + 1 < m_curve.pointCount() && !(t < m_curve.knot(span + 1)))
            ++span;
        return span;
    }

    GeoRectangle hullBox(double from, double to) const
    {
        GeoRectangle box;
        if (m_curve.period() != 0.0) {
            // Control indices wrap on a periodic curve: its whole polygon is safe.
            m_curve.updatePartExtents(false, false, box, nullptr, nullptr, nullptr);
            return box;
        }
        const int first = std::max(0, spanOf(from) - m_curve.degree());
        const int last = std::min(m_curve.pointCount() - 1, spanOf(to));
        for (int i = first; i <= last; ++i)
            box.include(m_curve.controlPointGeom(i));
        return box;
    }

    GeoNurbs& m_curve;
    int m_count = 0;
    std::vector<Stretch> m_stretches;
    std::vector<bool> m_formed;
};
} // namespace

using namespace CurvePairSupport;

GeoNurbsPair::GeoNurbsPair(GeoCurve* first, GeoCurve* second, bool swapped)
    : GeoCurvePair(first, second, swapped)
{
}

GeoNurbsPair::~GeoNurbsPair() = default;

long GeoNurbsPair::intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance)
{
    params1.removeAll();
    params2.removeAll();
    if (!m_first || !m_second)
        return GeoStatus::InvalidArgument;
    m_params1 = &params1;
    m_params2 = &params2;
    m_tolerance = searchTolerance(tolerance);

    long status = GeoStatus::InvalidArgument;
    if (asNurbs(m_first) && asNurbs(m_second)) {
        status = m_first == m_second ? nurbsSelfIntersect() : nurbsAndNurbs();
    } else {
        if (asNurbs(m_first)) {
            std::swap(m_first, m_second);
            m_swapped = !m_swapped;
        }
        if (asNurbs(m_second))
            status = otherAndNurbs();
    }
    m_params1 = nullptr;
    m_params2 = nullptr;
    return status;
}

long GeoNurbsPair::otherAndNurbs()
{
    GeoNurbs& nurbs = *asNurbs(m_second);
    const GeoRectangle reach = reachOf(m_second);
    m_otherSeeds.removeAll();
    const long status = seedsWithin(m_first, reach, m_otherSeeds);
    if (status != GeoStatus::Success)
        return status;
    if (asRay(m_first))
        m_otherExtents.include(extentsWithin(m_first, reach));
    else
        m_first->updateExtents(true, false, m_otherExtents, nullptr);

    ControlLegs legs(nurbs);
    for (int leg = 0; leg < legs.count(); ++leg) {
        if (boxesMeet(m_otherExtents, legs.stretchBox(leg)))
            seedsIntersect(m_otherSeeds, legs.seeds(leg));
    }
    return GeoStatus::Success;
}

long GeoNurbsPair::seedsIntersect(GeoRealArray& seeds1, GeoRealArray& seeds2)
{
    const bool firstIsNurbs = asNurbs(m_first) != nullptr;
    const SeedPoints points2(*m_second, seeds2);
    // A curve of another kind is boxed whole: its seeds may be too sparse for chord boxes.
    const SeedPoints points1 = firstIsNurbs ? SeedPoints(*m_first, seeds1) : SeedPoints(*m_first, GeoRealArray());
    const GeoRectangle wholeFirst = firstIsNurbs ? GeoRectangle() : extentsWithin(m_first, reachOf(m_second));

    for (int j = 0; j + 1 < seeds1.size(); ++j) {
        if (firstIsNurbs && !points1.spanValid(j))
            continue;
        const GeoRectangle box1 = firstIsNurbs ? grownChordBox(points1.points[j], points1.points[j + 1]) : wholeFirst;
        for (int k = 0; k + 1 < seeds2.size(); ++k) {
            if (!points2.spanValid(k)
                || !boxesMeet(box1, grownChordBox(points2.points[k], points2.points[k + 1])))
                continue;
            double u = 0.0;
            double v = 0.0;
            if (intersectSeed(seeds1[j], seeds1[j + 1], seeds2[k], seeds2[k + 1], u, v, m_tolerance)
                != GeoStatus::Success)
                continue;
            GeoPoint2D A;
            GeoPoint2D B;
            if (m_first->evaluate(u, A) != GeoStatus::Success || m_second->evaluate(v, B) != GeoStatus::Success
                || !A.equals(B, m_tolerance))
                continue;
            const long status = addIntersection(u, v, m_swapped, *m_params1, *m_params2);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    return GeoStatus::Success;
}

long GeoNurbsPair::nurbsAndNurbs()
{
    m_polygonMode = true;
    GeoNurbs& nurbs1 = *asNurbs(m_first);
    GeoNurbs& nurbs2 = *asNurbs(m_second);

    GeoRectangle box1;
    GeoRectangle box2;
    nurbs1.updatePartExtents(false, false, box1, nullptr, nullptr, nullptr);
    nurbs2.updatePartExtents(false, false, box2, nullptr, nullptr, nullptr);
    if (box1.equals(box2, kSameControlBox) && nurbs1.pointCount() == nurbs2.pointCount()) {
        bool same = true;
        for (int i = 0; same && i < nurbs1.pointCount(); ++i)
            same = nurbs1.controlPoint(i).equals(nurbs2.controlPoint(i), kSameControlPoint);
        if (same)
            return GeoStatus::Success;
    }

    ControlLegs legs1(nurbs1);
    ControlLegs legs2(nurbs2);
    for (int a = 0; a < legs1.count(); ++a) {
        for (int b = 0; b < legs2.count(); ++b) {
            if (boxesMeet(legs1.stretchBox(a), legs2.stretchBox(b)))
                seedsIntersect(legs1.seeds(a), legs2.seeds(b));
        }
    }
    return GeoStatus::Success;
}

long GeoNurbsPair::nurbsSelfIntersect()
{
    m_polygonMode = true;
    GeoNurbs& nurbs = *asNurbs(m_first);
    if (nurbs.pointCount() < 3)
        return GeoStatus::Success;
    const auto shrunk = [this](GeoRectangle box) {
        box.expand(-m_tolerance);
        return box;
    };

    ControlLegs legs(nurbs);
    for (int a = 0; a + 1 < legs.count(); ++a) {
        for (int b = a + 1; b < legs.count(); ++b) {
            if (!shrunk(legs.stretchBox(a)).intersect(shrunk(legs.stretchBox(b)), false))
                continue;
            const GeoRealArray& seedsA = legs.seeds(a);
            const GeoRealArray& seedsB = legs.seeds(b);
            const SeedPoints pointsA(nurbs, seedsA);
            const SeedPoints pointsB(nurbs, seedsB);
            for (int i = 0; i + 1 < seedsA.size(); ++i) {
                if (!pointsA.spanValid(i))
                    continue;
                const GeoRectangle spanA = shrunk(GeoRectangle(pointsA.points[i], pointsA.points[i + 1]));
                for (int k = 0; k + 1 < seedsB.size(); ++k) {
                    if (!pointsB.spanValid(k)
                        || !spanA.intersect(shrunk(GeoRectangle(pointsB.points[k], pointsB.points[k + 1])), false))
                        continue;
                    double u = 0.0;
                    double v = 0.0;
                    if (intersectSeed(seedsA[i], seedsA[i + 1], seedsB[k], seedsB[k + 1], u, v, m_tolerance)
                        != GeoStatus::Success)
                        continue;
                    // One parameter met twice is no crossing.
                    GeoPoint2D A;
                    GeoPoint2D B;
                    if (std::abs(u - v) <= kSameParameter || nurbs.evaluate(u, A) != GeoStatus::Success
                        || nurbs.evaluate(v, B) != GeoStatus::Success || !A.equals(B, m_tolerance)
                        || m_params1->search(u, kSameParameter) == 1)
                        continue;
                    const long status = m_params1->add(u);
                    if (status != GeoStatus::Success)
                        return status;
                }
            }
        }
    }
    return GeoStatus::Success;
}

} // namespace VynSystem
