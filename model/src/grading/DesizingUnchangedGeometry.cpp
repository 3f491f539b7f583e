// Desizing with unchanged geometry. After every point is rebased and the nest's
// breaks are shifted here, each point stands in each size where it stood before;
// a regular point keeps that only when its medium delta is zero.
#include "model/DesizingUnchangedGeometry.h"

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/Iterators.h"

#include "core/VynErrors.h"

namespace VynSystem {

namespace {
constexpr short kMediumBreak = 3;
} // namespace

void CalculatorDesizingUnchangedGeometry::transferDesizing(CDbPointVYN* point, const NumberBreakIndex& size,
                                                           short count)
{
    VYN_REQUIRE(point != nullptr);
    IrregularGradationData* record = point->irregularGradation();
    if (record != nullptr) {
        VYN_REQUIRE(count >= 0 && count <= record->size());
        VYN_REQUIRE(size.sizeIndex >= 1 && size.sizeIndex <= record->size());
    }
    const GeoPoint2D before = point->position();
    const float desizingX = point->desizingX();
    const float desizingY = point->desizingY();
    point->transferDesizing(size);
    if (record != nullptr) {
        const GeoPoint2D moved = point->position() - before;
        for (short k = 0; k < count; ++k)
            record->setGradation(t_0_Based(k), record->getGradation(t_0_Based(k)) - moved);
        record->setIndexMedium(t_1_Based(size.sizeIndex));
    }
    point->setDesizing(desizingX, desizingY);
}

void CalculatorDesizingUnchangedGeometry::adjustNidGradation(short k, GradationData* nest)
{
    VYN_REQUIRE(nest != nullptr);
    const short count = nest->gradationNum();
    const short medium = nest->mediumIndex();
    VYN_REQUIRE(k >= 1 && k <= count && medium >= 1 && medium <= count);
    // Already the medium: only the desizing size goes.
    if (k != medium) {
        const GradationData before(*nest);
        const short towardsK = k > medium ? 1 : -1;
        nest->setColor(t_0_Based(t_1_Based(medium)), before.getColor(t_0_Based(t_1_Based(medium + towardsK))));
        const short low = k > medium ? medium : k;
        const short high = k > medium ? k : medium;
        for (short i = low; i <= high; ++i) {
            if (i == k)
                nest->setBreakByIndex(i, kMediumBreak);
            else
                nest->setBreakByIndex(i, before.getBreak(t_0_Based(t_1_Based(static_cast<short>(i + towardsK)))));
        }
        nest->Set_Nid_Index_Medium(k);
    }
    nest->Set_Nid_Index_Desizing(0);
}

void CalculatorDesizingUnchangedGeometry::adjustMediumGradationIrregular(CDbGroupObject* group, short k)
{
    VYN_REQUIRE(group != nullptr);
    const t_1_Based medium(k);
    IteratorGabarit outlines(group);
    GabaritObject* outline = nullptr;
    while (outlines.next(outline)) {
        IteratorVectorGabarit points(outline);
        CDbPointVYN* point = nullptr;
        while (points.next(point)) {
            if (point->irregularGradation() != nullptr)
                point->irregularGradation()->setIndexMedium(medium);
        }
    }
}

} // namespace VynSystem
