// The region boolean engine: shapes of closed paths are fed in, cut where their boundaries
// meet, the pieces classified and filtered, and the kept pieces reassembled through a graph
// of junctions into outlines handed, shape by shape, to a client's CStorage.
#pragma once

#include "geometry/Array.h"
#include "geometry/GeoObject.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "geometry/VynGeoGlobal.h"

#include <map>
#include <memory>

namespace VynSystem {

class CBooleanPath;
class CJunction;
class CPathList;
class GeoCurve;
class GeoSegment2D;

// Receives an engine's result. Every operation answers -1 (not handled) unless a derived
// storage overrides it; on a successful AcceptCurve the storage owns the curve.
class VYNGEO_EXPORT CStorage : public GeoObject {
public:
    CStorage() = default;
    CStorage(const CStorage& other) = default;
    CStorage& operator=(const CStorage& other) = default;
    ~CStorage() override;

    virtual long InitiateCurve(GeoCurve* curve);
    virtual long AcceptLine(GeoSegment2D* line);
    virtual long NewShape();
    virtual long NewPath(bool flag, long id);
    virtual long AcceptCurve(GeoCurve* curve, long id);
    virtual long WrapUpPath();
    virtual long WrapUpShape(long id, bool trimmed, bool chained);
    virtual void purge();
};

// Exact lexicographic order (x, then y) of junction keys: a strict weak ordering, so the
// map stays sound whatever the points. Tolerant matching is done by the engine's lookup,
// which snaps a point onto the nearest junction within its own tolerance.
struct VYNGEO_EXPORT CJunctionKeyOrder {
    bool operator()(const GeoPoint2D& a, const GeoPoint2D& b) const
    {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    }
};

// Union (operation 3) or intersection (operation 2) of the shapes fed, and the frame the
// other operations derive from. An engine is used on one thread; its junction order and
// tolerance are its own, so several engines may live side by side.
class VYNGEO_EXPORT CBoolean : public GeoObject {
public:
    static constexpr int kIntersection = 2;
    static constexpr int kUnion = 3;

    CBoolean();
    // The storage is not owned and must outlive the engine's WrapUp.
    CBoolean(int operation, double tolerance, CStorage* storage);
    CBoolean(const CBoolean&) = delete;
    CBoolean& operator=(const CBoolean&) = delete;
    ~CBoolean() override;

    // Whether output curves are restricted to their domains before they are handed out.
    virtual bool Trim();
    // 14 for a path the operation does not take; 2 when the path cannot be allocated.
    virtual long NewPathIn(bool closed, bool fillable, long id);
    // The engine takes the curve over in every case; 2100 with no path being fed.
    virtual long AcceptCurve(GeoCurve* curve, long id);
    virtual long Organize(long id);
    virtual long Operate(long id);
    virtual long AddPathToJunction(CBooleanPath* path, CJunction* junction);
    virtual long NewPathOut(CBooleanPath* path);
    virtual long WrapUp();
    virtual long Assemble();

    // max(tolerance, 1e-9 x max(1, width, height of the extent fed so far)).
    double RealisticTolerance() const;
    long Process(bool classify);
    long ConstructGraph();
    // The junction within the tolerance of p (the nearest when several are), or a new one;
    // null when it cannot be allocated or p is not finite.
    CJunction* GetJunction(const GeoPoint2D& p);
    long CreateShape(long id, bool trimmed, bool chained, CPathList& list, CStorage* storage);
    long EndPathIn();
    bool EmptyIntersection();
    long GetArea(double& area);
    // Null outside 0..junction count - 1.
    CJunction* Junction(int i) const;
    void SetID(long id);
    // Deletes the paths of both lists.
    void purge();

protected:
    // Starts a path without checking its flags; 2 when it cannot be allocated.
    long startPath(bool closed, bool fillable, long id);
    long acceptWholeCurve(GeoCurve* curve, long id);
    long intersectAndCut(CPathList& a, CPathList& b);
    long moveAllPaths(CPathList& from, CPathList& to);
    void resetStatuses();
    void clearJunctions();

