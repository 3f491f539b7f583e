// The copy of a piece shared by the pattern and marker sides: what the piece
// holds, each copied with the mode, then the links the mode asks for.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/LineObject.h"
#include "model/Mirror.h"
#include "model/Plan.h"
#include "model/PieceInfo.h"
#include "model/TextVYN.h"
#include "model/ViewManager.h"

namespace VynSystem {

namespace {

using IdPairs = std::set<std::pair<CDbID, CDbID>>;

// Line types of the lines along a dart's legs: ON (10) and, for a dart in the seam, OFF (11).
constexpr short kLineTypeDartOn = 10;
constexpr short kLineTypeDartOff = 11;
constexpr short kLineTypePlain = 0;

VynSystem::DbCopy subObjectMode(CDbGroupObject::DbCopy mode)
{
    // A clone keeps the source's ids for everything it holds.
    return mode == CDbGroupObject::eCopyNewIds ? kNewId : kKeepId;
}

void recordPair(IdPairs* pairs, const CDbPointVYN* source, const CDbPointVYN* copy)
{
    if (pairs && source && copy && source->getAutomaticGradingInfoRefState())
        pairs->emplace(source->Num_ID(), copy->Num_ID());
}

} // namespace

void CDbGroupObject::copyGroup(const CDbGroupObject* source, bool withControls, DbCopy mode)
{
    VYN_REQUIRE(source != nullptr);
    const VynSystem::DbCopy subMode = subObjectMode(mode);
    // The mirror update of a copy with new ids belongs to the mirror code: refused
    // before anything is built.
    if (mode == eCopyNewIds && source->isMirror())
        VYN_THROW(UnsupportedFeature, QStringLiteral("Copying a mirrored piece with new ids is not available yet"));
    if (mode == eCopyAsClone)
        Set_Num_ID(CDbID());

    m_pieceInfo = std::make_unique<CDbPieceInfo>();
    initializeGroup(source->status());

    m_selected = source->m_selected;
    m_templateFlag = source->m_templateFlag;
    m_display = source->m_display;
    m_gradingMode = source->m_gradingMode;
    m_viewManager = std::make_unique<CDbViewManager>(*source->m_viewManager);
    m_color = source->m_color;
    m_lock = source->m_lock;
    m_boundRect = source->m_boundRect;
    m_boundRectInGrading = source->m_boundRectInGrading;
    m_boundRectInGradingToRecalculate = source->m_boundRectInGradingToRecalculate;
    m_cachedRectFlags = -1;
    m_scaleInfo = source->m_scaleInfo;

    if (source->m_mirror)
        m_mirror = std::make_unique<Mirror>(source->m_mirror.get(), subMode, this);

    IdPairs pairs;
    IdPairs* collected = mode == eCopyNewIds ? &pairs : nullptr;
    copyTexts(source, mode);
    if (collected) {
        for (int i = 0; i < m_texts.size() && i < source->m_texts.size(); ++i)
            recordPair(collected, source->m_texts.at(i)->center(), m_texts.at(i)->center());
    }
    for (const CDbPointVYN* point = source->m_firstVector; point; point = point->next()) {
        CDbPointVYN* copy = CDbPointVYN::create(point, subMode);
        groupAddVector(copy);
        recordPair(collected, point, copy);
    }
    for (GabaritObject* outline = source->m_firstGabarit; outline; outline = outline->nextGabarit()) {
        std::unique_ptr<GabaritObject> copy(GabaritObject::create(outline, source, this, withControls, subMode));
        addAGabarit(copy.get());
        copy.release();
    }
    for (const LineObject* line = source->m_firstLine; line; line = line->next())
        new LineObject(line, source, this, subMode); // appends itself to this piece
    copyPieceInformation(source, mode, collected);
    for (const CDbInternalDart* dart = source->m_firstInternalDart; dart; dart = dart->grHaveDartNext()) {
        auto copy = std::make_unique<CDbInternalDart>(dart, source, this, subMode);
        grAddDart(copy.get());
        copy.release();
    }
    for (CDbImage* image : source->m_images)
        new CDbImage(image, source, this, subMode); // appends itself to this piece

    if (mode == eCopySameIds) {
        m_clones = source->m_clones;
        m_masterId = source->m_masterId;
        m_plan = source->m_plan;
    } else if (mode == eCopyAsClone) {
        m_masterId = source->Num_ID();
        if (CDbGroupObject* master = findGroupeByID(source->m_plan, source->Num_ID()))
            master->addClone(Num_ID(), false);
    }
    if (mode != eCopyNewIds) {
        m_transfer = source->m_transfer;
        m_gradingScaleX = source->m_gradingScaleX;
        m_gradingScaleY = source->m_gradingScaleY;
    }
    if (const CDbGroupObject* sourceTemplate = source->getTemplate()) {
        const DbCopy templateMode = mode == eCopyAsClone ? eCopyNewIds : mode;
        std::unique_ptr<CDbGroupObject> copy(create(sourceTemplate, false, templateMode));
        setTemplate(copy.get());
        copy.release();
    }
    copyMirrorAxis(source);
    resetDartLineTypes();
    if (mode == eCopyNewIds)
        treatAutomaticGradation(pairs);
}

void CDbGroupObject::copyTexts(const CDbGroupObject* source, DbCopy mode)
{
    while (!m_texts.isEmpty())
        delete m_texts.takeLast();
    for (const TextVYN* text : source->m_texts) {
        auto copy = std::make_unique<TextVYN>(*text);
        // Modes other than 0 keep the ids of what the piece holds.
        if (mode != eCopyNewIds)
            copy->center()->Set_Num_ID(text->center()->Num_ID());
        m_texts.append(copy.release());
    }
}

void CDbGroupObject::copyPieceInformation(const CDbGroupObject* source, DbCopy mode, IdPairs* pairs)
{
    if (!source->m_pieceInfo)
        return;
    static_cast<PieceInfo&>(*m_pieceInfo) = *source->m_pieceInfo;
    if (!isPiece())
        return;
    m_pieceInfo->grainLineInfo() = source->m_pieceInfo->grainLineInfo();
    const CDbPointVYN* sourceCenter = source->m_pieceInfo->grainLineCenter();
    CDbPointVYN* center = CDbPointVYN::create(sourceCenter, subObjectMode(mode));
    m_pieceInfo->setGrainLineCenter(center);
    recordPair(pairs, sourceCenter, center);
}

void CDbGroupObject::copyMirrorAxis(const CDbGroupObject* source)
{
    if (!source->m_mirror || !m_mirror)
        return;
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    source->m_mirror->symmetryAxis(&a, &b);
    // The copy keeps the source's ids here (a mode-0 copy of a mirror is refused).
    CDbPointVYN* copyA = a ? source->vectorEquivalent(this, a, false) : nullptr;
    CDbPointVYN* copyB = b ? source->vectorEquivalent(this, b, false) : nullptr;
    m_mirror->setSymmetryAxis(copyA, copyB);
}

void CDbGroupObject::resetDartLineTypes()
{
    const GabaritObject* first = getGabarits();
    const bool cloneInSeams = isClone() && first && first->getSewingStatus() == SewingInternal;
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        const short type = line->getLinkType();
        const bool dartType = type == kLineTypeDartOn || (cloneInSeams && type == kLineTypeDartOff);
        if (dartType && !pICIsLine(line))
            line->setType(kLineTypePlain);
    }
}

} // namespace VynSystem
