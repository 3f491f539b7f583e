// Desizing with unchanged geometry: the stored shape moves to the desizing size
// while every size keeps its positions, and the nest then takes that size as its
// medium. Static members only.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class GradationData;
struct NumberBreakIndex;

class VYNCONJOIN_EXPORT CalculatorDesizingUnchangedGeometry {
public:
    CalculatorDesizingUnchangedGeometry() = delete;

    // Moves the point to its position in the size of `size`; an irregular point's
    // offsets 1..count are rebased so that its sizes stay put. The point's desizing
    // vector is left as it was.
    static void transferDesizing(CDbPointVYN* point, const NumberBreakIndex& size, short count);
    // Size k becomes the medium: the breaks between the former medium and k shift
    // one place towards the former medium, and the desizing index is cleared.
    static void adjustNidGradation(short k, GradationData* nest);
    // Every irregular point of the piece gets medium index k.
    static void adjustMediumGradationIrregular(CDbGroupObject* group, short k);
};

} // namespace VynSystem
