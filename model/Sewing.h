// A seam allowance of an outline: its data (the internal segment it owns, the two border
// vectors on the contour, the widths and flags), its construction through the exchangeable
// class-wide creator, and the two seam classes of the sides (marker: SewingStandard,
// pattern: CDbSewingPatt). The seam geometry and persistence come with the seam code.
#pragma once

#include "model/CDbID.h"
#include "model/CDbObjetVYN.h"
#include "model/PointInterneUser.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <memory>

namespace VynSystem {

class CDbPointVYN;
class CurveObject;
class GabaritObject;
class GeoPoint2D;
class LineObject;

// The side (end) of a seam; loops over both sides run from Side1 while <= Side2.
enum eCoteSewing : qint32 { SideNone = 0, Side1 = 1, Side2 = 2, SideEnd = 3 };

// Which points of a seam are meant.
enum ePositionSewing : qint32 {
    PositionInternal = 1,      // the ends of the internal segment
    PositionBorder = 2,        // the border vectors, shared with the neighbouring seams
    PositionCurve = 3,         // the control points of the internal curve (no side)
    PositionInternalSewing = 4 // the ends of the internal sewing line of a multiple seam
};

// The seam state of an outline; all seams of one outline carry the same state.
enum eSewingStatus : qint32 { SewingExternal = 1, SewingInternal = 2, SewingNone = 3 };

class Sewing;

// Makes seams of one class; stateless. The caller owns every seam returned.
class VYNCONJOIN_EXPORT CreatorSewing {
public:
    virtual ~CreatorSewing();

    // A copy of `model` (a seam of `source`) for `target`, with the given border vectors.
    virtual Sewing* createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model,
                                 CDbPointVYN* side1, CDbPointVYN* side2, DbCopy mode) const = 0;
    // The same, the border vectors mapped from the model's into `target`.
    virtual Sewing* createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model,
                                 DbCopy mode) const = 0;
    // A seam from a to b on the contour.
    virtual Sewing* createSewing(CDbPointVYN* side1, CDbPointVYN* side2) const = 0;
    virtual Sewing* createSewing() const = 0;
};

