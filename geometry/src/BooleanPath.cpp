// Boundary pieces of the boolean engine: crossings recorded as cut parameters on the curves,
// curves and paths cut there, twins, chains joined end to end, output to a storage, and the
// owning path list. Links between paths (previous/next, twin) are kept mutual at all times,
// so deleting a path never leaves another pointing at it.
#include "geometry/BooleanPath.h"

#include "core/VynErrors.h"
#include "geometry/Boolean.h"
#include "geometry/CurvePair.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Segment2D.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace VynSystem {

namespace {

// A cut parameter this close to a curve's end is a cut at that end, not inside the curve.
// Cuts are first snapped to the ends in model units (the junction tolerance), so this only
// absorbs rounding: a margin in parameter units would move a true crossing near a vertex
// of a long edge onto the vertex, away from where the other curve is cut.
constexpr double kEndCutParameter = 1e-12;
// Two hits this close to the end of one curve and the start of the next are their joint.
constexpr double kJointParameter = 1e-12;
// Twice an enclosed area at or below this has no orientation.
constexpr double kNoArea = 1e-9;
// A chain longer than this is taken as broken links rather than walked on.
constexpr int kMaxChainLength = 50000;

} // namespace

// The engine's arrays grow by their own size, so that filling one stays linear in its size.
void growWithSize(GeoArray& array)
{
    array.setGrowBy(std::max(GeoArray::kDefaultGrowBy, array.size()));
}

namespace {

// Wraps the curve; on an allocation failure the curve stays with the caller.
std::unique_ptr<CBooleanCurve> wrapCurve(std::unique_ptr<GeoCurve>& curve, double tolerance, long id)
{
    std::unique_ptr<CBooleanCurve> wrapped(new (std::nothrow) CBooleanCurve(curve.get(), tolerance, id));
    if (wrapped)
        curve.release();
    return wrapped;
}

// A box as GeoRectangle::intersect sees it: sides sorted, validity ignored.
struct SweepBox {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    int index = 0;
    int set = 0;
};

SweepBox sweepBox(const GeoRectangle& r, int index, int set)
{
    SweepBox box;
    box.xMin = std::min(r.left(), r.right());
    box.xMax = std::max(r.left(), r.right());
    box.yMin = std::min(r.bottom(), r.top());
    box.yMax = std::max(r.bottom(), r.top());
    box.index = index;
    box.set = set;
    return box;
}

bool hasNaN(const SweepBox& b)
{
    return std::isnan(b.xMin) || std::isnan(b.xMax) || std::isnan(b.yMin) || std::isnan(b.yMax);
}

using IndexPairs = std::vector<std::pair<int, int>>;

// The pairs (i in first, k in second) whose boxes intersect, touching included, in the
// order of an all-pairs double loop (i, then k), so that results do not depend on the
// pruning. With second null the pairs are i < k within first. A sweep along x keeps the
// cost near n log n for boundaries whose pieces are spread out.
IndexPairs overlappingPairs(const std::vector<GeoRectangle>& first, const std::vector<GeoRectangle>* second)
{
    const bool sameSet = second == nullptr;
    std::vector<SweepBox> boxes;
    std::vector<SweepBox> unordered; // NaN sides: left to GeoRectangle::intersect
    auto collect = [&](const std::vector<GeoRectangle>& rects, int set) {
        for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
            const SweepBox box = sweepBox(rects[i], i, set);
            (hasNaN(box) ? unordered : boxes).push_back(box);
        }
    };
    collect(first, 0);
    if (!sameSet)
        collect(*second, 1);
    std::sort(boxes.begin(), boxes.end(), [](const SweepBox& a, const SweepBox& b) { return a.xMin < b.xMin; });

    IndexPairs pairs;
    auto addPair = [&](const SweepBox& a, const SweepBox& b) {
        if (sameSet)
            pairs.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        else if (a.set == 0)
            pairs.emplace_back(a.index, b.index);
        else
            pairs.emplace_back(b.index, a.index);
    };
    std::vector<SweepBox> active[2];
    for (const SweepBox& box : boxes) {
        for (std::vector<SweepBox>& list : active)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const SweepBox& a) { return a.xMax < box.xMin; }),
                       list.end());
        const std::vector<SweepBox>& partners = active[sameSet ? 0 : 1 - box.set];
        for (const SweepBox& a : partners)
            if (a.yMin <= box.yMax && box.yMin <= a.yMax)
                addPair(a, box);
        active[sameSet ? 0 : box.set].push_back(box);
    }
    // GeoRectangle::intersect answers true for most NaN boxes: let it decide for them.
    for (const SweepBox& odd : unordered) {
        const int partnerSet = sameSet ? 0 : 1 - odd.set;
        const std::vector<GeoRectangle>& partners = partnerSet == 0 ? first : *second;
        const GeoRectangle& oddRectangle = odd.set == 0 ? first[odd.index] : (*second)[odd.index];
        for (int i = 0; i < static_cast<int>(partners.size()); ++i) {
            if (sameSet && i == odd.index)
                continue;
            SweepBox partner;
            partner.index = i;
            partner.set = partnerSet;
            if (oddRectangle.intersect(partners[i], true))
                addPair(odd, partner);
        }
    }
    // Into the double loop's order: filed by i, then each i's few partners sorted.
    std::vector<int> start(first.size() + 1, 0);
    for (const auto& pair : pairs)
        ++start[pair.first + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    IndexPairs ordered(pairs.size());
    std::vector<int> filled(start.begin(), start.end() - 1);
    for (const auto& pair : pairs)
        ordered[filled[pair.first]++] = pair;
    for (size_t i = 0; i + 1 < start.size(); ++i)
        std::sort(ordered.begin() + start[i], ordered.begin() + start[i + 1]);
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    return ordered;
}

} // namespace

