// A point of a piece with where it sits: the piece, the outline and the curve
// holding it. Nothing in the record is owned; lists of them are copied by value.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class CurveObject;
class GabaritObject;

struct VYNCONJOIN_EXPORT CMoleculeVector {
    CDbPointVYN* point = nullptr;
    CDbGroupObject* group = nullptr;
    GabaritObject* outline = nullptr; // null for piece points and points of internal lines
    CurveObject* curve = nullptr;     // null for contour and piece points
};

} // namespace VynSystem