    std::unique_ptr<CPathList> m_first;
    std::unique_ptr<CPathList> m_second;
    std::unique_ptr<CBooleanPath> m_currentPath;
    // The list receiving finished paths: m_first, m_second, CTrim's own list, or null.
    CPathList* m_current = nullptr;
    std::map<GeoPoint2D, CJunction*, CJunctionKeyOrder> m_junctionMap; // not owning
    GeoObjectArray m_junctions;                                        // owns, at their indices
    int m_operation = 0;
    double m_tolerance = 0.0;
    GeoRectangle m_extent;
    long m_id = 0;
    bool m_emptyIntersection = false;
    // Set by Assemble when a walk reached a junction with no way on: a loop left open.
    bool m_loopLeftOpen = false;
    CStorage* m_storage = nullptr; // not owned
};

// The first shape minus every later one.
class VYNGEO_EXPORT CSubtract : public CBoolean {
public:
    CSubtract();
    CSubtract(double tolerance, CStorage* storage);
    ~CSubtract() override;

    long Operate(long id) override;
};

// Every input path passed through as one shape, uncut.
class VYNGEO_EXPORT CCombine : public CBoolean {
public:
    CCombine();
    explicit CCombine(CStorage* storage);
    ~CCombine() override;

    bool Trim() override;
    long NewPathIn(bool closed, bool fillable, long id) override;
    long AcceptCurve(GeoCurve* curve, long id) override;
    long Operate(long id) override;
    long NewPathOut(CBooleanPath* path) override;
    long WrapUp() override;
};

// The faces of the arrangement of all input boundaries, each outline with its holes.
class VYNGEO_EXPORT CFragment : public CBoolean {
public:
    CFragment();
    CFragment(double tolerance, CStorage* storage);
    ~CFragment() override;

    // Throws AssertionError while a path is still being fed.
    long NewPathIn(bool closed, bool fillable, long id) override;
    long Organize(long id) override;
    long Operate(long id) override;
    // Drops a path that duplicates one already joining the same two junctions.
    long AddPathToJunction(CBooleanPath* path, CJunction* junction) override;
    long WrapUp() override;
    virtual long ProduceResults();

    long CreateTwins();
    long SortOut();
    long Locate(CBooleanPath* hole);
    // Null outside 0..shape count - 1.
    CPathList* Shape(int i) const;
    // The outline of shape i; null when that shape holds no path.
    CBooleanPath* ShapeBoundary(int i) const;

protected:
    long addShape(CPathList* shape);
    long findDuplicate(CBooleanPath* path, CJunction* from, CJunction* to, bool& duplicate);

    GeoObjectArray m_shapes; // CPathList: the outline first, then its holes
    std::unique_ptr<CPathList> m_orphans;
};

// Every shape cut by every other; each bounded piece is handed out as a shape of its own.
class VYNGEO_EXPORT CTrim : public CFragment {
public:
    CTrim();
    CTrim(double tolerance, CStorage* storage);
    ~CTrim() override;

    long NewPathIn(bool closed, bool fillable, long id) override;
    long Operate(long id) override;
    long NewPathOut(CBooleanPath* path) override;
    long WrapUp() override;

    // Removes and answers the last shape list, owned by the caller; null when none.
    CPathList* pop();

private:
    std::unique_ptr<CPathList> m_ownList; // the shape being fed
};

// Input paths joined end to end into the longest smooth chains.
class VYNGEO_EXPORT CJoin : public CFragment {
public:
    CJoin();
    CJoin(double tolerance, CStorage* storage);
    ~CJoin() override;

    bool Trim() override;
    long NewPathIn(bool closed, bool fillable, long id) override;
    long AcceptCurve(GeoCurve* curve, long id) override;
    long Operate(long id) override;
    long NewPathOut(CBooleanPath* path) override;
    long WrapUp() override;
    long Assemble() override;
};

} // namespace VynSystem
