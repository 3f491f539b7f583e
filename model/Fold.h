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

    // Side 1 or 2, position 1 or 2; anything else is refused.
    CDbPointVYN* PLI_getVector(short side, short position) const;
    void PLI_setVector(short side, short position, CDbPointVYN* point);
    bool PLI_isInThisFold(const CDbPointVYN* point) const;
    void PLI_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    // Refreshes the copies of the four corners, unselected.
    void PLI_adjustCopyVectors();
    CDbPointVYN* PLI_getCopyVector(short side, short position) const;
    // A mirror in x moves only the fold's points, so its copies follow them.
    void symmetryX() { PLI_adjustCopyVectors(); }

    // How far a side's punches lie from the outline, along the pleat; 0 for another side.
    double PLI_getPunchesDist(short side) const;
    void PLI_setPunchDist(short side, double distance);

    Capuchin& getCapuchin() { return m_capuchin; }
    bool PLI_getSelection() const { return m_selected; }
    void PLI_setSelection(bool selected) { m_selected = selected; }

    // The next fold of the outline, null after the last; not owned.
    Fold* PLI_getNextFold() const { return m_nextFold; }
    void PLI_setNextFold(Fold* next) { m_nextFold = next; }

private:
    static constexpr int kCorners = 4;
    static int cornerIndex(short side, short position);

    Fold* m_nextFold = nullptr;
    std::array<CDbPointVYN*, kCorners> m_points{};
    std::array<CDbPointVYN*, kCorners> m_copies{};
    Capuchin m_capuchin;
    bool m_selected = false;
    double m_punchDistance1 = 0.0;
    double m_punchDistance2 = 0.0;
};

} // namespace VynSystem
