// The keeper of a piece's outline chain: the piece owns one, bound to it, and
// forwards every operation on its outlines to it. It reads and writes the
// piece's first outline, its outline cursor and each outline's next link.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class CDbID;
class CDbPointVYN;
class GabaritObject;
class GeoPoint2D;

class VYNCONJOIN_EXPORT CDbGroupGabaritManip {
public:
    explicit CDbGroupGabaritManip(CDbGroupObject* piece);
    CDbGroupGabaritManip(const CDbGroupGabaritManip&) = default;
    CDbGroupGabaritManip& operator=(const CDbGroupGabaritManip&) = default;

    GabaritObject* getGabarits() const;
    GabaritObject* gabaritPiece() const { return getGabarits(); }
    GabaritObject* getFirstGabarit() const;
    GabaritObject* getNextGabarit() const;
    GabaritObject* getLastGabarit() const;
    short getGabaritsNumber() const;
    GabaritObject* getGabaritByIndex(short index) const;
    short getGabaritIndex(const GabaritObject* outline) const;
    GabaritObject* getUniqueGabarit() const;
    bool isGroupHasUniqueGabarit(GabaritObject** outline) const;
    short groupSelectedGabaritQty() const;
    bool isVectorContour(const CDbPointVYN* point, GabaritObject** outline) const;
    bool findPointInWhichGabarit(GeoPoint2D* position, GabaritObject** outline) const;
    bool getGabaritFromID(const CDbID& id, GabaritObject** outline) const;

    void addAGabarit(GabaritObject* outline);
    void removeAGabarit(GabaritObject* outline);

    // The first argument does not narrow the search: every outline is tried.
    bool isInPolygon(GabaritObject* outline, GeoPoint2D* position, bool* onContour, double tolerance) const;
    bool pointIsInClipOrShirringOfTheMasterAndNotClone(CDbPointVYN* a, CDbPointVYN* b, GabaritObject* cloneOutline,
                                                       CDbPointVYN* cloneA, CDbPointVYN* cloneB) const;
    bool possibilityFusionVectors(CDbPointVYN* p1, CDbPointVYN* p2, double tolerance, GabaritObject* outline1,
                                  GabaritObject* outline2, CDbPointVYN** survivor) const;
    bool transformGabaritsInLine(bool flag);

private:
    CDbGroupObject* m_piece;
};

} // namespace VynSystem
