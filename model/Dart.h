// The darts: a contour dart of an outline (its characteristic points on the ring,
// its capuchin and its own copies of points 2 to 4) and an internal dart of a
// piece (points of the piece in numbered slots). Both are data holders here: the
// dart calculations belong to the dart code.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/PointInterneUser.h"
#include "model/VynConjoinGlobal.h"

#include <array>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class GabaritObject;
class GeoPoint2D;
class GradationData;

// The folded-away part of a dart or fold, held by the outline it lies on.
class VYNCONJOIN_EXPORT Capuchin {
public:
    explicit Capuchin(GabaritObject* outline = nullptr) : m_outline(outline) {}
    GabaritObject* outline() const { return m_outline; }
    void setOutline(GabaritObject* outline) { m_outline = outline; }

private:
    GabaritObject* m_outline;
};

class VYNCONJOIN_EXPORT DartContour : public CDbObjetVYN, public t_Point_Interne_User {
public:
    // A dart in the seam holds its capuchin vector as an internal point.
    bool refersToInternalPoint(const CDbPointVYN* point) const override;
    void replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) override;

    // Point numbers: 2 pivot, 3 close end, 4 other end, 5 and 6 the pleat points,
    // 7 to 16 the punches, 17 the capuchin vector.
    static constexpr short kPivot = 2;
    static constexpr short kCloseEnd = 3;
    static constexpr short kOtherEnd = 4;
    static constexpr short kPleatClose = 5;
    static constexpr short kPleatOther = 6;
    static constexpr short kFirstPunch = 7;
    static constexpr short kLastPunch = 16;
    static constexpr short kCapuchinVector = 17;

    explicit DartContour(GabaritObject* outline = nullptr);
    // Finds its points in `outline` and appends itself to the outline's darts.
    DartContour(DartContour* source, const CDbGroupObject* sourcePiece, GabaritObject* outline,
                CDbGroupObject* targetPiece, DbCopy mode);
    DartContour(const DartContour&) = delete;
    DartContour& operator=(const DartContour&) = delete;
    ~DartContour() override;

    // Its own point copies; the ring points belong to the outline.
    QListEx<CDbObjetVYN*> subObjects() const override;

    // Destroys a dart already taken off its outline, with its own points.
    static void pICDestroyDartContour(DartContour* dart);

    // Numbers outside 2..17 are refused.
    CDbPointVYN* pICGetVector(short number) const;
    void pICSetVector(short number, CDbPointVYN* point);
    // True with the number for points 2 to 6 and 17; punches do not count.
    bool pICIsInThisDart(const CDbPointVYN* point, short* number) const;
    bool pICIsPunchInTheDart(const CDbPointVYN* point, short* number) const;
    bool pICGetPunche(short number) const;
    void pICReplaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    // The questions the outline asks of a dart's span of contour. The contour
    // direction: walking forward from the capuchin vector (start 2, true when it is
    // not linked on the ring) or the pivot (any other start) meets the close end
    // before the other end. The span runs from the other end to the close end in
    // that direction.
    static constexpr short kDirectionFromCapuchin = 2;
    bool pICGetDirectionContour(short start) const;
    bool pICIsDartWithPleat() const { return m_points[kPleatClose] != nullptr; }
    // The dart lies in the seam when its capuchin vector is an internal point.
    bool pICGabIsInCouture(const GabaritObject* outline) const;
    // Strictly inside the span and not one of the dart's points; false in the seam.
    bool pICIsInterInThisDart(const CDbPointVYN* point) const;
    // A non-curve point strictly inside the span.
    bool pICIsVectorOfCapuchin(const CDbPointVYN* point) const;
    // Both points on the span, ends included; false for a span without inner point.
    bool pICIsSegmentInTheDart(const CDbPointVYN* a, const CDbPointVYN* b) const;
    // The segment crosses one of the dart's legs.
    bool pICIsInterDartSegment(const GeoPoint2D& a, const GeoPoint2D& b) const;
    // The close end, the other end or the capuchin vector.
    bool isABasisPointOfCapuchin(const CDbPointVYN* point) const;
    // The notch orientation of a base point of the capuchin: a dart calculation.
    void calculateCapuchinCutOrientation(CDbPointVYN* point);
    // The outline the dart's capuchin lives in.
    GabaritObject* getGabarit() const { return m_capuchin.outline(); }

    // Refreshes the dart's own copies of points 2, 3 and 4.
    void pICAdjustTheCopyVectors();
    CDbPointVYN* copyVector(short number) const;
    // The pivot, pleat points, punches and capuchin take the mean evolution of the two ends.
    void standardizeEvolutions();

    Capuchin& getCapuchin() { return m_capuchin; }
    const Capuchin& getCapuchin() const { return m_capuchin; }
    bool getSelection() const { return m_selected; }
    void setSelection(bool selected) { m_selected = selected; }

    double pICGetDistPunche() const { return m_punchDistance; }
    void pICSetDistPunche(double value) { m_punchDistance = value; }
    double pICGetLengthGoneA() const { return m_lengthGoneA; }
    void pICSetLengthGoneA(double value) { m_lengthGoneA = value; }
    double pICGetLengthGoneB() const { return m_lengthGoneB; }
    void pICSetLengthGoneB(double value) { m_lengthGoneB = value; }
    double pICGetInternalWidth() const { return m_internalWidth; }
    void pICSetInternalWidth(double value) { m_internalWidth = value; }
    double pICGetLengthPleat() const { return m_pleatLength; }
    void pICSetLengthPleat(double value) { m_pleatLength = value; }
    // Notch flags of positions 2 (centre), 3 (close) and 4 (other); others are refused.
    bool pICGetWithCran(short index) const;
    void pICSetWithCran(short index, bool with);

    // The dart calculations: the dart code provides them.
    void neckFitTypeLinesAndVectors(CDbGroupObject* piece, short lineType);
    void calculateDart(CDbGroupObject* piece, GabaritObject* outline, const GradationData* grading, bool flag);
    void calculateDartOfCouture();
    void calculatesOrientationNotch();
    void pICToExternalState(CDbGroupObject* piece, GabaritObject* outline);

    // The next contour dart of the outline, null after the last; not owned.
    DartContour* pICGabGetDartNext() const { return m_nextDart; }
    void pICGabSetDartNext(DartContour* next) { m_nextDart = next; }

