// Piece-wide grading switches: the grading modes of the piece and of its seams,
// and the change of every point between regular and irregular grading.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"

namespace VynSystem {

namespace {

// A piece in this mode grades its seams with it, whatever the outline says.
constexpr eModeGradation kSeamsFollowPiece = eModeGradation(1);
// What a piece without seams reports for them.
constexpr eModeGradation kNoSeamMode = eModeGradation(3);

} // namespace

void V_Change_Type_Gradation(CDbPointVYN* point, const GradationData* sizes, bool irregular)
{
    VYN_REQUIRE(point != nullptr);
    if (!irregular) {
        point->transformGradationInRegular(sizes);
        return;
    }
    if (point->irregularGradation())
        return;
    CDbPointVYN::setVectorInIrregular(point, sizes);
    // The switch is for good: the record is not a temporary one.
    point->irregularGradation()->setTemporary(false);
    point->regularGradation().cancelRegularGrad();
}

void CDbGroupObject::setGradingMode(eModeGradation mode)
{
    const eModeGradation old = m_gradingMode;
    m_gradingMode = mode;
    if (CDbGroupObject* templ = getTemplate())
        templ->setGradingMode(mode);
    if (mode != old)
        emitChanged();
}

eModeGradation CDbGroupObject::sewingGradingMode() const
{
    if (m_gradingMode == kSeamsFollowPiece)
        return kSeamsFollowPiece;
    const GabaritObject* outline = getGabarits();
    if (outline && outline->getFirstSewing())
        return outline->sewingGradingMode();
    return kNoSeamMode;
}

void CDbGroupObject::setSewingGradingMode(eModeGradation mode)
{
    const eModeGradation old = sewingGradingMode();
    if (GabaritObject* outline = getGabarits())
        outline->setSewingGradingMode(mode);
    if (CDbGroupObject* templ = getTemplate())
        templ->setSewingGradingMode(mode);
    if (sewingGradingMode() != old)
        emitChanged();
}

void CDbGroupObject::changeTypeGradation(const GradationData* sizes, bool irregular)
{
    for (CDbObjetVYN* object : subObjects(true)) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(object))
            V_Change_Type_Gradation(point, sizes, irregular);
    }
}

} // namespace VynSystem
