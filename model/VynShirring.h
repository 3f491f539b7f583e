// A shirring of an outline: two stretches of the same ring, segment A and segment
// B, each from a fixed point ("fixe") to a moved point ("move"), with the length
// the gathering adds and the smoothing code the shirring engine applies. The
// points belong to the outline; walks along a segment check that its ends lie on
// one ring before they start.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/PointInterneUser.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <array>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class GabaritObject;

class VYNCONJOIN_EXPORT VynShirring : public CDbObjetVYN, public t_Point_Interne_User {
public:
    // Segments 1 (A) and 2 (B); points 1 (fixe) and 2 (move).
    static constexpr short kSegmentA = 1;
    static constexpr short kSegmentB = 2;
    static constexpr short kFixe = 1;
    static constexpr short kMove = 2;

    bool refersToInternalPoint(const CDbPointVYN* point) const override;
    void replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) override;

    VynShirring();
    static VynShirring* newShirring();
    // Finds its points in `outline` and appends itself to the outline's shirrings.
    VynShirring(VynShirring* source, GabaritObject* sourceOutline, GabaritObject* outline, DbCopy mode);
    VynShirring(const VynShirring&) = delete;
    VynShirring& operator=(const VynShirring&) = delete;
    // Never throws: destroyShirring refuses a shirring still chained.
    ~VynShirring() override;

    // Its points are the outline's.
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }
    static void destroyShirring(VynShirring* shirring);
    // Unlinks and destroys, in every outline of the piece, each shirring whose four
    // ends are not all selected.
    static void removeAndDestroyPartiallySelectedShirring(CDbGroupObject* piece);

    // Other numbers read null or 0 and write nothing.
    CDbPointVYN* getVector(short segment, short point) const;
    void setVecotr(short segment, short point, CDbPointVYN* value);
    double getLongAddition(short segment) const;
    void setLongAddition(short segment, double value);
    qint16 getSmoothingAlgorithm(short segment) const;
    void setSmoothingAlgorithm(short segment, qint16 value);
    static short getOtherSegment(short segment) { return segment == kSegmentA ? kSegmentB : kSegmentA; }
    static short getOtherFlag(short point) { return point == kFixe ? kMove : kFixe; }
    // Segment B's ends are one point.
    bool isPivot() const;

    // True when walking forward from the named point meets the segment's other end
    // before the same-named point of the other segment (or when both ends are one).
    bool getDirectionContour(short segment, short point) const;
    // The straight distances summed from fixe to move along the ring.
    double SHR_beAlongTheSegmentContour(short segment) const;
    // The length on the ungathered stretch that stands for `length` on the gathered one.
    double SHR_longHaveProportionShirring(short segment, double length) const;

    // One of the four ends: the segment and point numbers, else 0 and 0.
    bool SHR_thisIsInShirring(const CDbPointVYN* point, short* segment, short* which) const;
    // Strictly between a segment's fixe and move, segment A first.
    bool SHR_thisIsInInterShirring(const CDbPointVYN* point, short* segment) const;
    // The segment ab crosses the fixe-fixe or move-move line or a contour edge of a segment.
    bool SHR_interSegmentIsShirring(const CDbPointVYN* a, const CDbPointVYN* b) const;
    // The first of the four ends that is `oldPoint` becomes `newPoint`.
    void SHR_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);

    // All four ends selected.
    bool getSelection() const;
    bool getSelectionSegment(const GabaritObject* outline, short segment) const;
    void setSelection(const GabaritObject* outline, bool selected);

    // The next shirring of the outline, null after the last; not owned.
    VynShirring* SHR_havingShirringNext() const { return m_nextShirring; }
    void SHR_setShirringNext(VynShirring* next) { m_nextShirring = next; }

private:
    struct Segment {
        CDbPointVYN* fixe = nullptr;
        CDbPointVYN* move = nullptr;
        double addedLength = 0.0;
        qint16 algorithm = 0;
    };
    static bool validSegment(short segment) { return segment == kSegmentA || segment == kSegmentB; }
    void initializeShirring();
    // Walks the segment from fixe up to and including move; AssertionError, before
    // the first visit, when move is not met within one turn of the ring.
    template <class Visit>
    void walkSegment(short segment, Visit visit) const;

    std::array<Segment, 2> m_segments{};
    VynShirring* m_nextShirring = nullptr;
};

} // namespace VynSystem
