// Junctions of the boolean engine's graph: the paths starting at a point, the leftmost-turn
// step of the outline walk, the straightest-continuation step of the chain joining, and the
// hand-over of finished chains. Each junction owns the paths that start at it.
#include "geometry/BooleanPath.h"

#include "core/VynErrors.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"

#include <cmath>

namespace VynSystem {

namespace {

// Two turning angles or two cosines this close are a tie for the curvatures to settle.
constexpr double kSameTurn = 3e-4;
// Tangent length products at or below this give no direction to compare.
constexpr double kShortTangents = 1e-9;
constexpr double kPi = 3.14159265358979323846;

// The derivative where the path leaves its start; false without one.
bool startTangent(const CBooleanPath& path, GeoPoint2D& tangent)
{
    const GeoCurve* curve = path.FirstCurve();
    GeoPoint2D point;
    return curve && curve->evaluate(curve->start(), point, tangent) == GeoStatus::Success
        && tangent.moduleSquared() > 0.0;
}

// The derivative where the path arrives at its end; false without one.
bool endTangent(const CBooleanPath& path, GeoPoint2D& tangent)
{
    const GeoCurve* curve = path.LastCurve();
    GeoPoint2D point;
    return curve && curve->evaluate(curve->end(), point, tangent) == GeoStatus::Success
        && tangent.moduleSquared() > 0.0;
}

bool startCurvature(const CBooleanPath& path, double& curvature)
{
    const GeoCurve* curve = path.FirstCurve();
    return curve && curve->getCurvature(curve->start(), curvature, nullptr) == GeoStatus::Success;
}

bool endCurvature(const CBooleanPath& path, double& curvature)
{
    const GeoCurve* curve = path.LastCurve();
    return curve && curve->getCurvature(curve->end(), curvature, nullptr) == GeoStatus::Success;
}

// Signed turn from `from` to `to` in (-pi, pi]; a turn back counts as +pi whichever side
// the rounding puts it on.
double turnAngle(const GeoPoint2D& from, const GeoPoint2D& to)
{
    const double angle = std::atan2(from.crossProduct(to), from.dotProduct(to));
    return angle < -kPi + kSameTurn ? kPi : angle;
}

// Whether challenger turns further left than best for a walk arriving by incoming.
bool turnsFurtherLeft(const CBooleanPath& incoming, const CBooleanPath& best, const CBooleanPath& challenger)
{
    GeoPoint2D in;
    GeoPoint2D toBest;
    GeoPoint2D toChallenger;
    if (!endTangent(incoming, in) || !startTangent(best, toBest) || !startTangent(challenger, toChallenger))
        return false;
    const double angleBest = turnAngle(in, toBest);
    const double angleChallenger = turnAngle(in, toChallenger);
    bool wins = false;
    if (std::fabs(angleBest - angleChallenger) <= kSameTurn) {
        double curvatureBest = 0.0;
        double curvatureChallenger = 0.0;
        if (!startCurvature(best, curvatureBest) || !startCurvature(challenger, curvatureChallenger))
            return false;
        wins = curvatureChallenger > curvatureBest;
    } else {
        wins = angleChallenger > angleBest;
    }
    if (wins && std::fabs(angleChallenger - kPi) <= kSameTurn) {
        // Straight back: only a challenger bending left of the way we came wins.
        double curvatureIn = 0.0;
        double curvatureChallenger = 0.0;
        if (!endCurvature(incoming, curvatureIn) || !startCurvature(challenger, curvatureChallenger))
            return true;
        wins = -curvatureIn > curvatureChallenger;
    }
    return wins;
}

// Whether challenger continues incoming more straightly than best.
bool continuesStraighter(const CBooleanPath& incoming, const CBooleanPath& best, const CBooleanPath& challenger)
{
    GeoPoint2D in;
    GeoPoint2D toBest;
    GeoPoint2D toChallenger;
    if (!endTangent(incoming, in) || !startTangent(best, toBest) || !startTangent(challenger, toChallenger))
        return false;
    const double lengthsBest = in.module() * toBest.module();
    const double lengthsChallenger = in.module() * toChallenger.module();
    if (lengthsBest <= kShortTangents || lengthsChallenger <= kShortTangents)
        return false;
    const double cosineBest = in.dotProduct(toBest) / lengthsBest;
    const double cosineChallenger = in.dotProduct(toChallenger) / lengthsChallenger;
    if (std::fabs(cosineBest - cosineChallenger) <= kSameTurn) {
        double curvatureIn = 0.0;
        double curvatureBest = 0.0;
        double curvatureChallenger = 0.0;
        if (!endCurvature(incoming, curvatureIn) || !startCurvature(best, curvatureBest)
            || !startCurvature(challenger, curvatureChallenger))
            return false;
        return std::fabs(curvatureBest - curvatureIn) > std::fabs(curvatureChallenger - curvatureIn);
    }
    return cosineChallenger > cosineBest;
}

} // namespace

CJunction::CJunction() = default;

CJunction::CJunction(const GeoPoint2D& point) : m_point(point)
{
}

CJunction::~CJunction() = default;

CBooleanPath* CJunction::Path(int i) const
{
    return m_paths.Path(i);
}

long CJunction::add(CBooleanPath* path)
{
    if (!path)
        return GeoStatus::InvalidArgument;
    const long status = m_paths.add(path);
    if (status == GeoStatus::Success)
        path->SetStartJunction(this);
    return status;
}

CBooleanPath* CJunction::pop()
{
    CBooleanPath* path = m_paths.pop();
    if (path)
        path->SetStartJunction(nullptr);
    return path;
}

void CJunction::remove(CBooleanPath* path)
{
    int i = 0;
    while (i < size() && Path(i) != path)
        ++i;
    VYN_REQUIRE(path != nullptr && i < size());
    m_paths.GeoObjectArray::remove(i);
    path->Unlink();
    path->SetStartJunction(nullptr);
}

bool CJunction::Forward(CBooleanPath*& p, CBooleanPath*& q)
{
    q = nullptr;
    if (!p) {
        q = Path(0);
    } else {
        VYN_REQUIRE(p->size() > 0);
        const CBooleanPath* twin = p->Twin();
        for (int i = 0; i < size(); ++i) {
            CBooleanPath* candidate = Path(i);
            if (!candidate || candidate == twin)
                continue;
            if (!q || turnsFurtherLeft(*p, *q, *candidate))
                q = candidate;
        }
    }
    if (!q)
        return false;
    // A path already reached has a previous one: the walk has closed a loop through it.
    CBooleanPath* reachedBefore = q->Previous();
    q->LinkTo(p);
    if (!reachedBefore)
        return false;
    p = reachedBefore;
    return true;
}

CJunction* CJunction::BackTrack(CBooleanPath*& p)
{
    if (!p)
        return nullptr;
    CJunction* from = p->StartJunction();
    VYN_REQUIRE(from != nullptr);
    CBooleanPath* previous = p->Previous();
    // The paths deleted here must not be walked on afterwards.
    for (int i = 0; i < size(); ++i)
        if (Path(i) == previous)
            previous = nullptr;
    const bool startsHere = from == this;
    m_paths.purge();
    if (!startsHere) {
        from->remove(p);
        delete p;
    }
    p = previous;
    return from;
}

long CJunction::Extend(CBooleanPath* path)
{
    if (!path)
        return GeoStatus::InvalidArgument;
    if (size() == 0)
        return GeoStatus::NoFurtherResult;
    CBooleanPath* best = nullptr;
    for (int i = 0; i < size(); ++i) {
        CBooleanPath* candidate = Path(i);
        if (!candidate || !candidate->Available() || candidate == path->Twin())
            continue;
        if (!best || continuesStraighter(*path, *best, *candidate))
            best = candidate;
    }
    if (!best)
        return GeoStatus::NoFurtherResult;
    return path->Extend(best);
}

long CJunction::YieldPaths(CPathList& list)
{
    while (CBooleanPath* path = pop()) {
        if (!path->Good()) {
            delete path;
            continue;
        }
        // Striking the twin out first keeps it from being handed out from its own junction.
        path->StrikeOut();
        const long status = list.add(path);
        if (status != GeoStatus::Success) {
            delete path;
            return status;
        }
    }
    return GeoStatus::Success;
}

} // namespace VynSystem
