// A fold (pleat) of an outline: its four corner points on the ring (two sides,
// two positions each), its own copies of them and its capuchin. A data holder:
// fold calculations belong to the fold code.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/Dart.h"
#include "model/VynConjoinGlobal.h"

#include <array>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class GabaritObject;

class VYNCONJOIN_EXPORT Fold : public CDbObjetVYN, public t_Point_Interne_User {
public:
    bool refersToInternalPoint(const CDbPointVYN* point) const override;
    void replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) override;

    Fold();
    // Finds its points in `outline` and appends itself to the outline's folds.
    Fold(Fold* source, GabaritObject* sourceOutline, const CDbGroupObject* sourcePiece, GabaritObject* outline,
         CDbGroupObject* targetPiece, DbCopy mode);
    Fold(const Fold&) = delete;
    Fold& operator=(const Fold&) = delete;
    ~Fold() override;

    QListEx<CDbObjetVYN*> subObjects() const override;
    // Destroys a fold already taken off its outline, with its own points.
    static void PLI_destroyFold(Fold* fold);

    // Point indices of a side: 1 close, 2 other (the side's ends on the ring),
    // 3 to 5 the punches, 6 the capuchin vector, 7 and 8 the capuchin's centre
    // close and centre other (box pleats only).
    static constexpr short kClose = 1;
    static constexpr short kOther = 2;
    static constexpr short kPunchClose = 3;
    static constexpr short kPunchOther = 5;
    static constexpr short kCapuchinVector = 6;
    static constexpr short kCentreClose = 7;
    static constexpr short kCentreOther = 8;

    // Another side or index reads null and is ignored on write.
    CDbPointVYN* PLI_getVector(short side, short index) const;
    void PLI_setVector(short side, short index, CDbPointVYN* point);
    // Indices 1 to 6 of side 1, then of side 2; the outputs may be null.
    bool PLI_isInThisFold(const CDbPointVYN* point, short* side = nullptr, short* index = nullptr) const;
    // The punches 3 to 5 of side 1, then of side 2.
    bool PLI_thisIsPunchFold(const CDbPointVYN* point, short* side, short* index) const;
    // 1 or 2 when the point is the close, other or capuchin vector of that side.
    bool isCapuchinBasicPoint(const CDbPointVYN* point, short* side) const;
    // The close or other vector of a side that is `oldPoint` becomes `newPoint`.
    void PLI_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    // Refreshes the copies of the four corners, unselected.
    void PLI_adjustCopyVectors();
    // Side 1 or 2, position 1 (close) or 2 (other); anything else is refused.
    CDbPointVYN* PLI_getCopyVector(short side, short position) const;

    // True when the ring runs forward from the side's other vector through its
    // capuchin to its close vector.
    bool PLI_getWithoutContour(short side) const;
    // The side lies in the seam when its capuchin vector or a centre vector is
    // an internal point of the outline.
    bool PLI_isInGabCoteCouture(short side, const GabaritObject* outline) const;
    bool PLI_gabIsInCouture(const GabaritObject* outline) const;
    // The notch orientation of a base point of a side's capuchin: a fold calculation.
    void calculateCapuchinCutOrientation(CDbPointVYN* point, short side);
    // Each existing point 1 to 6 of the side takes the mean evolution of its two ends.
    void PLI_ctlStandardizeEvolutions(short side);

    // One capuchin per side; another side is refused.
    Capuchin& getCapuchin(short side);
    const Capuchin& getCapuchin(short side) const;
    bool PLI_getSelection() const { return m_selected; }
    void PLI_setSelection(bool selected) { m_selected = selected; }
    // Set while the folds of an outline are being recomputed.
    bool PLI_getIsCalculated() const { return m_isCalculated; }
    void PLI_setCalculatedAlready(bool calculated) { m_isCalculated = calculated; }

    // The next fold of the outline, null after the last; not owned.
    Fold* PLI_getNextFold() const { return m_nextFold; }
    void PLI_setNextFold(Fold* next) { m_nextFold = next; }

private:
    static constexpr int kSides = 2;
    static constexpr int kCorners = 4;
    static int cornerIndex(short side, short position);
    static bool validPoint(short side, short index);

    Fold* m_nextFold = nullptr;
    // Indexed [side - 1][index]; index 0 is unused.
    std::array<std::array<CDbPointVYN*, kCentreOther + 1>, kSides> m_points{};
    std::array<CDbPointVYN*, kCorners> m_copies{};
    std::array<Capuchin, kSides> m_capuchins;
    bool m_selected = false;
    bool m_isCalculated = false;
};

} // namespace VynSystem