// Whether the hit (tA, tB) is the joint where the two curves of one path meet, not a crossing.
// The joint closing a closed path counts too: kept as a cut, it would become an interior cut
// at the path's first vertex as soon as another cut rotates the loop.
bool CBooleanPath::isJoint(Joint joint, const GeoCurve& a, double tA, const GeoCurve& b, double tB)
{
    switch (joint) {
    case Joint::EndToStart:
        return std::fabs(tA - a.end()) <= kJointParameter && std::fabs(tB - b.start()) <= kJointParameter;
    case Joint::StartToEnd:
        return std::fabs(tA - a.start()) <= kJointParameter && std::fabs(tB - b.end()) <= kJointParameter;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- CBooleanCurve

CBooleanCurve::CBooleanCurve() = default;

CBooleanCurve::CBooleanCurve(GeoCurve* curve, double tolerance, long id) : m_id(id)
{
    VYN_REQUIRE(curve != nullptr);
    m_curve.reset(curve);
    updateExtent(tolerance);
}

CBooleanCurve::~CBooleanCurve() = default;

double CBooleanCurve::start() const
{
    return m_curve ? m_curve->start() : 0.0;
}

double CBooleanCurve::end() const
{
    return m_curve ? m_curve->end() : 0.0;
}

void CBooleanCurve::updateExtent(double tolerance)
{
    m_extent = GeoRectangle();
    m_curve->updateExtents(false, false, m_extent, nullptr);
    m_extent.expand(tolerance);
}

long CBooleanCurve::AddParameter(double t, double tolerance)
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    if (!std::isfinite(t))
        return GeoStatus::NotProvided;
    // Both neighbours are checked: a crossing found twice (through a joint of the other
    // boundary) may land on either side of its first record and would cut a sliver.
    const int below = m_parameters.search(t);
    for (const int neighbour : {below, below + 1}) {
        if (neighbour < 0 || neighbour >= m_parameters.size())
            continue;
        double recorded = m_parameters[neighbour];
        if (m_curve->snapParameter(t, tolerance, recorded))
            return GeoStatus::Success;
    }
    return m_parameters.insert(t, below + 1);
}

long CBooleanCurve::Split(int index, int last, double tolerance, int& kind, CBooleanCurve*& newCurve, bool& closed)
{
    kind = eNoCut;
    newCurve = nullptr;
    if (!m_curve)
        return m_parameters.size() == 0 ? GeoStatus::Success : GeoStatus::InvalidArgument;
    m_parameters.sort();
    bool first = closed && last == 0 && m_curve->closed();
    while (m_parameters.size() > 0) {
        double t = m_parameters.last();
        m_parameters.remove(m_parameters.size() - 1);
        if (!m_curve->snapParameter(m_curve->start(), tolerance, t))
            m_curve->snapParameter(m_curve->end(), tolerance, t);
        GeoCurve* piece = nullptr;
        const long status = GetNewCurve(t, piece, kind, first);
        if (status != GeoStatus::Success)
            return status;
        switch (kind) {
        case eCutAtStart:
            if (index == 0)
                kind = eNoCut;
            return GeoStatus::Success;
        case eCutAtEnd:
            if (index != last)
                return GeoStatus::Success;
            kind = eNoCut;
            break;
        case eCutInside: {
            std::unique_ptr<GeoCurve> tail(piece);
            newCurve = wrapCurve(tail, tolerance, m_id).release();
            if (!newCurve)
                return GeoStatus::NoMemory;
            updateExtent(tolerance);
            return GeoStatus::Success;
        }
        case eReopened:
            UpdateIntersections();
            closed = false;
            kind = eNoCut;
            break;
        default:
            break;
        }
    }
    return GeoStatus::Success;
}

long CBooleanCurve::GetNewCurve(double t, GeoCurve*& newCurve, int& kind, bool& first)
{
    newCurve = nullptr;
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    const double from = m_curve->start();
    const double to = m_curve->end();
    if (first) {
        kind = eReopened;
        // A curve that cannot move its domain keeps it; the cuts then stay where they are.
        m_curve->setDomain(t, t + (to - from));
        first = false;
        return GeoStatus::Success;
    }
    if (t < from + kEndCutParameter || t > to - kEndCutParameter) {
        kind = t < from + kEndCutParameter ? eCutAtStart : eCutAtEnd;
        first = false;
        return GeoStatus::Success;
    }
    kind = eCutInside;
    std::unique_ptr<GeoCurve> tail(m_curve->clone());
    if (!tail)
        return GeoStatus::NoMemory;
    // The clone is cut first: if either cut fails, this curve is still whole.
    long status = tail->resetStart(t);
    if (status == GeoStatus::Success)
        status = m_curve->resetEnd(t);
    if (status != GeoStatus::Success)
        return status;
    keepParametersOnPoints(from, t);
    first = false;
    newCurve = tail.release();
    return GeoStatus::Success;
}

void CBooleanCurve::keepParametersOnPoints(double from, double cut)
{
    // A curve whose domain does not follow the cut (a segment stays on [0, 1]) has stretched
    // [from, cut] over its whole domain: the remaining cuts must stretch with it.
    const double newStart = m_curve->start();
    const double newEnd = m_curve->end();
    if (newStart == from && newEnd == cut)
        return;
    const double scale = (newEnd - newStart) / (cut - from);
    for (int i = 0; i < m_parameters.size(); ++i)
        m_parameters[i] = newStart + (m_parameters[i] - from) * scale;
}

void CBooleanCurve::UpdateIntersections()
{
    if (!m_curve)
        return;
    const double from = m_curve->start();
    const double to = m_curve->end();
    const double period = to - from;
    if (!(period > 0.0) || !std::isfinite(period))
        return;
    for (int i = 0; i < m_parameters.size(); ++i) {
        double& t = m_parameters[i];
        if (!std::isfinite(t))
            continue;
        // Whole periods at once, then at most one more step for the rounding.
        if (t < from)
            t += std::ceil((from - t) / period) * period;
        if (t < from)
            t += period;
        if (t > to)
            t -= std::ceil((t - to) / period) * period;
        if (t > to)
            t -= period;
    }
    m_parameters.setSorted(false);
    m_parameters.sort();
}

long CBooleanCurve::restrictToDomain()
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    // On success the curve may have replaced itself (and deleted the old object).
    GeoCurve* current = m_curve.release();
    GeoCurve* restricted = nullptr;
    const long status = current->replaceWithRestriction(current->start(), current->end(), restricted);
    m_curve.reset(status == GeoStatus::Success ? restricted : current);
    return status;
}