class VYNCONJOIN_EXPORT Sewing : public CDbObjetVYN, public t_Point_Interne_User {
public:
    // The internal ends of the seam (and of its internal sewing line) are its internal points.
    bool refersToInternalPoint(const CDbPointVYN* point) const override;
    bool refersToInternalSewingPoint(const CDbPointVYN* point) const override;
    void replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) override;
    void replaceInternalSewingPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) override;

    // A new id and the defaults; public for the test pieces that build a seam by hand.
    Sewing();
    Sewing& operator=(const Sewing&) = delete;
    // Destroys the internal segment and the internal sewing line with their curves; the
    // lines' ends are the outline's points and survive.
    ~Sewing() override;

    // --- Creation through the creator in use --------------------------------------------
    static void setCreator(CreatorSewing* creator);
    // AssertionError when none is set.
    static CreatorSewing* getCreator();
    static Sewing* createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model,
                                CDbPointVYN* side1, CDbPointVYN* side2, DbCopy mode);
    static Sewing* createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode);
    static Sewing* createSewing(CDbPointVYN* side1, CDbPointVYN* side2);
    static Sewing* createSewing();

    // The internal segment and the internal sewing line (with their sub-objects).
    QListEx<CDbObjetVYN*> subObjects() const override;
    void testInvariant() const {}

    // --- Lines ----------------------------------------------------------------------------
    LineObject* getInternalSegment() const { return m_internalSegment.get(); }
    // The seam takes the segment over (and its curve); the one held before is destroyed.
    void setInternalSegment(LineObject* segment);
    // Swaps the ends of the internal segment when it runs against the contour.
    void repairInternalSegmentInverse(GabaritObject* outline);
    // The second line of a multiple seam, or null.
    LineObject* getInternalSewing() const { return m_internalSewing.get(); }
    // The internal segment's curve, null when the segment is straight or missing.
    CurveObject* getInternalCurve() const;
    bool isInternalCurve() const { return getInternalCurve() != nullptr; }

    // --- Points ---------------------------------------------------------------------------
    // PositionCurve chains the curve's control points through their forward links and
    // returns the first: the caller walks the chain and clears each link as it passes.
    CDbPointVYN* getVector(ePositionSewing position, eCoteSewing side) const;
    CDbPointVYN* getSewingVector(eCoteSewing side, ePositionSewing position) const
    {
        return getVector(position, side);
    }

    // --- Values and flags ------------------------------------------------------------------
    // Side1 selects the first value or flag, every other side the second.
    double getValueOfSewing(eCoteSewing side) const { return side == Side1 ? m_value1 : m_value2; }
    void setValueOfSewing(eCoteSewing side, double value) { (side == Side1 ? m_value1 : m_value2) = value; }
    bool getIsNotchForValue(eCoteSewing side) const { return side == Side1 ? m_notchForValue1 : m_notchForValue2; }
    void setIsNotchForValue(eCoteSewing side, bool on) { (side == Side1 ? m_notchForValue1 : m_notchForValue2) = on; }
    bool getIsFollowNotch() const { return m_followNotch; }
    void setIsFollowNotch(bool on) { m_followNotch = on; }
    bool getIsLockContour() const { return m_lockContour; }
    void setIsLockContour(bool on) { m_lockContour = on; }
    bool getIsMulriple() const { return m_multiple; }
    void setIsMulriple(bool on) { m_multiple = on; }
    short getLibraryIndex() const { return m_libraryIndex; }
    void setLibraryIndex(short index) { m_libraryIndex = index; }
    eSewingStatus getStatus() const { return m_status; }
    void setStatus(eSewingStatus status) { m_status = status; }
    bool getSelection() const { return m_selection; }
    void setSelection(bool selected) { m_selection = selected; }
    // The widths differ (a multiple seam stacks its two widths and is never variable).
    bool getIsVariable() const;
    // A seam with no border vector at all cannot be built; one missing side is fine.
    bool isSewingImpossible() const { return !m_borderVector1 && !m_borderVector2; }
    static eCoteSewing getOtherCote(eCoteSewing side) { return side == Side1 ? Side2 : Side1; }
    // The first seam of `outline` whose internal segment runs between the points carrying
    // the ids of `seam`'s internal ends, in the same direction; null when there is none.
    static Sewing* getSewingByEquivalentVectorInternalID(const GabaritObject& outline, const Sewing& seam);
    // The first seam of `outline` whose internal vector on the other side is this seam's
    // internal vector on `side`; null when there is none.
    Sewing* getAdjacentSewingByInternalVector(const GabaritObject* outline, eCoteSewing side) const;
    // The first curve of `outline` running between the border vectors, either way; or null.
    CurveObject* getContourCurve(const GabaritObject* outline) const;

    // --- Ids shared with a clone: the clone model provides them ------------------------------
    void copyID(Sewing* other);
    void cloneSewingsCopyPointsIDFrontiere(Sewing* other, const GabaritObject* otherOutline,
                                           GabaritObject* ownOutline);
    void cloneSewingsCopyContourID(Sewing* other, const GabaritObject* otherOutline, GabaritObject* ownOutline);

    // The next seam of the outline; kept by the outline, not owned.
    Sewing* getNextSewing() const { return m_nextSewing; }
    void setNextSewing(Sewing* next) { m_nextSewing = next; }

protected:
    // A new id; border vectors a and b, and a new straight internal segment from a to b.
    Sewing(CDbPointVYN* side1, CDbPointVYN* side2);
    // A copy of `model` (a seam of `source`) for `target`: border vectors mapped by
    // contour position for kNewId, by id otherwise.
    Sewing(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode);
    Sewing(const GabaritObject* source, GabaritObject* target, Sewing* model, CDbPointVYN* side1,
           CDbPointVYN* side2, DbCopy mode);
    // Same id, same fields, own copies of the lines (their ends shared); not in any list.
    Sewing(const Sewing& other);

    void setBorderVectors(CDbPointVYN* side1, CDbPointVYN* side2)
    {
        m_borderVector1 = side1;
        m_borderVector2 = side2;
    }

    // Only for construction: the fields of a seam that holds no line yet.
    virtual void initializeSewing();
    virtual void initializeCopy(const GabaritObject* source, GabaritObject* target, const Sewing* model,
                                CDbPointVYN* side1, CDbPointVYN* side2, DbCopy mode);

public:
    // --- Transforms of the seam's own geometry ----------------------------------------------
    // The outline moves its contour points itself: a seam moves only the control points of
    // its internal curve, and does nothing while its internal segment is straight.
    virtual void Translation(const GeoPoint2D* offset);
    // a and b are the sine and cosine of the angle.
    virtual void Rotation(double a, double b, const GeoPoint2D& centre);
    virtual void symmetryX();
    // A uniform scale scales both widths; a non-uniform one leaves them.
    virtual void Scale(double sx, double sy);
    // After a mirror the contour runs the other way: the sides swap and the segment turns.
    virtual void reverseAfterSymmetry();

