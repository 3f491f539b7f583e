// The region boolean engine: feeding, cutting, classifying and filtering of the shapes'
// boundaries, the junction graph and its walks, and the output to a storage. Each engine
// owns its junctions, their order and its tolerance, so engines never see each other.
#include "geometry/Boolean.h"

#include "core/VynErrors.h"
#include "geometry/BooleanPath.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <typeinfo>

namespace VynSystem {

namespace {

// The walks of the junction graph stop after this many steps from one junction.
constexpr int kMaxWalkSteps = 50000;
// Attempts at nesting a hole, each trying every curve of the hole with a new ray.
constexpr int kLocateAttempts = 49;
// A hole whose extent matches an outline's this closely, with the same id, is its twin.
constexpr double kSameExtent = 1e-12;
// Relative floor of the tolerance used for self-crossings.
constexpr double kRelativeToleranceFloor = 1e-9;

bool isFinite(const GeoPoint2D& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// ----------------------------------------------------------------------------------------
// CStorage

CStorage::~CStorage() = default;

long CStorage::InitiateCurve(GeoCurve*)
{
    return GeoStatus::NotProvided;
}

long CStorage::AcceptLine(GeoSegment2D*)
{
    return GeoStatus::NotProvided;
}

long CStorage::NewShape()
{
    return GeoStatus::NotProvided;
}

long CStorage::NewPath(bool, long)
{
    return GeoStatus::NotProvided;
}

long CStorage::AcceptCurve(GeoCurve*, long)
{
    return GeoStatus::NotProvided;
}

long CStorage::WrapUpPath()
{
    return GeoStatus::NotProvided;
}

long CStorage::WrapUpShape(long, bool, bool)
{
    return GeoStatus::NotProvided;
}

void CStorage::purge() {}

// ----------------------------------------------------------------------------------------
// CBoolean: construction and feeding

CBoolean::CBoolean() : CBoolean(0, 0.0, nullptr) {}

CBoolean::CBoolean(int operation, double tolerance, CStorage* storage)
    : m_first(new CPathList), m_second(new CPathList), m_operation(operation), m_tolerance(tolerance),
      m_storage(storage)
{
    m_current = m_first.get();
    // Every engine run draws the same rays, so its results repeat.
    geoSeedRandom(0);
}

CBoolean::~CBoolean()
{
    m_currentPath.reset();
    clearJunctions();
    purge();
}

bool CBoolean::Trim()
{
    return true;
}

long CBoolean::startPath(bool closed, bool fillable, long id)
{
    // A path still being fed is finished rather than dropped with its curves.
    long status = EndPathIn();
    if (status != GeoStatus::Success)
        return status;
    m_currentPath.reset(new (std::nothrow) CBooleanPath(closed, fillable, id));
    return m_currentPath ? GeoStatus::Success : GeoStatus::NoMemory;
}

long CBoolean::NewPathIn(bool closed, bool fillable, long id)
{
    if (!closed || !fillable) {
        // The curves that follow must find no path to go into.
        const long status = EndPathIn();
        return status != GeoStatus::Success ? status : GeoStatus::NoFurtherResult;
    }
    return startPath(closed, fillable, id);
}

long CBoolean::AcceptCurve(GeoCurve* curve, long id)
{
    std::unique_ptr<GeoCurve> owned(curve);
    if (!m_currentPath || !owned)
        return GeoStatus::InvalidArgument;
    // A plain segment is its own one slice: no copy to make and the original to drop.
    if (typeid(*owned) == typeid(GeoSegment2D))
        return m_currentPath->AcceptCurve(owned.release(), m_tolerance, id);
    int index = 0;
    for (;;) {
        GeoCurve* slice = nullptr;
        const long status = owned->nextSlice(index, slice);
        if (status != GeoStatus::Success && status != GeoStatus::NoFurtherResult)
            return status;
        // The last slice is the curve itself, or a copy made after the curve disposed of itself.
        if (status == GeoStatus::NoFurtherResult)
            owned.release();
        if (slice) {
            const long added = m_currentPath->AcceptCurve(slice, m_tolerance, id);
            if (added != GeoStatus::Success)
                return added;
        }
        if (status == GeoStatus::NoFurtherResult)
            return GeoStatus::Success;
    }
}

long CBoolean::acceptWholeCurve(GeoCurve* curve, long id)
{
    std::unique_ptr<GeoCurve> owned(curve);
    if (!m_currentPath || !owned)
        return GeoStatus::InvalidArgument;
    return m_currentPath->AcceptCurve(owned.release(), m_tolerance, id);
}

long CBoolean::EndPathIn()
{
    if (!m_currentPath)
        return GeoStatus::Success;
    std::unique_ptr<CBooleanPath> path = std::move(m_currentPath);
    path->include(m_extent);
    if (path->size() == 0 || !m_current)
        return GeoStatus::Success;
    const long status = m_current->add(path.get());
    if (status == GeoStatus::Success)
        path.release();
    return status;
}

void CBoolean::SetID(long id)
{
    m_id = id;
}

void CBoolean::purge()
{
    m_first->purge();
    m_second->purge();
}

// ----------------------------------------------------------------------------------------
// Cutting, classifying and filtering

long CBoolean::intersectAndCut(CPathList& a, CPathList& b)
{
    long status = a.GetIntersections(&b, m_tolerance);
    if (status == GeoStatus::Success)
        status = a.SplitAtIntersections(m_tolerance);
    if (status == GeoStatus::Success && &a != &b)
        status = b.SplitAtIntersections(m_tolerance);
    return status;
}

double CBoolean::RealisticTolerance() const
{
    double width = 0.0;
    double height = 0.0;
    if (m_extent.isValid()) {
        width = std::max(0.0, m_extent.width());
        height = std::max(0.0, m_extent.height());
    }
    return std::max(m_tolerance, kRelativeToleranceFloor * std::max({1.0, width, height}));
}

long CBoolean::Organize(long id)
{
    if (!m_current)
        return GeoStatus::InvalidArgument;
    CPathList& list = *m_current;
    list.SetID(id);
    long status = list.GetIntersections(&list, RealisticTolerance());
    if (status == GeoStatus::Success)
        status = list.SplitAtIntersections(m_tolerance);
    if (status == GeoStatus::Success)
        status = list.Orient();
    return status;
}

long CBoolean::Process(bool classify)
{
    long status = intersectAndCut(*m_first, *m_second);
    if (status == GeoStatus::Success && classify)
        status = m_first->Classify(*m_second);
    if (status == GeoStatus::Success && classify)
        status = m_second->Classify(*m_first);
    return status;
}

long CBoolean::moveAllPaths(CPathList& from, CPathList& to)
{
    for (int i = 0; i < from.size(); ++i) {
        GeoObject* path = from[i];
        if (!path)
            continue;
        const long status = to.add(path);
        if (status != GeoStatus::Success) {
            // The paths not yet moved stay with from, which still owns them.
            from.remove(0, i);
            return status;
        }
    }
    from.removeAll();
    return GeoStatus::Success;
}

void CBoolean::resetStatuses()
{
    m_first->Reset();
    m_second->Reset();
}

bool CBoolean::EmptyIntersection()
{
    if (!m_emptyIntersection && m_operation == kIntersection && (!m_current || m_current->size() == 0))
        m_emptyIntersection = true;
    if (m_emptyIntersection)
        m_first->purge();
    return m_emptyIntersection;
}

long CBoolean::Operate(long id)
{
    if (EmptyIntersection())
        return GeoStatus::Success;
    if (m_current == m_first.get()) {
        const long status = Organize(id);
        if (m_first->size() > 0)
            m_current = m_second.get();
        return status;
    }
    long status = Organize(id);
    if (status == GeoStatus::Success)
        status = Process(true);
    if (status == GeoStatus::Success)
        status = m_first->UnionOrIntersect(m_operation);
    if (status == GeoStatus::Success)
        status = m_second->UnionOrIntersect(m_operation);
    if (status == GeoStatus::Success)
        status = moveAllPaths(*m_second, *m_first);
    resetStatuses();
    return status;
}

long CBoolean::GetArea(double& area)
{
    area = 0.0;
    const long status = Organize(0);
    if (status != GeoStatus::Success)
        return status;
    return m_first->GetArea(area);
}

// ----------------------------------------------------------------------------------------
// Junction graph

void CBoolean::clearJunctions()
{
    m_junctionMap.clear();
    m_junctions.purge();
}

CJunction* CBoolean::Junction(int i) const
{
    return static_cast<CJunction*>(m_junctions[i]);
}

CJunction* CBoolean::GetJunction(const GeoPoint2D& p)
{
    // A NaN key would break the order of the map.
    if (!isFinite(p))
        return nullptr;
    // Every junction within the tolerance in both coordinates matches; the nearest one is
    // taken (the earliest on a tie), so the snapping depends on the points alone and not on
    // the shape of the tree.
    const double tolerance = m_tolerance;
    CJunction* best = nullptr;
    double bestDistance = kGeoInfinity;
    const GeoPoint2D low(p.x() - tolerance, -kGeoInfinity);
    for (auto it = m_junctionMap.lower_bound(low); it != m_junctionMap.end() && it->first.x() <= p.x() + tolerance;
         ++it) {
        if (std::fabs(it->first.y() - p.y()) > tolerance)
            continue;
        const double distance = it->first.distanceSquared(p);
        if (!best || distance < bestDistance
            || (distance == bestDistance && it->second->Index() < best->Index())) {
            best = it->second;
            bestDistance = distance;
        }
    }
    if (best)
        return best;

    std::unique_ptr<CJunction> created(new (std::nothrow) CJunction(p));
    if (!created)
        return nullptr;
    created->SetIndex(m_junctions.size());
    growWithSize(m_junctions);
    if (m_junctions.add(created.get()) != GeoStatus::Success)
        return nullptr;
    CJunction* junction = created.release();
    m_junctionMap.emplace(p, junction);
    return junction;
}

long CBoolean::AddPathToJunction(CBooleanPath* path, CJunction* junction)
{
    return junction->add(path);
}

long CBoolean::ConstructGraph()
{
    // The junctions are owned by the array from their creation, so a construction that
    // stops half-way leaves none behind.
    clearJunctions();
    while (m_first->size() > 0) {
        std::unique_ptr<CBooleanPath> path(m_first->pop());
        if (!path)
            continue;
        GeoPoint2D start;
        GeoPoint2D end;
        if (path->size() == 0 || path->GetEndPoints(start, end) != GeoStatus::Success || !isFinite(start)
            || !isFinite(end))
            continue;
        CJunction* endJunction = GetJunction(end);
        CJunction* startJunction = endJunction ? GetJunction(start) : nullptr;
        if (!startJunction)
            return GeoStatus::NoMemory;
        path->SetEndJunction(endJunction);
        CBooleanPath* raw = path.release();
        const long status = AddPathToJunction(raw, startJunction);
        if (status != GeoStatus::Success) {
            // Refused: the path is still ours.
            delete raw;
            return status;
        }
    }
    return GeoStatus::Success;
}

long CBoolean::Assemble()
{
    m_loopLeftOpen = false;
    for (int i = 0; i < m_junctions.size(); ++i) {
        CJunction* junction = Junction(i);
        CBooleanPath* previous = nullptr;
        for (int step = 0; step < kMaxWalkSteps && junction; ++step) {
            CBooleanPath* next = nullptr;
            const bool loopClosed = junction->Forward(previous, next);
            if (next && loopClosed)
                next->AddClosedPath(*m_first, previous);
            else if (next) {
                junction = next->EndJunction();
                previous = next;
            } else if (previous) {
                m_loopLeftOpen = true;
                junction = junction->BackTrack(previous);
            }
            else
                junction = nullptr;
        }
    }
    return GeoStatus::Success;
}

// ----------------------------------------------------------------------------------------
// Output

long CBoolean::NewPathOut(CBooleanPath* path)
{
    return m_storage->NewPath(true, path->ID());
}

long CBoolean::CreateShape(long id, bool trimmed, bool chained, CPathList& list, CStorage* storage)
{
    if (list.size() == 0)
        return GeoStatus::Success;
    if (!storage || !m_storage)
        return GeoStatus::InvalidArgument;
    long status = storage->NewShape();
    if (status != GeoStatus::Success)
        return status;
    for (int i = 0; i < list.size(); ++i) {
        CBooleanPath* path = list.Path(i);
        if (!path || path->size() == 0)
            continue;
        path->WrapUp(m_tolerance);
        NewPathOut(path);
        status = path->AddCurvesToPath(Trim(), m_storage);
        if (status != GeoStatus::Success)
            return status;
        list.deleteObject(i);
    }
    status = storage->WrapUpShape(id, trimmed, chained);
    if (status != GeoStatus::Success)
        return status;
    list.purge();
    return GeoStatus::Success;
}

long CBoolean::WrapUp()
{
    if (m_first->size() == 0)
        return GeoStatus::Success;
    long status = ConstructGraph();
    if (status != GeoStatus::Success)
        return status;
    Assemble();
    // Every kept piece of a region boundary belongs to a closed loop: a walk that ends
    // nowhere means the crossings disagree, and the region handed out would be wrong.
    if (m_loopLeftOpen) {
        m_first->purge();
        return GeoStatus::NoFurtherResult;
    }
    if (m_first->size() == 0)
        return GeoStatus::Success;
    return CreateShape(m_id, false, false, *m_first, m_storage);
}

// ----------------------------------------------------------------------------------------
// CSubtract

CSubtract::CSubtract() : CBoolean(0, 0.0, nullptr) {}

CSubtract::CSubtract(double tolerance, CStorage* storage) : CBoolean(0, tolerance, storage) {}

CSubtract::~CSubtract() = default;

long CSubtract::Operate(long id)
{
    if (m_current == m_first.get()) {
        const long status = Organize(id);
        m_current = m_second.get();
        return status;
    }
    if (m_first->size() == 0) {
        // Nothing to subtract from, now or later: the shape is of no use.
        m_second->purge();
        return GeoStatus::Success;
    }
    long status = Organize(id);
    if (status == GeoStatus::Success)
        status = Process(true);
    if (status != GeoStatus::Success) {
        resetStatuses();
        return status;
    }
    for (int i = m_first->size() - 1; i >= 0; --i) {
        const int kept = m_first->Path(i)->Status();
        if (kept != CBooleanPath::eOutside && kept != CBooleanPath::eOppositeWay) {
            m_first->deleteObject(i);
            m_first->remove(i);
        }
    }
    for (int i = m_second->size() - 1; i >= 0; --i) {
        if (m_second->Path(i)->Status() != CBooleanPath::eInside) {
            m_second->deleteObject(i);
            m_second->remove(i);
        }
    }
    for (int i = 0; i < m_second->size() && status == GeoStatus::Success; ++i)
        status = m_second->Path(i)->reverse();
    if (status == GeoStatus::Success)
        status = moveAllPaths(*m_second, *m_first);
    resetStatuses();
    return status;
}

// ----------------------------------------------------------------------------------------
// CCombine

CCombine::CCombine() : CBoolean(0, 0.0, nullptr) {}

CCombine::CCombine(CStorage* storage) : CBoolean(0, 0.0, storage) {}

CCombine::~CCombine() = default;

bool CCombine::Trim()
{
    return false;
}

long CCombine::NewPathIn(bool closed, bool fillable, long id)
{
    return startPath(closed, fillable, id);
}

long CCombine::AcceptCurve(GeoCurve* curve, long id)
{
    return acceptWholeCurve(curve, id);
}

long CCombine::Operate(long)
{
    return GeoStatus::Success;
}

long CCombine::NewPathOut(CBooleanPath* path)
{
    return m_storage->NewPath(path->Fillable(), path->ID());
}

long CCombine::WrapUp()
{
    return CreateShape(m_id, false, false, *m_first, m_storage);
}

// ----------------------------------------------------------------------------------------
// CFragment

CFragment::CFragment() : CFragment(0.0, nullptr) {}

CFragment::CFragment(double tolerance, CStorage* storage)
    : CBoolean(0, tolerance, storage), m_orphans(new CPathList)
{
}

CFragment::~CFragment() = default;

long CFragment::NewPathIn(bool closed, bool fillable, long id)
{
    VYN_REQUIRE(!m_currentPath);
    return startPath(closed, fillable, id);
}

long CFragment::Organize(long id)
{
    if (!m_current)
        return GeoStatus::InvalidArgument;
    const long status = m_current->GetIntersections(m_current, RealisticTolerance());
    m_current->SetID(id);
    return status;
}

long CFragment::Operate(long id)
{
    long status = Organize(id);
    m_current = m_second.get();
    if (status == GeoStatus::Success)
        status = intersectAndCut(*m_first, *m_second);
    if (status == GeoStatus::Success)
        status = moveAllPaths(*m_second, *m_first);
    return status;
}

long CFragment::findDuplicate(CBooleanPath* path, CJunction* from, CJunction* to, bool& duplicate)
{
    duplicate = false;
    for (int i = 0; i < from->size() && !duplicate; ++i) {
        CBooleanPath* other = from->Path(i);
        if (!other || other->EndJunction() != to)
            continue;
        const long status = other->TestForDuplicate(path, m_tolerance, duplicate);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CFragment::AddPathToJunction(CBooleanPath* path, CJunction* junction)
{
    CJunction* endJunction = path->EndJunction();
    bool duplicate = false;
    long status = findDuplicate(path, junction, endJunction, duplicate);
    if (status == GeoStatus::Success && !duplicate && endJunction)
        status = findDuplicate(path, endJunction, junction, duplicate);
    if (status != GeoStatus::Success)
        return status;
    if (duplicate) {
        delete path;
        return GeoStatus::Success;
    }
    return junction->add(path);
}

long CFragment::CreateTwins()
{
    for (int i = 0; i < m_junctions.size(); ++i) {
        CJunction* junction = Junction(i);
        for (int k = 0; k < junction->size(); ++k) {
            CBooleanPath* path = junction->Path(k);
            if (!path || path->Twin())
                continue;
            const long status = path->CreateTwin(m_tolerance);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    return GeoStatus::Success;
}

long CFragment::addShape(CPathList* shape)
{
    std::unique_ptr<CPathList> owned(shape);
    const long status = m_shapes.add(owned.get());
    if (status == GeoStatus::Success)
        owned.release();
    return status;
}

long CFragment::SortOut()
{
    m_shapes.purge();
    for (int i = m_first->size() - 1; i >= 0; --i) {
        CBooleanPath* path = m_first->Path(i);
        path->UpdateExtents(m_tolerance);
        int sign = 0;
        long status = path->Orientation(sign);
        if (status != GeoStatus::Success)
            return status;
        if (sign < 0)
            continue;
        m_first->remove(i);
        std::unique_ptr<CBooleanPath> owned(path);
        if (sign == 0)
            continue;
        std::unique_ptr<CPathList> shape(new (std::nothrow) CPathList);
        if (!shape)
            return GeoStatus::NoMemory;
        status = shape->add(owned.get());
        if (status != GeoStatus::Success)
            return status;
        owned.release();
        status = addShape(shape.release());
        if (status != GeoStatus::Success)
            return status;
    }
    // The holes left: each goes into its innermost outline, or among the orphans.
    while (m_first->size() > 0) {
        CBooleanPath* hole = static_cast<CBooleanPath*>(m_first->getIndex(0));
        m_first->remove(0);
        if (Locate(hole) != GeoStatus::Success)
            delete hole;
    }
    return GeoStatus::Success;
}

long CFragment::Locate(CBooleanPath* hole)
{
    const GeoRectangle& holeExtent = hole->GetExtent();
    for (int attempt = 0; attempt < kLocateAttempts; ++attempt) {
        for (int c = 0; c < hole->size(); ++c) {
            CRay* cast = nullptr;
            if (hole->Curve(c)->CastRay(cast) != GeoStatus::Success)
                continue;
            std::unique_ptr<CRay> ray(cast);
            double nearest = kGeoInfinity;
            CPathList* candidate = nullptr;
            bool clean = true;
            for (int s = m_shapes.size() - 1; s >= 0 && clean; --s) {
                CBooleanPath* outline = ShapeBoundary(s);
                if (!outline || !holeExtent.contains(outline->GetExtent()))
                    continue;
                if (outline->ID() != 0 && outline->ID() == hole->ID()
                    && outline->GetExtent().equals(holeExtent, kSameExtent))
                    continue;
                bool found = false;
                if (outline->Locate(ray.get(), nearest, found) != GeoStatus::Success)
                    clean = false;
                else if (found)
                    candidate = Shape(s);
            }
            if (!clean)
                continue;
            return (candidate ? candidate : m_orphans.get())->add(hole);
        }
    }
    return m_orphans->add(hole);
}

CPathList* CFragment::Shape(int i) const
{
    return static_cast<CPathList*>(m_shapes[i]);
}

CBooleanPath* CFragment::ShapeBoundary(int i) const
{
    const CPathList* shape = Shape(i);
    return shape ? shape->Path(0) : nullptr;
}

long CFragment::ProduceResults()
{
    if (!m_storage)
        return GeoStatus::InvalidArgument;
    m_storage->purge();
    for (int i = 0; i < m_shapes.size(); ++i) {
        CPathList* shape = Shape(i);
        if (!shape)
            continue;
        const long status = CreateShape(m_id, true, false, *shape, m_storage);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

long CFragment::WrapUp()
{
    if (m_first->size() == 0)
        return GeoStatus::Success;
    long status = ConstructGraph();
    if (status == GeoStatus::Success)
        status = CreateTwins();
    if (status == GeoStatus::Success)
        status = Assemble();
    if (status == GeoStatus::Success)
        status = SortOut();
    if (status == GeoStatus::Success)
        status = ProduceResults();
    return status;
}

// ----------------------------------------------------------------------------------------
// CTrim

CTrim::CTrim() : CTrim(0.0, nullptr) {}

CTrim::CTrim(double tolerance, CStorage* storage) : CFragment(tolerance, storage)
{
    m_current = nullptr;
}

CTrim::~CTrim()
{
    // The path being fed may be on its way into the own list: both go before the list does.
    m_currentPath.reset();
    m_current = nullptr;
}

long CTrim::NewPathIn(bool closed, bool fillable, long id)
{
    if (!m_ownList) {
        m_ownList.reset(new (std::nothrow) CPathList);
        if (!m_ownList)
            return GeoStatus::NoMemory;
    }
    m_current = m_ownList.get();
    return startPath(closed, fillable, id);
}

long CTrim::Operate(long id)
{
    // A shape must have been started since the last Operate.
    if (!m_ownList)
        return GeoStatus::InvalidArgument;
    long status = Organize(id);
    for (int i = 0; i < m_shapes.size() && status == GeoStatus::Success; ++i) {
        CPathList* shape = Shape(i);
        status = shape->GetIntersections(m_ownList.get(), m_tolerance);
        if (status == GeoStatus::Success)
            status = shape->SplitAtIntersections(m_tolerance);
    }
    if (status == GeoStatus::Success)
        status = m_ownList->SplitAtIntersections(m_tolerance);
    m_current = nullptr;
    if (status != GeoStatus::Success)
        return status;
    return addShape(m_ownList.release());
}

long CTrim::NewPathOut(CBooleanPath* path)
{
    return m_storage->NewPath(false, path->ID());
}

CPathList* CTrim::pop()
{
    if (m_shapes.size() == 0)
        return nullptr;
    return static_cast<CPathList*>(m_shapes.pop());
}

long CTrim::WrapUp()
{
    while (m_shapes.size() > 0) {
        std::unique_ptr<CPathList> shape(pop());
        if (!shape)
            continue;
        while (shape->size() > 0) {
            std::unique_ptr<CBooleanPath> path(shape->pop());
            if (!path || !path->Bounded())
                continue;
            CPathList piece;
            piece.SetID(shape->ID());
            long status = piece.add(path.get());
            if (status != GeoStatus::Success)
                return status;
            path.release();
            status = CreateShape(shape->ID(), true, false, piece, m_storage);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    return GeoStatus::Success;
}

// ----------------------------------------------------------------------------------------
// CJoin

CJoin::CJoin() : CJoin(0.0, nullptr) {}

CJoin::CJoin(double tolerance, CStorage* storage) : CFragment(tolerance, storage) {}

CJoin::~CJoin() = default;

bool CJoin::Trim()
{
    return false;
}

long CJoin::NewPathIn(bool closed, bool fillable, long id)
{
    return startPath(closed, fillable, id);
}

long CJoin::AcceptCurve(GeoCurve* curve, long id)
{
    return acceptWholeCurve(curve, id);
}

long CJoin::Operate(long)
{
    return GeoStatus::Success;
}

long CJoin::NewPathOut(CBooleanPath* path)
{
    return m_storage->NewPath(path->Closed(), path->ID());
}

long CJoin::Assemble()
{
    for (int i = 0; i < m_junctions.size(); ++i) {
        CJunction* junction = Junction(i);
        for (int k = 0; k < junction->size(); ++k) {
            CBooleanPath* path = junction->Path(k);
            if (!path)
                continue;
            const bool head = path->Status() == CBooleanPath::eFree ? path->PathHead()
                                                                     : path->Status() == CBooleanPath::eSameWay;
            if (!head)
                continue;
            long status = GeoStatus::Success;
            while (status == GeoStatus::Success && path->EndJunction())
                status = path->EndJunction()->Extend(path);
            if (status != GeoStatus::Success && status != GeoStatus::NoFurtherResult)
                return status;
        }
    }
    for (int i = 0; i < m_junctions.size(); ++i) {
        const long status = Junction(i)->YieldPaths(*m_second);
        if (status != GeoStatus::Success)
            return status;
    }
    m_first->removeAll();
    return GeoStatus::Success;
}

long CJoin::WrapUp()
{
    long status = ConstructGraph();
    if (status == GeoStatus::Success)
        status = CreateTwins();
    if (status == GeoStatus::Success)
        status = Assemble();
    if (status == GeoStatus::Success && m_second->size() > 0)
        status = CreateShape(m_id, false, true, *m_second, m_storage);
    return status;
}

} // namespace VynSystem