// ---------------------------------------------------------------- CBooleanPath

CBooleanPath::CBooleanPath() = default;

CBooleanPath::CBooleanPath(bool closed, bool fillable, long id) : m_fillable(fillable), m_closed(closed), m_id(id)
{
}

CBooleanPath::CBooleanPath(CBooleanPath* model)
{
    VYN_REQUIRE(model != nullptr);
    m_extent = model->m_extent;
    m_fillable = model->m_fillable;
    m_closed = model->m_closed;
    m_id = model->m_id;
}

CBooleanPath::~CBooleanPath()
{
    ClearPieceLinks();
    Unlink();
}

void CBooleanPath::ClearPieceLinks()
{
    if (m_pieceBefore && m_pieceBefore->m_pieceAfter == this)
        m_pieceBefore->m_pieceAfter = nullptr;
    if (m_pieceAfter && m_pieceAfter->m_pieceBefore == this)
        m_pieceAfter->m_pieceBefore = nullptr;
    m_pieceBefore = nullptr;
    m_pieceAfter = nullptr;
}

void CBooleanPath::InsertPieceAfter(CBooleanPath* piece, bool loop)
{
    VYN_REQUIRE(piece != nullptr && piece != this);
    piece->ClearPieceLinks();
    CBooleanPath* after = loop ? this : m_pieceAfter;
    piece->m_pieceBefore = this;
    piece->m_pieceAfter = after;
    m_pieceAfter = piece;
    if (after)
        after->m_pieceBefore = piece;
}

void CBooleanPath::SetTwin(CBooleanPath* twin)
{
    VYN_REQUIRE(twin != this);
    if (m_twin == twin)
        return;
    if (m_twin)
        m_twin->m_twin = nullptr;
    m_twin = twin;
    if (twin) {
        if (twin->m_twin)
            twin->m_twin->m_twin = nullptr;
        twin->m_twin = this;
    }
}

GeoCurve* CBooleanPath::FirstCurve() const
{
    const CBooleanCurve* curve = Curve(0);
    return curve ? curve->Curve() : nullptr;
}

GeoCurve* CBooleanPath::LastCurve() const
{
    const CBooleanCurve* curve = Curve(size() - 1);
    return curve ? curve->Curve() : nullptr;
}

long CBooleanPath::add(CBooleanCurve* curve)
{
    if (!curve)
        return GeoStatus::InvalidArgument;
    growWithSize(m_curves);
    return m_curves.add(curve);
}

long CBooleanPath::AcceptCurve(GeoCurve* curve, double tolerance, long id)
{
    std::unique_ptr<GeoCurve> owned(curve);
    if (!owned)
        return GeoStatus::InvalidArgument;
    if (owned->degenerate())
        return GeoStatus::Success;
    std::unique_ptr<CBooleanCurve> wrapped = wrapCurve(owned, tolerance, id);
    if (!wrapped)
        return GeoStatus::NoMemory;
    growWithSize(m_curves);
    const long status = m_curves.add(wrapped.get());
    if (status != GeoStatus::Success)
        return status;
    m_extent.include(wrapped.release()->GetExtent());
    return GeoStatus::Success;
}