private:
    // Detaches a line's ends and curve (the curve is destroyed) before destroying it.
    struct LineDisposer {
        void operator()(LineObject* line) const;
    };
    using OwnedLine = std::unique_ptr<LineObject, LineDisposer>;

    static OwnedLine copyLine(const LineObject& line, const GabaritObject* source, const GabaritObject* target,
                              DbCopy mode);
    CDbPointVYN* requireSide(CDbPointVYN* first, CDbPointVYN* second, eCoteSewing side) const;
    CDbPointVYN* chainControlPoints() const;

    static CreatorSewing* s_createur;

    OwnedLine m_internalSegment;
    CDbPointVYN* m_borderVector1 = nullptr;
    CDbPointVYN* m_borderVector2 = nullptr;
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    bool m_selection = false;
    bool m_followNotch = false;
    bool m_lockContour = false;
    bool m_notchForValue1 = false;
    bool m_notchForValue2 = false;
    eSewingStatus m_status = SewingExternal;
    Sewing* m_nextSewing = nullptr;
    OwnedLine m_internalSewing;
    bool m_multiple = false;
    qint16 m_libraryIndex = -1;
};

// Creates seams of class T with T's constructor of the same arguments.
template <class T>
class CDbCreateSewingSpecific final : public CreatorSewing {
public:
    Sewing* createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model, CDbPointVYN* side1,
                         CDbPointVYN* side2, DbCopy mode) const override
    {
        return new T(source, target, model, side1, side2, mode);
    }
    Sewing* createSewing(const GabaritObject* source, GabaritObject* target, Sewing* model,
                         DbCopy mode) const override
    {
        return new T(source, target, model, mode);
    }
    Sewing* createSewing(CDbPointVYN* side1, CDbPointVYN* side2) const override { return new T(side1, side2); }
    Sewing* createSewing() const override { return new T(); }
};

// The seam of the marker side: a Sewing and nothing more.
class VYNCONJOIN_EXPORT SewingStandard : public Sewing {
public:
    ~SewingStandard() override;

protected:
    friend class CDbCreateSewingSpecific<SewingStandard>;
    SewingStandard() = default;
    SewingStandard(CDbPointVYN* side1, CDbPointVYN* side2);
    SewingStandard(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode);
    SewingStandard(const GabaritObject* source, GabaritObject* target, Sewing* model, CDbPointVYN* side1,
                   CDbPointVYN* side2, DbCopy mode);
};

// The seam of the pattern side: it also remembers its two points on the cut line while
// that line is held apart in the outline's external contours.
class VYNCONJOIN_EXPORT CDbSewingPatt : public Sewing {
public:
    CDbSewingPatt(const CDbSewingPatt& other);
    ~CDbSewingPatt() override;

    // The pattern-side form of a seam, null for a seam of another side.
    // The pattern-side form of a seam; AssertionError for a null seam or one of another side.
    static CDbSewingPatt* castSewingPatt(Sewing* sewing);

    // Side1 or Side2; any other side: AssertionError.
    CDbPointVYN* getExternalVector(eCoteSewing side) const;
    void setExternalVector(eCoteSewing side, CDbPointVYN* point);
    void vectorsExternalToNULL(eCoteSewing side) { setExternalVector(side, nullptr); }
    void vectorsExternalsToNULL();
    // Between the outline forms: external vectors := border vectors, border vectors :=
    // external vectors, border vectors := the internal segment's ends.
    void vectorsExternalToFrontier();
    void vectorsFrontierToExternal();
    void vectorsFrontierToInternal();

    // The model's external vectors mapped into `target` by contour position (none for a
    // model that is not a pattern seam, or whose point has no counterpart).
    void addMembers(const GabaritObject* source, GabaritObject* target, const Sewing* model);

    // The seam's reversal, then the cut-line points swap sides too.
    void reverseAfterSymmetry() override;

protected:
    // Made by the seam factory; derived seams exist only as test doubles.
    CDbSewingPatt() = default;

private:
    friend class CDbCreateSewingSpecific<CDbSewingPatt>;
    CDbSewingPatt(CDbPointVYN* side1, CDbPointVYN* side2);
    CDbSewingPatt(const GabaritObject* source, GabaritObject* target, Sewing* model, DbCopy mode);
    CDbSewingPatt(const GabaritObject* source, GabaritObject* target, Sewing* model, CDbPointVYN* side1,
                  CDbPointVYN* side2, DbCopy mode);

    CDbPointVYN* m_externalVector1 = nullptr;
    CDbPointVYN* m_externalVector2 = nullptr;
};

// The two creators of the sides; the library installs the pattern one when it loads.
extern VYNCONJOIN_EXPORT CDbCreateSewingSpecific<SewingStandard> creatorSewingStandard;
extern VYNCONJOIN_EXPORT CDbCreateSewingSpecific<CDbSewingPatt> g_Createur_Coutures_Patt;

} // namespace VynSystem
