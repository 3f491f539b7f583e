// The working objects of the region boolean engine: boundary pieces (CBooleanPath, chains of
// CBooleanCurve) cut wherever they meet another boundary, lists of them (CPathList), and the
// junctions where pieces meet (CJunction), whose walk reassembles the kept pieces into outlines.
#pragma once

#include "geometry/Array.h"
#include "geometry/GeoObject.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "geometry/VynGeoGlobal.h"

#include <functional>
#include <memory>

namespace VynSystem {

class CBooleanPath;
class CCurveBands;
class CCurveGrid;
class CJunction;

// Sets the array's grow step to its size (at least the default): filling it stays linear.
void growWithSize(GeoArray& array);
class CRay;
class CStorage;
class GeoCurve;

// One curve of a boolean path, with its extent (grown by the engine tolerance) and the
// parameters at which it must be cut, increasing and never two within the tolerance.
class VYNGEO_EXPORT CBooleanCurve : public GeoObject {
public:
    // What GetNewCurve did with a cut parameter.
    enum CutKind { eNoCut = 0, eCutAtStart = 1, eCutAtEnd = 2, eCutInside = 3, eReopened = 4 };

    CBooleanCurve();
    // Takes the curve over (it must not be null) and computes its extent.
    CBooleanCurve(GeoCurve* curve, double tolerance, long id);
    // The curve is owned: copies would have to choose who frees it, and nothing needs them.
    CBooleanCurve(const CBooleanCurve&) = delete;
    CBooleanCurve& operator=(const CBooleanCurve&) = delete;
    ~CBooleanCurve() override;

    long ID() const { return m_id; }
    // The curve's own domain ends; 0 without a curve.
    double start() const;
    double end() const;
    // Null after the curve has been handed to a storage.
    GeoCurve* Curve() const { return m_curve.get(); }
    const GeoRectangle& GetExtent() const { return m_extent; }
    GeoRealArray& Parameters() { return m_parameters; }
    const GeoRealArray& Parameters() const { return m_parameters; }

    // Records a cut at t unless a recorded one snaps onto it within the tolerance.
    long AddParameter(double t, double tolerance);
    // Takes out cut parameters from the largest down until one cuts (kind says how); index and
    // last place the curve in its path, closed is the path's flag (cleared on reopening).
    long Split(int index, int last, double tolerance, int& kind, CBooleanCurve*& newCurve, bool& closed);
    // newCurve belongs to the caller (null unless kind is eCutInside).
    long GetNewCurve(double t, GeoCurve*& newCurve, int& kind, bool& first);
    // Brings the cut parameters back into the domain of a closed curve after its rotation.
    void UpdateIntersections();
    // A ray from a random point of the curve towards its left, owned by the caller;
    // null on a non-zero status.
    long CastRay(CRay*& ray);

private:
    friend class CBooleanPath;

    GeoCurve* releaseCurve() { return m_curve.release(); }
    void updateExtent(double tolerance);
    // After the curve kept [from, cut]: the remaining cut parameters still name their points.
    void keepParametersOnPoints(double from, double cut);
    // Restricts the curve to its current domain (the object may be exchanged).
    long restrictToDomain();

    std::unique_ptr<GeoCurve> m_curve;
    GeoRectangle m_extent;
    GeoRealArray m_parameters;
    long m_id = 0;
};

class VYNGEO_EXPORT CPathList : public GeoObjectArray {
public:
    CPathList();
    ~CPathList() override;

    // Grows by the list's own size: the engine fills lists of many thousand pieces.
    long add(GeoObject* object) override;

    long ID() const { return m_id; }
    void SetID(long id) { m_id = id; }
    // Null outside 0..size-1.
    CBooleanPath* Path(int i) const;
    // Removes and answers the last path, owned by the caller; null when the list is empty.
    CBooleanPath* pop();
    // Status 0 on every path.
    void Reset();

    // Records the crossings of every path of this list with every path of other (this list
    // with itself when other is this list, each path also with itself).
    long GetIntersections(CPathList* other, double tolerance);
    // Cuts every path at its recorded crossings; the new pieces join the list.
    long SplitAtIntersections(double tolerance);
    // Deletes every path whose status is neither keep nor 1.
    long UnionOrIntersect(int keep);
    // The enclosed area (0 when the outlines run clockwise).
    long GetArea(double& area);