private:
    static constexpr int kSlotCount = kCapuchinVector + 1;
    static constexpr int kCopyCount = 3;

    DartContour* m_nextDart = nullptr;
    std::array<CDbPointVYN*, kSlotCount> m_points{};
    // Own copies of points 2, 3 and 4: the dart's shape before the ring moves.
    std::array<CDbPointVYN*, kCopyCount> m_copies{};
    Capuchin m_capuchin;
    bool m_selected = false;
    double m_punchDistance = 0.0;
    double m_lengthGoneA = 0.0;
    double m_lengthGoneB = 0.0;
    double m_internalWidth = 0.0;
    double m_pleatLength = 0.0;
    std::array<bool, 3> m_notchFlags{};
};

class VYNCONJOIN_EXPORT CDbInternalDart : public CDbObjetVYN {
public:
    // Part 1 holds slots 1 to 5, the legs (parts 2 and 3) slots 6 to 15.
    static constexpr short kParts = 3;
    static constexpr short kSlots = 15;

    CDbInternalDart();
    // Its points become the target piece's points that correspond to the source's.
    CDbInternalDart(const CDbInternalDart* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece,
                    DbCopy mode);
    CDbInternalDart(const CDbInternalDart&) = delete;
    CDbInternalDart& operator=(const CDbInternalDart&) = delete;
    ~CDbInternalDart() override;

    // The dart's points are the piece's: it lists none of its own.
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }
    static void destroyInternalDart(CDbInternalDart** dart);

    // Part 1..3, slot 1..15 as the part allows; anything else is refused.
    CDbPointVYN* dartGetVector(short part, short slot) const;
    void vectorSet(short part, short slot, CDbPointVYN* point);
    bool getWithPunches(short part, short slot) const { return dartGetVector(part, slot) != nullptr; }
    // Pleat length of a leg: leg A for 2, leg B for any other value.
    double getFoldLength(short leg) const { return m_pleatLengths[legIndex(leg)]; }
    void setFoldLength(short leg, double length) { m_pleatLengths[legIndex(leg)] = length; }
    // The leg has a pleat when its pleat close point is present.
    bool foldPinched(short leg) const;
    // The midpoint of the close and other copies, or the close copy when they coincide.
    void getVCenter(CDbPointVYN* out) const;
    // Both pivots, close and other into their copies.
    void adjustVCopy();
    // A punch point at the midpoint of the pivots, added to the piece and stored;
    // an occupied slot is refused.
    static void addPunch(CDbGroupObject* piece, CDbInternalDart* dart, short part, short slot);
    // Takes the slot's punch out of the piece, destroys it and clears the slot.
    static void removePunch(CDbGroupObject* piece, CDbInternalDart* dart, short part, short slot);
    bool isInThisDart(const CDbPointVYN* point, short* part, short* slot) const;
    bool clampIsPunchedIn(const CDbPointVYN* point, short* part, short* slot) const;
    void replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    // Whether the segment a-b crosses a leg, leg A first.
    bool isInterSegmentDart(const GeoPoint2D* a, const GeoPoint2D* b) const;
    // A dart calculation: the dart code provides it.
    double withInterHavingLgSegment(CDbPointVYN* a, CDbPointVYN* b) const;

    bool getSelection() const { return m_selected; }
    void setSelection(bool selected) { m_selected = selected; }

    // The next internal dart of the piece, null after the last; not owned.
    CDbInternalDart* grHaveDartNext() const { return m_nextDart; }
    void grSetDartNext(CDbInternalDart* next) { m_nextDart = next; }

    static constexpr short kClose = 1;
    static constexpr short kOther = 2;
    static constexpr short kPivot = 6;
    static constexpr short kPleatClose = 7;
    static constexpr short kPleatOther = 8;

private:
    static bool validSlot(short part, short slot);
    static int legIndex(short leg) { return leg == 2 ? 0 : 1; }

    // Copies of pivot A, close, other and pivot B: the shape after the last calculation.
    static constexpr int kCopyCount = 4;

    CDbInternalDart* m_nextDart = nullptr;
    std::array<std::array<CDbPointVYN*, kSlots + 1>, kParts + 1> m_points{};
    std::array<CDbPointVYN*, kCopyCount> m_copies{};
    std::array<double, 2> m_pleatLengths{};
    bool m_selected = false;
};

} // namespace VynSystem