void CBooleanPath::LinkTo(CBooleanPath* p)
{
    if (m_previous)
        m_previous->m_next = nullptr;
    m_previous = p;
    if (p) {
        if (p->m_next)
            p->m_next->m_previous = nullptr;
        p->m_next = this;
    }
}

void CBooleanPath::Unlink()
{
    if (m_previous)
        m_previous->m_next = nullptr;
    if (m_next)
        m_next->m_previous = nullptr;
    if (m_twin)
        m_twin->m_twin = nullptr;
    m_previous = nullptr;
    m_next = nullptr;
    m_twin = nullptr;
}

bool CBooleanPath::Closes(CBooleanPath* p) const
{
    CBooleanPath* step = p;
    for (int i = 0; step && i < kMaxChainLength; ++i) {
        if (step == this)
            return true;
        step = step->m_next;
        if (step == p)
            return false;
    }
    return false;
}

bool CBooleanPath::Available() const
{
    return m_status == eFree || m_status == eSameWay;
}

bool CBooleanPath::Good() const
{
    return m_status == eSameWay || m_status == eInside;
}

bool CBooleanPath::PathHead()
{
    if (m_status == eFree) {
        m_status = eSameWay;
        if (m_twin)
            m_twin->m_status = eSameWay;
        return true;
    }
    return m_status == eSameWay;
}

void CBooleanPath::StrikeOut()
{
    m_status = eStruckOut;
    if (m_twin)
        m_twin->m_status = eStruckOut;
}

bool CBooleanPath::Bounded() const
{
    for (int i = 0; i < size(); ++i) {
        const GeoCurve* curve = Curve(i) ? Curve(i)->Curve() : nullptr;
        if (!curve || !curve->bounded())
            return false;
    }
    return true;
}

long CBooleanPath::GetEndPoints(GeoPoint2D& start, GeoPoint2D& end) const
{
    const GeoCurve* first = FirstCurve();
    const GeoCurve* last = LastCurve();
    if (!first || !last)
        return GeoStatus::NotProvided;
    const long status = first->startPoint(start);
    if (status != GeoStatus::Success)
        return status;
    return last->endPoint(end);
}

void CBooleanPath::include(GeoRectangle& r) const
{
    r.include(m_extent);
}

long CBooleanPath::UpdateExtents(double tolerance)
{
    for (int i = 0; i < size(); ++i)
        if (const CBooleanCurve* curve = Curve(i))
            m_extent.include(curve->GetExtent());
    m_extent.expand(tolerance);
    return GeoStatus::Success;
}

void CBooleanPath::WrapUp(double tolerance)
{
    GeoPoint2D start;
    GeoPoint2D end;
    if (size() > 0 && GetEndPoints(start, end) == GeoStatus::Success && start.distance(end) < tolerance)
        m_closed = true;
}

long CBooleanPath::reverse()
{
    for (int i = 0; i < size(); ++i) {
        GeoCurve* curve = Curve(i) ? Curve(i)->Curve() : nullptr;
        const long status = curve ? curve->reverse() : GeoStatus::InvalidArgument;
        if (status != GeoStatus::Success) {
            // Reversal is its own inverse: undo it so that a failure changes nothing.
            for (int j = i - 1; j >= 0; --j)
                Curve(j)->Curve()->reverse();
            return status;
        }
    }
    m_curves.reverse();
    return GeoStatus::Success;
}

long CBooleanPath::Orientation(int& sign) const
{
    sign = 0;
    long status = GeoStatus::NotProvided;
    double sum = 0.0;
    for (int i = 0; i < size(); ++i) {
        const GeoCurve* curve = Curve(i) ? Curve(i)->Curve() : nullptr;
        status = curve ? curve->updateAreaIntegral(sum, nullptr) : GeoStatus::InvalidArgument;
        if (status != GeoStatus::Success)
            return status;
    }
    if (std::fabs(sum) > kNoArea)
        sign = sum > 0.0 ? 1 : -1;
    return status;
}

long CBooleanPath::TestForDuplicate(CBooleanPath* other, double tolerance, bool& duplicate)
{
    duplicate = false;
    if (!other)
        return GeoStatus::InvalidArgument;
    if (size() != 1 || other->size() != 1)
        return GeoStatus::Success;
    GeoCurve* mine = FirstCurve();
    GeoCurve* theirs = other->FirstCurve();
    if (!mine || !theirs)
        return GeoStatus::Success;
    return areDuplicates(mine, theirs, tolerance, duplicate);
}

long CBooleanPath::moveCurvesTo(CBooleanPath& target, int from)
{
    const int count = size() - from;
    if (count <= 0)
        return GeoStatus::Success;
    // copy either moves all pointers or none, so a failure loses no curve.
    growWithSize(target.m_curves);
    const long status = target.m_curves.copy(m_curves, from, count);
    if (status != GeoStatus::Success)
        return status;
    m_curves.remove(from, count);
    return GeoStatus::Success;
}