    // Classifies every unclassified path against other (50 rays each at most).
    long Classify(CPathList& other);
    // Makes every outline anticlockwise and removes the struck-out paths.
    long Orient();
    // Counts the ray's crossings with every path; a path on the ray's origin is struck out
    // and side tells which way it runs there.
    long UpdateInOrOut(CRay* ray, int& side, int& crossings);
    // The same for an axis-parallel ray, against the curves the bands file at its origin.
    long UpdateInOrOut(CRay* ray, int& side, int& crossings, const CCurveBands& bands, bool horizontal);
    // Whether p lies strictly inside the region bounded by the paths (false on a boundary).
    bool HitTest(const GeoPoint2D& p);

private:
    // Deletes the paths chosen by drop and closes the gaps they leave.
    void deletePathsWhere(const std::function<bool(const CBooleanPath&)>& drop);

    long m_id = 0;
};

class VYNGEO_EXPORT CBooleanPath : public GeoObject {
public:
    // The status field serves the classification and then the graph walk.
    enum Status {
        eFree = 0,                // not classified / free
        eSameWay = 1,             // along a piece of the other operand, same way / chain head
        eOppositeWay = -1,        // along a piece of the other operand, opposite way
        eInside = 2,              // inside the other operand / a chain closed on itself
        eOutside = 3,             // outside the other operand
        eStruckOut = 4            // a duplicate / consumed into another chain
    };

    CBooleanPath();
    CBooleanPath(bool closed, bool fillable, long id);
    // The model's flags, id and extent; no curves, links, twin or junctions, status 0.
    explicit CBooleanPath(CBooleanPath* model);
    CBooleanPath(const CBooleanPath&) = delete;
    CBooleanPath& operator=(const CBooleanPath&) = delete;
    // Unlinks the path from its neighbours and twin, and deletes its curves.
    ~CBooleanPath() override;

    long ID() const { return m_id; }
    void SetID(long id) { m_id = id; }
    int Status() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    bool Closed() const { return m_closed; }
    bool Fillable() const { return m_fillable; }
    void SetFillable(bool fillable) { m_fillable = fillable; }
    CBooleanPath* Twin() const { return m_twin; }
    CBooleanPath* Next() const { return m_next; }
    CBooleanPath* Previous() const { return m_previous; }
    CJunction* StartJunction() const { return m_startJunction; }
    CJunction* EndJunction() const { return m_endJunction; }
    void SetStartJunction(CJunction* junction) { m_startJunction = junction; }
    void SetEndJunction(CJunction* junction) { m_endJunction = junction; }
    int size() const { return m_curves.size(); }
    // Null outside 0..size-1.
    CBooleanCurve* Curve(int i) const { return static_cast<CBooleanCurve*>(m_curves[i]); }
    // The geometric curves of the first and last boolean curves; null for an empty path.
    GeoCurve* FirstCurve() const;
    GeoCurve* LastCurve() const;
    const GeoRectangle& GetExtent() const { return m_extent; }

    // The path takes the curve over.
    long add(CBooleanCurve* curve);
    // Takes the curve over in every case: a degenerate one is deleted and ignored, a null
    // one answers 2100.
    long AcceptCurve(GeoCurve* curve, double tolerance, long id);
    // This path's previous becomes p and p's next this path; former partners are released.
    void LinkTo(CBooleanPath* p);
    void Unlink();
    // Whether following next links from p reaches this path.
    bool Closes(CBooleanPath* p) const;
    bool Available() const;
    bool Good() const;
    bool PathHead();
    void StrikeOut();
    bool Bounded() const;
    long GetEndPoints(GeoPoint2D& start, GeoPoint2D& end) const;
    void include(GeoRectangle& r) const;
    long UpdateExtents(double tolerance);
    // Sets the closed flag when the ends meet within the tolerance (never clears it).
    void WrapUp(double tolerance);
    // Reverses every curve and their order; on a failure the path is left as it was.
    long reverse();
    // +1 anticlockwise, -1 clockwise, 0 for no enclosed area.
    long Orientation(int& sign) const;
    long TestForDuplicate(CBooleanPath* other, double tolerance, bool& duplicate);

    // Moves other's curves to the end of this path and takes its end junction and next link.
    long Append(CBooleanPath* other);
    // Absorbs other into this chain (14 when other is this path: the chain closed).
    long Extend(CBooleanPath* other);
    // The same piece travelled the other way, starting at this path's end junction.
    long CreateTwin(double tolerance);
    // Gathers the loop that closed at this path into one path and adds it to list.
    long AddClosedPath(CPathList& list, CBooleanPath*& p);
    // Cuts at the largest recorded crossing; the tail (if any) goes to newPath, owned by the
    // caller. 14 when nothing is left to cut.
    long Split(double tolerance, CBooleanPath*& newPath);
    // Records the crossings of this path's curves with other's (with each other when other is
    // this path).
    long GetIntersections(CBooleanPath* other, double tolerance);
    // Hands every curve to the storage, restricted to its domain first with trim.
    long AddCurvesToPath(bool trim, CStorage* storage);

