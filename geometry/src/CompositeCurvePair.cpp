// Intersections with composite curves, piece by piece: each piece is paired with the
// other curve by the pair class that suits the two, and the piece parameters found are
// carried into the composite's parameter. Results stay sorted along the caller's first
// curve, each value of the second array beside the value it belongs to.
#include "geometry/CurvePair.h"

#include "geometry/CompositeCurve.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/src/CurvePairSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace VynSystem {

namespace {
// Composite parameters this close name the same point (a crossing at a joint is found
// on both pieces).
constexpr double kSameCompositeParameter = 6e-5;

// Inserts (p1, p2) at its place along params1 unless either value is already there; the
// two arrays move together so that entry k of both names one point.
long insertAligned(double p1, double p2, GeoRealArray& params1, GeoRealArray& params2)
{
    for (int i = 0; i < params1.size(); ++i) {
        if (std::fabs(params1[i] - p1) <= kSameCompositeParameter
            || std::fabs(params2[i] - p2) <= kSameCompositeParameter)
            return GeoStatus::Success;
    }
    int at = 0;
    while (at < params1.size() && !(params1[at] > p1))
        ++at;
    long status = params1.insert(p1, at);
    if (status != GeoStatus::Success)
        return status;
    status = params2.insert(p2, at);
    if (status != GeoStatus::Success) {
        params1.remove(at);
        return status;
    }
    params1.setSorted(true);
    params2.setSorted(std::is_sorted(&params2[0], &params2[0] + params2.size()));
    return GeoStatus::Success;
}

// The intersections of c with d through the pair that suits them, as the free
// all-intersections search gives them: params1 on c, params2 on d.
long intersectWhole(GeoCurve* c, GeoCurve* d, GeoRealArray& params1, GeoRealArray& params2, double tolerance)
{
    return intersect(c, d, params1, params2, tolerance);
}
} // namespace

// --- a curve and a composite ---

GeoCurveCompositeCurve::GeoCurveCompositeCurve(GeoCurve* first, GeoCurve* second, bool swapped)
    : GeoCurvePair(first, second, swapped)
{
}

GeoCurveCompositeCurve::~GeoCurveCompositeCurve() = default;

GeoCompositeCurve* GeoCurveCompositeCurve::second() const
{
    return dynamic_cast<GeoCompositeCurve*>(m_second);
}

long GeoCurveCompositeCurve::intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance)
{
    params1.removeAll();
    params2.removeAll();
    GeoCurve* curve = first();
    GeoCompositeCurve* composite = second();
    if (!curve || !composite)
        return GeoStatus::InvalidArgument;
    // The composite's values go where the caller put the composite.
    GeoRealArray& compositeParams = m_swapped ? params1 : params2;
    GeoRealArray& curveParams = m_swapped ? params2 : params1;

    for (int piece = 1; piece <= composite->numOfSegments(); ++piece) {
        // The pieces belong to the composite, which the caller handed over as modifiable.
        GeoCurve* segment = const_cast<GeoCurve*>(composite->segment(piece - 1));
        GeoRealArray onCurve;
        GeoRealArray onPiece;
        if (intersectWhole(curve, segment, onCurve, onPiece, tolerance) != GeoStatus::Success
            || onCurve.size() != onPiece.size())
            continue;
        for (int k = 0; k < onPiece.size(); ++k) {
            double u = 0.0;
            if (composite->segmentToCurve(piece, onPiece[k], u) != GeoStatus::Success)
                continue;
            const long status = m_swapped ? insertAligned(u, onCurve[k], params1, params2)
                                          : insertAligned(onCurve[k], u, params1, params2);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    return compositeParams.size() == 0 || curveParams.size() == 0 ? GeoStatus::NotProvided : GeoStatus::Success;
}

// --- two composites ---

GeoCurveCompositeCompositeCurve::GeoCurveCompositeCompositeCurve(GeoCurve* first, GeoCurve* second,
                                                                 bool swapped)
    : GeoCurvePair(first, second, swapped)
{
}

GeoCurveCompositeCompositeCurve::~GeoCurveCompositeCompositeCurve() = default;

GeoCompositeCurve* GeoCurveCompositeCompositeCurve::first() const
{
    return dynamic_cast<GeoCompositeCurve*>(m_first);
}

GeoCompositeCurve* GeoCurveCompositeCompositeCurve::second() const
{
    return dynamic_cast<GeoCompositeCurve*>(m_second);
}

long GeoCurveCompositeCompositeCurve::intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance)
{
    params1.removeAll();
    params2.removeAll();
    GeoCompositeCurve* composite1 = first();
    GeoCompositeCurve* composite2 = second();
    if (!composite1 || !composite2)
        return GeoStatus::InvalidArgument;

    // A piece that misses the second composite answers -1; what other pieces found stands.
    long status = GeoStatus::Success;
    for (int piece = 1; piece <= composite1->numOfSegments(); ++piece) {
        GeoCurve* segment = const_cast<GeoCurve*>(composite1->segment(piece - 1));
        GeoRealArray onPiece;
        GeoRealArray onSecond;
        status = intersectWhole(segment, composite2, onPiece, onSecond, tolerance);
        if (status != GeoStatus::Success || onPiece.size() != onSecond.size())
            continue;
        for (int k = 0; k < onPiece.size(); ++k) {
            double u = 0.0;
            if (composite1->segmentToCurve(piece, onPiece[k], u) != GeoStatus::Success)
                continue;
            const long inserted = insertAligned(u, onSecond[k], params1, params2);
            if (inserted != GeoStatus::Success)
                return inserted;
        }
    }
    return params1.size() > 0 ? GeoStatus::Success : status;
}

} // namespace VynSystem