long CBooleanPath::Append(CBooleanPath* other)
{
    VYN_REQUIRE(other != nullptr && other != this);
    VYN_REQUIRE(m_next == nullptr);
    CBooleanPath* after = other->m_next;
    VYN_REQUIRE(after == nullptr || after->m_previous == other);
    const long status = other->moveCurvesTo(*this, 0);
    if (status != GeoStatus::Success)
        return status;
    m_extent.include(other->m_extent);
    m_endJunction = other->m_endJunction;
    if (after)
        after->LinkTo(this);
    return GeoStatus::Success;
}

long CBooleanPath::Extend(CBooleanPath* other)
{
    VYN_REQUIRE(other != nullptr);
    if (other == this) {
        m_status = eInside;
        m_fillable = true;
        if (m_twin) {
            m_twin->m_status = eInside;
            m_twin->m_fillable = true;
        }
        return GeoStatus::NoFurtherResult;
    }
    CBooleanPath* otherTwin = other->m_twin;
    CBooleanPath* ownTwin = m_twin;
    other->m_status = eStruckOut;
    if (otherTwin)
        otherTwin->m_status = eSameWay;
    if (ownTwin)
        ownTwin->m_status = eStruckOut;
    long status = Append(other);
    if (status != GeoStatus::Success || !otherTwin || !ownTwin)
        return status;
    // The other way round: other's twin runs into this path's start, so it takes our twin.
    status = otherTwin->Append(ownTwin);
    otherTwin->SetTwin(this);
    return status;
}

long CBooleanPath::CreateTwin(double tolerance)
{
    if (m_twin)
        return GeoStatus::Success;
    // The twin must start somewhere: its start junction is its owner.
    if (!m_endJunction)
        return GeoStatus::InvalidArgument;
    std::unique_ptr<CBooleanPath> twin(new (std::nothrow) CBooleanPath(this));
    if (!twin)
        return GeoStatus::NoMemory;
    for (int i = size() - 1; i >= 0; --i) {
        const GeoCurve* source = Curve(i) ? Curve(i)->Curve() : nullptr;
        if (!source)
            return GeoStatus::InvalidArgument;
        std::unique_ptr<GeoCurve> copy(source->clone());
        if (!copy)
            return GeoStatus::NoMemory;
        long status = copy->reverse();
        if (status != GeoStatus::Success)
            return status;
        std::unique_ptr<CBooleanCurve> wrapped = wrapCurve(copy, tolerance, m_id);
        if (!wrapped)
            return GeoStatus::NoMemory;
        status = twin->add(wrapped.get());
        if (status != GeoStatus::Success)
            return status;
        wrapped.release();
    }
    const long status = m_endJunction->add(twin.get());
    if (status != GeoStatus::Success)
        return status;
    CBooleanPath* made = twin.release();
    made->m_endJunction = m_startJunction;
    SetTwin(made);
    return GeoStatus::Success;
}

long CBooleanPath::AddClosedPath(CPathList& list, CBooleanPath*& p)
{
    VYN_REQUIRE(m_startJunction != nullptr);
    CBooleanPath* step = m_next;
    m_startJunction->remove(this);
    if (p == this)
        p = nullptr;
    else if (p)
        m_id = p->m_id;
    for (int i = 0; step && step != this && i < kMaxChainLength; ++i) {
        CBooleanPath* after = step->m_next;
        if (step == p)
            p = nullptr;
        VYN_REQUIRE(step->m_startJunction != nullptr);
        step->m_startJunction->remove(step);
        const long status = Append(step);
        delete step;
        if (status != GeoStatus::Success)
            return status;
        step = after;
    }
    m_fillable = true;
    const long status = list.add(this);
    // Out of its junction and refused by the list, the loop has no owner left.
    if (status != GeoStatus::Success)
        delete this;
    return status;
}

long CBooleanPath::Split(double tolerance, CBooleanPath*& newPath)
{
    newPath = nullptr;
    const int last = size() - 1;
    for (int n = last; n >= 0; --n) {
        int kind = CBooleanCurve::eNoCut;
        CBooleanCurve* made = nullptr;
        const long status = Curve(n)->Split(n, last, tolerance, kind, made, m_closed);
        std::unique_ptr<CBooleanCurve> cutPiece(made);
        if (status != GeoStatus::Success)
            return status;
        if (kind != CBooleanCurve::eNoCut)
            return cutAt(n, kind, std::move(cutPiece), tolerance, newPath);
    }
    return GeoStatus::NoFurtherResult;
}

long CBooleanPath::cutAt(int n, int kind, std::unique_ptr<CBooleanCurve> cutPiece, double tolerance,
                         CBooleanPath*& newPath)
{
    std::unique_ptr<CBooleanPath> tail(new (std::nothrow) CBooleanPath(this));
    if (!tail)
        return GeoStatus::NoMemory;
    if (kind == CBooleanCurve::eCutInside) {
        VYN_REQUIRE(cutPiece != nullptr);
        const long status = tail->add(cutPiece.get());
        if (status != GeoStatus::Success)
            return status;
        cutPiece.release();
    }
    long status = moveCurvesTo(*tail, kind == CBooleanCurve::eCutAtStart ? n : n + 1);
    if (status != GeoStatus::Success)
        return status;
    if (m_closed) {
        // A loop cut once stays one piece: it now starts at the cut and runs once around.
        status = moveCurvesTo(*tail, 0);
        if (status == GeoStatus::Success)
            status = tail->moveCurvesTo(*this, 0);
        if (status != GeoStatus::Success)
            return status;
        tail.reset();
    } else {
        m_fillable = false;
    }
    m_closed = false;
    if (tail)
        tail->UpdateExtents(tolerance);
    // The curves kept were all included before, and a cut curve only shrinks: including
    // them again would change nothing but cost a walk of the path at every cut.
    m_extent.expand(tolerance);
    newPath = tail.release();
    return GeoStatus::Success;
}

