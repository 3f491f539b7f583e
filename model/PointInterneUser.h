// What seams, darts, shirrings and folds answer about the internal points of
// their outline: whether they refer to one, and the swap of one for a contour
// point when an internal point joins the contour.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbPointVYN;

class VYNCONJOIN_EXPORT t_Point_Interne_User {
public:
    virtual ~t_Point_Interne_User() = default;
    virtual bool refersToInternalPoint(const CDbPointVYN* point) const = 0;
    virtual bool refersToInternalSewingPoint(const CDbPointVYN*) const { return false; }
    virtual void replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) = 0;
    virtual void replaceInternalSewingPointByContourPoint(const CDbPointVYN*, CDbPointVYN*) {}
};

} // namespace VynSystem