    // Adds the ray's crossings with the path to crossings; touches counts hits at the ray's
    // origin (countOrigin) or gives the side of the path there (+1 / -1). 14: doubtful ray.
    long Intercept(CRay* ray, bool countOrigin, int& crossings, int& touches);
    // Whether the ray's origin lies inside this closed path with a crossing nearer than
    // nearest, which then becomes that crossing's ray parameter.
    long Locate(CRay* ray, double& nearest, bool& found);
    long Classify(CPathList& other);
    // With bands of other's curves, the rays run along the axes and meet only their band.
    long Classify(CPathList& other, const CCurveBands* bands);
    // Takes the status of a classified neighbouring piece, flipped by the parity of other's
    // crossings with a segment from this piece to it. 14 when no neighbour is classified
    // inside or outside, or the segment's count is doubtful: a ray must decide then.
    long ClassifyFromNeighbour(CPathList& other, const CCurveGrid& grid);
    long Orient(CPathList& own);

    // The pieces before and after this one on the outline the last split cut it from (not
    // owned; null at an outline's uncut ends).
    CBooleanPath* PieceBefore() const { return m_pieceBefore; }
    CBooleanPath* PieceAfter() const { return m_pieceAfter; }
    // Forgets both neighbouring pieces, and they forget this one.
    void ClearPieceLinks();
    // piece (cut off this one's end) comes after this one, before the piece that came after;
    // with loop, piece is the last of a loop and comes before this one as well.
    void InsertPieceAfter(CBooleanPath* piece, bool loop);

private:
    // Mutual: the former twins of both paths lose theirs. Null only clears.
    void SetTwin(CBooleanPath* twin);
    // Moves the curves from index from on to the end of target; all or none.
    long moveCurvesTo(CBooleanPath& target, int from);
    long cutAt(int n, int kind, std::unique_ptr<CBooleanCurve> cutPiece, double tolerance, CBooleanPath*& newPath);
    // Which joint of a path the two curves of a pair may share.
    enum class Joint { None, EndToStart, StartToEnd };
    static bool isJoint(Joint joint, const GeoCurve& a, double tA, const GeoCurve& b, double tB);
    long recordCrossings(CBooleanCurve& a, CBooleanCurve& b, Joint joint, double tolerance);
    long recordSegmentCrossings(CBooleanCurve& a, CBooleanCurve& b, Joint joint, double tolerance);
    static void agreeOnCrossing(const GeoCurve& curveA, double& tA, const GeoCurve& curveB, double& tB,
                                double tolerance);

    CBooleanPath* m_previous = nullptr; // not owned
    CBooleanPath* m_next = nullptr;     // not owned
    GeoObjectArray m_curves;            // CBooleanCurve, in the order of travel
    int m_status = eFree;
    GeoRectangle m_extent;
    CBooleanPath* m_twin = nullptr;     // not owned
    CJunction* m_endJunction = nullptr;   // not owned
    CJunction* m_startJunction = nullptr; // not owned
    CBooleanPath* m_pieceBefore = nullptr; // not owned
    CBooleanPath* m_pieceAfter = nullptr;  // not owned
    bool m_fillable = false;
    bool m_closed = false;
    long m_id = 0;
};

// A point of the junction graph with the paths that start there (owned).
class VYNGEO_EXPORT CJunction : public GeoObject {
public:
    CJunction();
    explicit CJunction(const GeoPoint2D& point);
    CJunction(const CJunction&) = delete;
    CJunction& operator=(const CJunction&) = delete;
    ~CJunction() override;

    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const GeoPoint2D& Point() const { return m_point; }
    int size() const { return m_paths.size(); }
    // Null outside 0..size-1.
    CBooleanPath* Path(int i) const;

    // Takes the path over; on success it starts here.
    long add(CBooleanPath* path);
    // Removes and answers the last path, owned by the caller; null when none is left.
    CBooleanPath* pop();
    // Takes the path out (not deleted) and unlinks it; AssertionError when not held here.
    void remove(CBooleanPath* path);
    // The next path of the walk arriving by p (null at the start): the leftmost turn. True
    // when the walk closed a loop, p then being the path before q on it.
    bool Forward(CBooleanPath*& p, CBooleanPath*& q);
    // Leaves a dead end: deletes its paths and p, and answers p's former start junction
    // (null for a null p); p becomes its previous path.
    CJunction* BackTrack(CBooleanPath*& p);
    // Absorbs the straightest continuation of path (arriving here); 14 when none is left or
    // the chain closed.
    long Extend(CBooleanPath* path);
    // Hands each chain that starts here to list once (never its twin as well).
    long YieldPaths(CPathList& list);

private:
    int m_index = 0;
    CPathList m_paths;
    GeoPoint2D m_point;
};

} // namespace VynSystem