long CBooleanPath::GetIntersections(CBooleanPath* other, double tolerance)
{
    if (!other)
        return GeoStatus::InvalidArgument;
    const bool self = other == this;
    std::vector<GeoRectangle> mine;
    for (int j = 0; j < size(); ++j)
        mine.push_back(Curve(j)->GetExtent());
    std::vector<GeoRectangle> theirs;
    if (!self)
        for (int k = 0; k < other->size(); ++k)
            theirs.push_back(other->Curve(k)->GetExtent());
    const int last = size() - 1;
    for (const auto& [j, k] : overlappingPairs(mine, self ? nullptr : &theirs)) {
        Joint joint = Joint::None;
        if (self && k == j + 1)
            joint = Joint::EndToStart;
        else if (self && m_closed && j == 0 && k == last)
            joint = Joint::StartToEnd;
        const long status = recordCrossings(*Curve(j), *other->Curve(k), joint, tolerance);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

namespace {
bool atDomainEnd(const GeoCurve& curve, double t)
{
    return t == curve.start() || t == curve.end();
}

// The parameter on curve of the point: its foot, if that lies within the tolerance.
bool footWithin(const GeoCurve& curve, const GeoPoint2D& point, double tolerance, double& t)
{
    GeoPoint2D foot;
    double foundT = 0.0;
    double distance = 0.0;
    if (curve.nearestPoint(point, foot, foundT, distance, false) != GeoStatus::Success)
        return false;
    GeoPoint2D onCurve;
    if (curve.evaluate(foundT, onCurve) != GeoStatus::Success || onCurve.distance(point) > tolerance)
        return false;
    t = foundT;
    return true;
}
} // namespace

// An intersector may pull a crossing near a curve's end onto that end in parameter units,
// which can be far more than the junction tolerance on a long curve while the other curve
// keeps the true crossing: the two would never meet at one junction. Such a crossing is
// found again as the foot of the other curve's point. One whose foot is not within the
// tolerance stays as found: the loop it cannot close is refused when the loops are walked.
void CBooleanPath::agreeOnCrossing(const GeoCurve& curveA, double& tA, const GeoCurve& curveB, double& tB,
                                   double tolerance)
{
    GeoPoint2D pointA;
    GeoPoint2D pointB;
    if (curveA.evaluate(tA, pointA) != GeoStatus::Success || curveB.evaluate(tB, pointB) != GeoStatus::Success)
        return;
    if (pointA.distance(pointB) <= tolerance)
        return;
    const bool pulledA = atDomainEnd(curveA, tA);
    const bool pulledB = atDomainEnd(curveB, tB);
    if (pulledA == pulledB)
        return;
    if (pulledA)
        footWithin(curveA, pointB, tolerance, tA);
    else
        footWithin(curveB, pointA, tolerance, tB);
}

namespace {

struct Crossing {
    double tA = 0.0;
    double tB = 0.0;
};

// The parameter of the foot of p on the segment from origin along d, and the squared
// distance to it.
double segmentFoot(const GeoPoint2D& origin, const GeoPoint2D& d, const GeoPoint2D& p, double& squaredDistance)
{
    const double dx = d.x();
    const double dy = d.y();
    const double px = p.x() - origin.x();
    const double py = p.y() - origin.y();
    const double dd = dx * dx + dy * dy;
    double u = dd > 0.0 ? (px * dx + py * dy) / dd : 0.0;
    u = std::min(1.0, std::max(0.0, u));
    const double ex = px - u * dx;
    const double ey = py - u * dy;
    squaredDistance = ex * ex + ey * ey;
    return u;
}

// A segment is apart from another's line beyond this many tolerances, plus this much of the
// coordinates' size against the rounding of the side products.
constexpr double kApartTolerances = 2.0;
constexpr double kApartRounding = 1e-12;

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// The meeting points of two segments, judged in model units: an end point within the
// tolerance of the other segment meets it at its foot (this also gives both ends of a
// collinear overlap); otherwise the segments meet where they strictly cross. No parameter
// is pulled onto an end unless the points lie within the tolerance, so both segments are
// cut at the same place.
int segmentCrossings(const GeoSegment2D& a, const GeoSegment2D& b, double tolerance, Crossing (&found)[5])
{
    const GeoPoint2D a0 = a.p1();
    const GeoPoint2D b0 = b.p1();
    const GeoPoint2D da(a.p2().x() - a0.x(), a.p2().y() - a0.y());
    const GeoPoint2D db(b.p2().x() - b0.x(), b.p2().y() - b0.y());
    const double squaredTolerance = tolerance * tolerance;
    const double wx = b0.x() - a0.x();
    const double wy = b0.y() - a0.y();
    // Sides of b's ends from a, and of a's ends from b.
    const double sideB0 = cross(da.x(), da.y(), wx, wy);
    const double sideB1 = cross(da.x(), da.y(), wx + db.x(), wy + db.y());
    const double sideA0 = cross(db.x(), db.y(), -wx, -wy);
    const double sideA1 = cross(db.x(), db.y(), da.x() - wx, da.y() - wy);
    // One segment wholly on one side of the other's line, well beyond the tolerance: every
    // point of it is that far from every point of the other, so they cannot meet.
    const double size = std::fabs(wx) + std::fabs(wy) + std::fabs(da.x()) + std::fabs(da.y()) + std::fabs(db.x())
        + std::fabs(db.y());
    auto apart = [&](double side0, double side1, const GeoPoint2D& d) {
        const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
        const double limit = length * (kApartTolerances * tolerance + kApartRounding * size);
        return (side0 > limit && side1 > limit) || (side0 < -limit && side1 < -limit);
    };
    if (apart(sideB0, sideB1, da) || apart(sideA0, sideA1, db))
        return 0;
    int count = 0;
    double squaredDistance = 0.0;
    for (const double tA : {0.0, 1.0}) {
        const GeoPoint2D end = tA == 0.0 ? a0 : a.p2();
        const double tB = segmentFoot(b0, db, end, squaredDistance);
        if (squaredDistance <= squaredTolerance)
            found[count++] = {tA, tB};
    }
    for (const double tB : {0.0, 1.0}) {
        const GeoPoint2D end = tB == 0.0 ? b0 : b.p2();
        const double tA = segmentFoot(a0, da, end, squaredDistance);
        if (squaredDistance <= squaredTolerance)
            found[count++] = {tA, tB};
    }
    const bool strictB = (sideB0 > 0.0 && sideB1 < 0.0) || (sideB0 < 0.0 && sideB1 > 0.0);
    const bool strictA = (sideA0 > 0.0 && sideA1 < 0.0) || (sideA0 < 0.0 && sideA1 > 0.0);
    if (strictA && strictB)
        found[count++] = {sideA0 / (sideA0 - sideA1), sideB0 / (sideB0 - sideB1)};
    return count;
}

} // namespace

// The meeting points of two segments need no agreement and no pulling: both points of
// each lie within the tolerance, and an end is snapped to in model units as snapParameter
// would (a segment's speed is its length).
long CBooleanPath::recordSegmentCrossings(CBooleanCurve& a, CBooleanCurve& b, Joint joint, double tolerance)
{
    const GeoSegment2D& segmentA = static_cast<const GeoSegment2D&>(*a.Curve());
    const GeoSegment2D& segmentB = static_cast<const GeoSegment2D&>(*b.Curve());
    Crossing found[5];
    const int count = segmentCrossings(segmentA, segmentB, tolerance, found);
    if (count == 0)
        return GeoStatus::Success;
    const double lengthA = segmentA.p1().distance(segmentA.p2());
    const double lengthB = segmentB.p1().distance(segmentB.p2());
    auto snapToEnd = [tolerance](double& t, double length) {
        if (tolerance >= length * std::fabs(t))
            t = 0.0;
        if (tolerance >= length * std::fabs(t - 1.0))
            t = 1.0;
    };
    for (int h = 0; h < count; ++h) {
        double tA = found[h].tA;
        double tB = found[h].tB;
        snapToEnd(tA, lengthA);
        snapToEnd(tB, lengthB);
        if (isJoint(joint, *a.Curve(), tA, *b.Curve(), tB))
            continue;
        long status = a.AddParameter(tA, tolerance);
        if (status == GeoStatus::Success)
            status = b.AddParameter(tB, tolerance);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CBooleanPath::recordCrossings(CBooleanCurve& a, CBooleanCurve& b, Joint joint, double tolerance)
{
    GeoCurve* curveA = a.Curve();
    GeoCurve* curveB = b.Curve();
    if (!curveA || !curveB)
        return GeoStatus::Success;
    if (curveA->type() == GeoCurve::eSegment && curveB->type() == GeoCurve::eSegment)
        return recordSegmentCrossings(a, b, joint, tolerance);
    GeoRealArray paramsA;
    GeoRealArray paramsB;
    long status = intersect(curveA, curveB, paramsA, paramsB, tolerance);
    if (status != GeoStatus::Success)
        return status;
    if (paramsA.size() != paramsB.size())
        return GeoStatus::Success;
    for (int h = 0; h < paramsA.size(); ++h) {
        double tA = paramsA[h];
        double tB = paramsB[h];
        agreeOnCrossing(*curveA, tA, *curveB, tB, tolerance);
        curveA->snapParameter(curveA->start(), tolerance, tA);
        curveA->snapParameter(curveA->end(), tolerance, tA);
        curveB->snapParameter(curveB->start(), tolerance, tB);
        curveB->snapParameter(curveB->end(), tolerance, tB);
        if (isJoint(joint, *curveA, tA, *curveB, tB))
            continue;
        status = a.AddParameter(tA, tolerance);
        if (status == GeoStatus::Success)
            status = b.AddParameter(tB, tolerance);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CBooleanPath::AddCurvesToPath(bool trim, CStorage* storage)
{
    if (!storage)
        return GeoStatus::InvalidArgument;
    for (int i = 0; i < size(); ++i) {
        CBooleanCurve* curve = Curve(i);
        if (!curve || !curve->Curve())
            continue;
        if (trim) {
            const long status = curve->restrictToDomain();
            if (status == GeoStatus::InvalidCurve)
                continue;
            if (status != GeoStatus::Success && status != GeoStatus::NotProvided)
                return status;
            if (!curve->Curve())
                continue;
        }
        const long status = storage->AcceptCurve(curve->Curve(), curve->ID());
        if (status != GeoStatus::Success)
            return status;
        curve->releaseCurve();
    }
    storage->WrapUpPath();
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- CPathList

CPathList::CPathList() = default;

CPathList::~CPathList() = default;

long CPathList::add(GeoObject* object)
{
    growWithSize(*this);
    return GeoObjectArray::add(object);
}

CBooleanPath* CPathList::Path(int i) const
{
    return static_cast<CBooleanPath*>((*this)[i]);
}

CBooleanPath* CPathList::pop()
{
    return size() > 0 ? static_cast<CBooleanPath*>(GeoObjectArray::pop()) : nullptr;
}

void CPathList::Reset()
{
    for (int i = 0; i < size(); ++i)
        if (CBooleanPath* path = Path(i))
            path->SetStatus(CBooleanPath::eFree);
}

void CPathList::deletePathsWhere(const std::function<bool(const CBooleanPath&)>& drop)
{
    int kept = 0;
    for (int i = 0; i < size(); ++i) {
        CBooleanPath* path = Path(i);
        if (path && drop(*path))
            delete path;
        else
            setAt(path, kept++);
    }
    remove(kept, size() - kept);
}

long CPathList::GetIntersections(CPathList* other, double tolerance)
{
    if (!other)
        return GeoStatus::InvalidArgument;
    const bool self = other == this;
    auto extents = [](const CPathList& list) {
        std::vector<GeoRectangle> boxes;
        for (int i = 0; i < list.size(); ++i)
            boxes.push_back(list.Path(i) ? list.Path(i)->GetExtent() : GeoRectangle());
        return boxes;
    };
    const std::vector<GeoRectangle> mine = extents(*this);
    const std::vector<GeoRectangle> theirs = self ? std::vector<GeoRectangle>() : extents(*other);
    IndexPairs pairs = overlappingPairs(mine, self ? nullptr : &theirs);
    if (self) {
        // Each path is also tested against itself, before its pairs with later paths.
        for (int i = 0; i < size(); ++i)
            if (mine[i].intersect(mine[i], true))
                pairs.emplace_back(i, i);
        std::sort(pairs.begin(), pairs.end());
    }
    for (const auto& [i, k] : pairs) {
        CBooleanPath* path = Path(i);
        CBooleanPath* partner = other->Path(k);
        if (!path || !partner)
            continue;
        const long status = path->GetIntersections(partner, tolerance);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CPathList::SplitAtIntersections(double tolerance)
{
    // Neighbours are those of this split alone: links left by an earlier one name pieces
    // that may since have gone.
    for (int i = 0; i < size(); ++i)
        if (CBooleanPath* path = Path(i))
            path->ClearPieceLinks();
    for (int i = size() - 1; i >= 0; --i) {
        CBooleanPath* path = Path(i);
        if (!path)
            continue;
        // A loop's last piece ends where its first begins: the first cut off comes before it.
        bool loop = path->Closed();
        // Every round consumes at least one cut parameter, so this ends.
        for (;;) {
            CBooleanPath* made = nullptr;
            const long status = path->Split(tolerance, made);
            std::unique_ptr<CBooleanPath> piece(made);
            if (status == GeoStatus::NoFurtherResult)
                break;
            if (status != GeoStatus::Success)
                return status;
            if (piece) {
                const long added = add(piece.get());
                if (added != GeoStatus::Success)
                    return added;
                path->InsertPieceAfter(piece.get(), loop);
                loop = false;
                piece.release();
            }
        }
    }
    return GeoStatus::Success;
}

long CPathList::UnionOrIntersect(int keep)
{
    deletePathsWhere([keep](const CBooleanPath& path) {
        return path.Status() != keep && path.Status() != CBooleanPath::eSameWay;
    });
    return GeoStatus::Success;
}

long CPathList::GetArea(double& area)
{
    area = 0.0;
    for (int i = 0; i < size(); ++i) {
        const CBooleanPath* path = Path(i);
        for (int j = 0; path && j < path->size(); ++j) {
            const GeoCurve* curve = path->Curve(j)->Curve();
            const long status = curve ? curve->updateAreaIntegral(area, nullptr) : GeoStatus::InvalidArgument;
            if (status != GeoStatus::Success)
                return status;
        }
    }
    area /= 2.0;
    if (area < 0.0)
        area = 0.0;
    return GeoStatus::Success;
}

} // namespace VynSystem
