// The copy of an outline for another piece: the ring, curves (matched point by
// point in the new ring), internal points, seams, corners, darts, folds and
// shirrings. Copies with new ids find points by index and re-point automatic
// gradings afterwards; other modes find them by id.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/AutoGrade.h"
#include "model/CDbExternalContour.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritManip.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/VynShirring.h"

#include <memory>

namespace VynSystem {

namespace {

GabaritObject::FactoryP5& factoryP5()
{
    static GabaritObject::FactoryP5 factory;
    return factory;
}

const GabaritObject* requireSource(const GabaritObject* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

using IdPairs = std::set<std::pair<CDbID, CDbID>>;

} // namespace

GabaritObject* GabaritObject::create(GabaritObject* source, const CDbGroupObject* sourcePiece,
                                     CDbGroupObject* targetPiece, bool flag, DbCopy mode)
{
    const FactoryP5& factory = factoryP5();
    if (!factory)
        VYN_THROW(FatalError, QStringLiteral("No implementation has been registered yet"));
    return factory(source, sourcePiece, targetPiece, flag, mode);
}

void GabaritObject::registerImplementationP5(FactoryP5 factory)
{
    factoryP5() = std::move(factory);
}

GabaritObject::FactoryP5 GabaritObject::implementationP5()
{
    return factoryP5();
}

bool GabaritObject::endGabaritOfGroup(const CDbGroupObject* group)
{
    return group == nullptr || group->currentGabarit() == nullptr;
}

GabaritObject::GabaritObject(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece,
                             bool flag, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode)
{
    Q_UNUSED(flag);
    initializeGabarit();
    try {
        copyFrom(source, sourcePiece, targetPiece, mode);
    } catch (...) {
        // The destructor of a half-built object does not run, and the side's part does
        // not exist yet: free what the copy made without asking it.
        releaseOwnedChains();
        while (CDbPointVYN* head = m_firstContourVector) {
            GabaritManip::detachVectorFromContour(this, head);
            CDbPointVYN::destroyVectorObject(&head);
        }
        for (CDbPointVYN* point : m_internalVectors)
            CDbPointVYN::destroyVectorObject(&point);
        m_internalVectors.clear();
        purgeExternalContours();
        throw;
    }
}

void GabaritObject::copyFrom(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece,
                             DbCopy mode)
{
    m_boundingRect = source->m_boundingRect;
    IdPairs pairs;
    if (CDbPointVYN* head = source->m_firstContourVector) {
        CDbPointVYN* point = head;
        do {
            CDbPointVYN* copy = CDbPointVYN::create(point, mode);
            gabaritAddContourVector(copy, nullptr);
            if (mode == kNewId && point->getAutomaticGradingInfoRefState())
                pairs.emplace(point->Num_ID(), copy->Num_ID());
            point = point->next();
        } while (point != head);
    }
    for (CurveObject* curve = source->m_firstCurve; curve; curve = curve->next()) {
        CurveObject* copy = CurveObject::create(curve, mode, obtainVectorsCurveEquivalents(curve, source, mode));
        addLastCurve(copy);
        if (mode != kNewId)
            continue;
        const QVector<CDbPointVYN*> sourceControls = curve->controlPoints();
        const QVector<CDbPointVYN*> copyControls = copy->controlPoints();
        for (int i = 0; i < copyControls.size() && i < sourceControls.size(); ++i) {
            if (copyControls.at(i) && copyControls.at(i)->getAutomaticGradingInfoRefState())
                pairs.emplace(sourceControls.at(i)->Num_ID(), copyControls.at(i)->Num_ID());
        }
    }
    for (const CDbPointVYN* point : source->m_internalVectors)
        m_internalVectors.append(CDbPointVYN::create(point, mode));
    for (Sewing* seam = source->m_firstSewing; seam; seam = seam->getNextSewing()) {
        Sewing* copy = Sewing::createSewing(source, this, seam, mode);
        try {
            addEndSewing(copy);
        } catch (...) {
            delete copy;
            throw;
        }
    }
    m_sewingGradingMode = source->m_sewingGradingMode;
    for (SewingCorner* corner = source->m_firstSewingCorner; corner; corner = corner->getNextSewingCorner())
        addEndCorner(new SewingCorner(source, this, corner, mode));
    for (DartContour* dart = source->m_firstDart; dart; dart = dart->pICGabGetDartNext())
        new DartContour(dart, sourcePiece, this, targetPiece, mode);
    for (Fold* fold = source->m_firstFold; fold; fold = fold->PLI_getNextFold())
        new Fold(fold, source, sourcePiece, this, targetPiece, mode);
    for (VynShirring* shirring = source->m_firstShirring; shirring; shirring = shirring->SHR_havingShirringNext())
        new VynShirring(shirring, source, this, mode);
    copyExternalContours(source, mode);
    if (mode == kNewId)
        treatAutomaticGradation(pairs);
}

void GabaritObject::copyExternalContours(const GabaritObject* source, DbCopy mode)
{
    // Seams in chain order: the copy's n-th seam is the copy of the source's n-th.
    QListEx<Sewing*> sourceSeams;
    QListEx<Sewing*> copySeams;
    for (Sewing* seam = source->m_firstSewing; seam; seam = seam->getNextSewing())
        sourceSeams.append(seam);
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing())
        copySeams.append(seam);
    VYN_REQUIRE(sourceSeams.size() == copySeams.size());
    for (const CDbExternalContour* contour : source->m_externalContours) {
        auto copy = std::make_unique<CDbExternalContour>(*contour, source, this, mode);
        for (CDbSewingPatt* seam : contour->seams()) {
            const int index = sourceSeams.indexOf(seam);
            VYN_REQUIRE(index >= 0);
            copy->addContour(CDbSewingPatt::castSewingPatt(copySeams.at(index)));
        }
        addExternalContour(copy.get());
        copy.release();
    }
    // The seams were copied before the cut contours their cut-line points lie on.
    for (int i = 0; i < sourceSeams.size(); ++i) {
        const auto* model = dynamic_cast<const CDbSewingPatt*>(sourceSeams.at(i));
        auto* seam = dynamic_cast<CDbSewingPatt*>(copySeams.at(i));
        if (!model || !seam)
            continue;
        for (eCoteSewing side : {Side1, Side2}) {
            const CDbPointVYN* point = model->getExternalVector(side);
            seam->setExternalVector(side, point ? vectorEquivalentOf(source, point) : nullptr);
        }
    }
}

QListEx<CDbPointVYN*> GabaritObject::obtainVectorsCurveEquivalents(const CurveObject* curve,
                                                                   const GabaritObject* source, DbCopy mode) const
{
    const bool byIndex = mode == kNewId;
    const CDbPointVYN* start = curve->getCurvePointByIndex(1);
    CDbPointVYN* equivalent = start ? source->vectorEquivalent(this, start, byIndex) : nullptr;
    const short count = curve->pointNumber();
    if (!equivalent || count < 2)
        return obtainVectorsEquivalentsOldMethod(curve, source, mode);

    const CDbPointVYN* second = curve->getCurvePointByIndex(2);
    bool forward = false;
    bool backward = false;
    if (second && !byIndex) {
        forward = second->Num_ID() == equivalent->next()->Num_ID();
        backward = !forward && second->Num_ID() == equivalent->previous()->Num_ID();
    } else if (second) {
        const short index = source->gabaritGetContourIndex(second);
        const short nextIndex = gabaritGetContourIndex(equivalent->next());
        const short previousIndex = gabaritGetContourIndex(equivalent->previous());
        VYN_REQUIRE(index != 0 && nextIndex != 0 && previousIndex != 0);
        forward = index == nextIndex;
        backward = !forward && index == previousIndex;
    }
    if (!forward && !backward)
        return obtainVectorsEquivalentsOldMethod(curve, source, mode);

    QListEx<CDbPointVYN*> points;
    CDbPointVYN* point = equivalent;
    for (short i = 0; i < count; ++i) {
        points.append(point);
        point = forward ? point->next() : point->previous();
    }
    return points;
}

QListEx<CDbPointVYN*> GabaritObject::obtainVectorsEquivalentsOldMethod(const CurveObject* curve,
                                                                       const GabaritObject* source,
                                                                       DbCopy mode) const
{
    QListEx<CDbPointVYN*> points;
    for (short i = 1; i <= curve->pointNumber(); ++i) {
        const CDbPointVYN* point = curve->getCurvePointByIndex(i);
        points.append(point ? source->vectorEquivalent(this, point, mode == kNewId) : nullptr);
    }
    return points;
}

void GabaritObject::treatAutomaticGradation(const std::set<std::pair<CDbID, CDbID>>& pairs)
{
    CDbPointVYN* head = m_firstContourVector;
    if (!head || pairs.empty())
        return;
    CDbPointVYN* point = head;
    do {
        if (AutoGrade* grading = point->getAutomaticGradingInfo()) {
            for (const std::pair<CDbID, CDbID>& ids : pairs)
                grading->changeRefVectInfoToNeeded(ids);
        }
        point = point->next();
    } while (point != head);
}

} // namespace VynSystem
