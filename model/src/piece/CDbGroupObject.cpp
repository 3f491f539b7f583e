// The piece: initialisation and tear-down, the enumeration of what it holds,
// its outline chain, its chain of internal points, its chain of internal
// lines, its images and the lookup of corresponding points in another piece.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/AutoGrade.h"
#include "model/CDbGroupGabaritManip.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/LineTrees.h"
#include "model/Mirror.h"
#include "model/PieceInfo.h"
#include "model/TextVYN.h"
#include "model/ViewManager.h"

#include <QCoreApplication>

namespace VynSystem {

namespace {

const QString& noImplementationText()
{
    static const QString text = QStringLiteral("No implementation has been registered yet");
    return text;
}

CDbGroupObject::FactoryP1& factoryP1()
{
    static CDbGroupObject::FactoryP1 factory;
    return factory;
}

CDbGroupObject::FactoryP3& factoryP3()
{
    static CDbGroupObject::FactoryP3 factory;
    return factory;
}

const CDbGroupObject* requireSource(const CDbGroupObject* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

[[noreturn]] void throwWrongContext()
{
    VYN_THROW(FatalError, QStringLiteral("Wrong context"));
}

} // namespace

CDbGroupObject::CDbGroupObject()
    : m_viewManager(std::make_unique<CDbViewManager>()), m_gabaritManip(std::make_unique<CDbGroupGabaritManip>(this))
{
}

CDbGroupObject::CDbGroupObject(const CDbGroupObject* source, bool withControls, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode == eCopyNewIds ? kNewId : kKeepId),
      m_viewManager(std::make_unique<CDbViewManager>()),
      m_gabaritManip(std::make_unique<CDbGroupGabaritManip>(this))
{
    Q_UNUSED(withControls);
}

CDbGroupObject::~CDbGroupObject()
{
    purgeGroup();
    while (!m_texts.isEmpty())
        delete m_texts.takeLast();
    m_plan = nullptr;
    m_clones.clear();
    m_viewManager.reset();
    m_mirror.reset();
    m_gabaritManip.reset();
    m_changedCallback.clear();
    m_pieceInfo.reset();
}

CDbGroupObject* CDbGroupObject::create(eStatus status)
{
    if (!factoryP1())
        VYN_THROW(FatalError, noImplementationText());
    return factoryP1()(status);
}

CDbGroupObject* CDbGroupObject::create(const CDbGroupObject* source, bool withControls, DbCopy mode)
{
    if (!factoryP3())
        VYN_THROW(FatalError, noImplementationText());
    VYN_REQUIRE(source != nullptr);
    return factoryP3()(source, withControls, mode);
}

void CDbGroupObject::registerImplementationP1(FactoryP1 factory)
{
    factoryP1() = std::move(factory);
}

void CDbGroupObject::registerImplementationP3(FactoryP3 factory)
{
    factoryP3() = std::move(factory);
}

CDbGroupObject::FactoryP1 CDbGroupObject::implementationP1()
{
    return factoryP1();
}

CDbGroupObject::FactoryP3 CDbGroupObject::implementationP3()
{
    return factoryP3();
}

void CDbGroupObject::purgeGroup()
{
    // Lines before outlines: a line's curve still refers to its end points, which
    // may be contour points.
    while (LineObject* line = m_firstLine)
        removeAndDestroyLine(&line);
    while (GabaritObject* outline = m_firstGabarit) {
        removeAGabarit(outline);
        GabaritObject::removeAGabarit(this, &outline);
    }
    while (CDbInternalDart* dart = m_firstInternalDart) {
        grRemoveDart(dart);
        CDbInternalDart::destroyInternalDart(&dart);
    }
    while (!m_images.isEmpty())
        delete m_images.takeLast();
    while (CDbPointVYN* point = m_firstVector) {
        groupRemoveVector(point);
        CDbPointVYN::destroyVectorObject(&point);
    }
    while (!m_texts.isEmpty())
        delete m_texts.takeLast();
    m_templateGroup.reset();
}

void CDbGroupObject::destroyGroup(CDbGroupObject** piece)
{
    VYN_REQUIRE(piece != nullptr);
    delete *piece;
    *piece = nullptr;
}

void CDbGroupObject::initializeGroup(eStatus status)
{
    m_selected = false;
    m_templateFlag = false;
    m_color = QColor();
    m_lock = eLockNone;
    m_boundRect = GeoRectangle();
    m_boundRectInGrading = GeoRectangle();
    m_boundRectInGradingToRecalculate = true;
    m_cachedRectFlags = -1;
    m_currentGabarit = nullptr;
    m_firstGabarit = nullptr;
    m_currentVector = nullptr;
    m_firstVector = nullptr;
    m_currentLine = nullptr;
    m_firstLine = nullptr;
    m_firstInternalDart = nullptr;
    m_nextPiece = nullptr;
    // Run only on fresh pieces: release() forgets, it frees nothing a copy might share.
    (void)m_templateGroup.release();
    m_display = 1;
    m_gradingMode = eModeGradation(0);
    m_status = status;
    if (isPiece())
        m_texts.append(new TextVYN());
    m_plan = nullptr;
    m_masterId = CDbID::kIdZero;
    m_clones.clear();
    m_gradingScaleX = 1.0;
    m_gradingScaleY = 1.0;
    (void)m_mirror.release();
    m_images.clear();
    m_gabaritManip = std::make_unique<CDbGroupGabaritManip>(this);
}

void CDbGroupObject::setPieceInfo(std::unique_ptr<CDbPieceInfo> info)
{
    m_pieceInfo = std::move(info);
}

bool CDbGroupObject::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbGroupObject::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbGroupObject::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbGroupObject::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbGroupObject::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                                 const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbGroupObject::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*,
                                        const CDbProvideParams&)
{
    throwWrongContext();
}

void CDbGroupObject::destroyCloneElementParamsInstant()
{
    throwWrongContext();
}

QListEx<CDbObjetVYN*> CDbGroupObject::subObjects() const
{
    return subObjects(true);
}

QListEx<CDbObjetVYN*> CDbGroupObject::subObjects(bool withTemplate) const
{
    QListEx<CDbObjetVYN*> objects;
    for (GabaritObject* outline = m_firstGabarit; outline; outline = outline->nextGabarit()) {
        objects.append(outline);
        objects.append(outline->subObjects());
    }
    for (CDbPointVYN* point = m_firstVector; point; point = point->next()) {
        objects.append(point);
        objects.append(point->subObjects());
    }
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        objects.append(line);
        objects.append(line->subObjects());
    }
    for (CDbInternalDart* dart = m_firstInternalDart; dart; dart = dart->grHaveDartNext()) {
        objects.append(dart);
        objects.append(dart->subObjects());
    }
    for (CDbImage* image : m_images) {
        objects.append(image);
        objects.append(image->subObjects());
    }
    // A text is listed by its centre point: the text itself carries no id.
    for (TextVYN* text : m_texts) {
        objects.append(text->center());
        objects.append(text->center()->subObjects());
    }
    if (CDbPointVYN* center = getGrainLine() ? getGrainLineCenter() : nullptr) {
        objects.append(center);
        objects.append(center->subObjects());
    }
    if (m_mirror)
        objects.append(m_mirror.get());
    if (withTemplate && m_templateGroup) {
        objects.append(m_templateGroup.get());
        objects.append(m_templateGroup->subObjects());
    }
    return objects;
}

void CDbGroupObject::changeIDs(bool withTemplate)
{
    Set_Num_ID(CDbID());
    for (CDbObjetVYN* object : subObjects(withTemplate))
        object->Set_Num_ID(CDbID());
}

CDbPointVYN* CDbGroupObject::getGrainLineCenter() const
{
    return m_pieceInfo ? m_pieceInfo->grainLineCenter() : nullptr;
}

bool CDbGroupObject::getSelectionGrainLine() const
{
    const CDbPointVYN* center = getGrainLine() ? getGrainLineCenter() : nullptr;
    return center && center->isSelected();
}

void CDbGroupObject::setSelectionGrainLine(bool selected)
{
    if (CDbPointVYN* center = getGrainLine() ? getGrainLineCenter() : nullptr)
        center->setSelection(selected);
}

void CDbGroupObject::setPlan(t_Plan* plan)
{
    for (CDbGroupObject* piece = this; piece; piece = piece->getTemplate())
        piece->m_plan = plan;
}

void CDbGroupObject::setLock(eLock lock)
{
    switch (lock) {
    case eLockAll:
    case eLockNone:
        m_lock = lock;
        break;
    case eLockOnMaster:
    case eLockIndependent:
        m_lock = isClone() ? lock : eLockNone;
        break;
    default:
        m_lock = eLockNone;
        break;
    }
}

bool CDbGroupObject::isLocked() const
{
    return m_lock == eLockAll || (m_lock == eLockOnMaster && isClone());
}

bool CDbGroupObject::hasIcons() const
{
    return m_lock == eLockAll || isClone() || isMaster();
}

void CDbGroupObject::setMirror(Mirror* mirror)
{
    if (mirror == m_mirror.get())
        return;
    m_mirror.reset(mirror);
}

void CDbGroupObject::setViewManager(CDbViewManager* manager)
{
    if (manager == m_viewManager.get())
        return;
    m_viewManager.reset(manager);
}

bool CDbGroupObject::isScale() const
{
    constexpr double kUnscaledPercent = 100.0;
    switch (m_scaleInfo.scaleType) {
    case 0:
        return !(m_scaleInfo.scaleMeasure == 0.0);
    case 1:
    case 2:
        return !(m_scaleInfo.scaleX == kUnscaledPercent) || !(m_scaleInfo.scaleY == kUnscaledPercent);
    default:
        return false;
    }
}

void CDbGroupObject::emitChanged()
{
    m_cachedRectFlags = -1;
    if (m_changedCallback)
        m_changedCallback();
}

// ---- outlines: kept by the outline manager ----

SewingUserList CDbGroupObject::getUserSewings() const
{
    SewingUserList seams;
    for (short index = 1; index > 0; ++index) {
        const SewingUserData::Ptr seam = SewingUserData::getSewingUserByIndex(this, index);
        if (!seam)
            break;
        SewingUserData::userSewingCalculateCharacteristics(seam);
        seams.append(seam);
    }
    return seams;
}

GabaritObject* CDbGroupObject::getGabarits() const
{
    return m_gabaritManip->getGabarits();
}

GabaritObject* CDbGroupObject::getFirstGabarit() const
{
    return m_gabaritManip->getFirstGabarit();
}

GabaritObject* CDbGroupObject::getNextGabarit() const
{
    return m_gabaritManip->getNextGabarit();
}

GabaritObject* CDbGroupObject::getLastGabarit()
{
    return m_gabaritManip->getLastGabarit();
}

short CDbGroupObject::getGabaritsNumber() const
{
    return m_gabaritManip->getGabaritsNumber();
}

GabaritObject* CDbGroupObject::getGabaritByIndex(short index) const
{
    return m_gabaritManip->getGabaritByIndex(index);
}

short CDbGroupObject::getGabaritIndex(GabaritObject* outline) const
{
    return m_gabaritManip->getGabaritIndex(outline);
}

bool CDbGroupObject::getGabaritFromID(const CDbID& id, GabaritObject** outline) const
{
    return m_gabaritManip->getGabaritFromID(id, outline);
}

GabaritObject* CDbGroupObject::getUniqueGabarit() const
{
    return m_gabaritManip->getUniqueGabarit();
}

bool CDbGroupObject::isGroupHasUniqueGabarit(GabaritObject** outline) const
{
    return m_gabaritManip->isGroupHasUniqueGabarit(outline);
}

bool CDbGroupObject::findPointInWhichGabarit(GeoPoint2D* position, GabaritObject** outline) const
{
    return m_gabaritManip->findPointInWhichGabarit(position, outline);
}

short CDbGroupObject::groupSelectedGabaritQty() const
{
    return m_gabaritManip->groupSelectedGabaritQty();
}

void CDbGroupObject::addAGabarit(GabaritObject* outline)
{
    m_gabaritManip->addAGabarit(outline);
}

void CDbGroupObject::removeAGabarit(GabaritObject* outline)
{
    m_gabaritManip->removeAGabarit(outline);
}

eSewingStatus CDbGroupObject::getSewingState() const
{
    const GabaritObject* first = getGabarits();
    return first ? first->getSewingStatus() : SewingExternal;
}

eSewingStatus CDbGroupObject::getGroupSewingStatus()
{
    const GabaritObject* first = getFirstGabarit();
    return first ? first->getSewingStatus() : SewingExternal;
}

bool CDbGroupObject::isSeamless() const
{
    const GabaritObject* first = getGabarits();
    return !first || first->getFirstSewing() == nullptr;
}

bool CDbGroupObject::isVectorContour(const CDbPointVYN* point, GabaritObject** outline) const
{
    return m_gabaritManip->isVectorContour(point, outline);
}

bool CDbGroupObject::isInPolygon(GabaritObject* outline, GeoPoint2D* position, bool* onContour,
                                 double tolerance) const
{
    return m_gabaritManip->isInPolygon(outline, position, onContour, tolerance);
}

bool CDbGroupObject::possibilityFusionVectors(CDbPointVYN* p1, CDbPointVYN* p2, double tolerance,
                                              GabaritObject* outline1, GabaritObject* outline2,
                                              CDbPointVYN** survivor) const
{
    return m_gabaritManip->possibilityFusionVectors(p1, p2, tolerance, outline1, outline2, survivor);
}

bool CDbGroupObject::pointIsInClipOrShirringOfTheMasterAndNotClone(CDbPointVYN* a, CDbPointVYN* b,
                                                                   GabaritObject* cloneOutline, CDbPointVYN* cloneA,
                                                                   CDbPointVYN* cloneB) const
{
    return m_gabaritManip->pointIsInClipOrShirringOfTheMasterAndNotClone(a, b, cloneOutline, cloneA, cloneB);
}

bool CDbGroupObject::transformGabaritsInLine(bool flag)
{
    return m_gabaritManip->transformGabaritsInLine(flag);
}

// ---- internal points ----

CDbPointVYN* CDbGroupObject::groupFirstVector()
{
    m_currentVector = m_firstVector;
    return m_currentVector;
}

CDbPointVYN* CDbGroupObject::groupNextVector()
{
    if (m_currentVector)
        m_currentVector = m_currentVector->next();
    return m_currentVector;
}

CDbPointVYN* CDbGroupObject::groupLastVector()
{
    m_currentVector = m_firstVector;
    while (m_currentVector && m_currentVector->next())
        m_currentVector = m_currentVector->next();
    return m_currentVector;
}

void CDbGroupObject::groupAddVector(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    if (isGroupVector(point))
        return;
    // A point of another chain (a contour ring) would end up in two chains.
    VYN_REQUIRE(!point->next() && !point->previous());
    CDbPointVYN* last = groupLastVector();
    if (last)
        last->setNext(point);
    else
        m_firstVector = point;
    point->setPrevious(last);
    point->setNext(nullptr);
    m_currentVector = point;
}

short CDbGroupObject::groupVectorQty() const
{
    short count = 0;
    for (const CDbPointVYN* point = m_firstVector; point; point = point->next())
        ++count;
    return count;
}

void CDbGroupObject::groupAddCurrentVector(const CDbPointVYN* point)
{
    m_currentVector = nullptr;
    if (!point)
        return;
    CDbPointVYN* current = m_firstVector;
    while (current && current != point)
        current = current->next();
    VYN_REQUIRE(current != nullptr);
    m_currentVector = current;
}

void CDbGroupObject::groupAddVectorBefore(CDbPointVYN* point, CDbPointVYN* ref)
{
    VYN_REQUIRE(point != nullptr && ref != nullptr);
    groupAddCurrentVector(ref);
    // A point still linked (listed here or on a ring) would end up in two chains.
    VYN_REQUIRE(point != ref && !point->next() && !point->previous() && point != m_firstVector);
    CDbPointVYN* before = ref->previous();
    point->setNext(ref);
    point->setPrevious(before);
    if (before)
        before->setNext(point);
    else
        m_firstVector = point;
    ref->setPrevious(point);
}

CDbPointVYN* CDbGroupObject::groupGetVectorByIndex(short index) const
{
    VYN_REQUIRE(index > 0);
    CDbPointVYN* point = m_firstVector;
    for (short position = 1; point && position < index; ++position)
        point = point->next();
    VYN_REQUIRE(point != nullptr);
    return point;
}

void CDbGroupObject::groupRemoveVector(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    groupAddCurrentVector(point);
    m_currentVector = nullptr;
    CDbPointVYN* before = point->previous();
    CDbPointVYN* after = point->next();
    if (before)
        before->setNext(after);
    else
        m_firstVector = after;
    if (after)
        after->setPrevious(before);
    point->setNext(nullptr);
    point->setPrevious(nullptr);
}

short CDbGroupObject::groupGetVectorIndex(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    short index = 0;
    for (const CDbPointVYN* current = m_firstVector; current; current = current->next()) {
        ++index;
        if (current == point)
            return index;
    }
    return 0;
}

bool CDbGroupObject::isGroupVector(const CDbPointVYN* point) const
{
    return groupGetVectorIndex(point) > 0;
}

QListEx<CDbPointVYN*> CDbGroupObject::groupVectorsList() const
{
    QListEx<CDbPointVYN*> points;
    for (CDbPointVYN* point = m_firstVector; point; point = point->next())
        points.append(point);
    return points;
}

CDbPointVYN* CDbGroupObject::vectorEquivalent(CDbGroupObject* other, const CDbPointVYN* point,
                                              bool byStructure) const
{
    VYN_REQUIRE(other != nullptr && point != nullptr);
    if (byStructure)
        return equivalentVectorOfGroup(other, point);
    // An object without id matches nothing.
    const CDbID& id = point->Num_ID();
    if (id == CDbID::kIdZero)
        return nullptr;
    for (CDbObjetVYN* object : other->subObjects()) {
        if (object->Num_ID() != id)
            continue;
        if (auto* candidate = dynamic_cast<CDbPointVYN*>(object))
            return candidate;
    }
    return nullptr;
}

void CDbGroupObject::replaceVectorInObjects(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    for (LineObject* line = m_firstLine; line; line = line->next())
        line->replaceVector(oldPoint, newPoint);
    for (CDbInternalDart* dart = m_firstInternalDart; dart; dart = dart->grHaveDartNext())
        dart->replaceVector(oldPoint, newPoint);
    for (CDbImage* image : m_images)
        image->replaceVector(const_cast<CDbPointVYN*>(oldPoint), newPoint);
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit())
        outline->replaceVectorInChains(oldPoint, newPoint);
}

// ---- internal lines ----

bool CDbGroupObject::containsLine(const LineObject* line) const
{
    for (const LineObject* current = m_firstLine; current; current = current->next()) {
        if (current == line)
            return true;
    }
    return false;
}

void CDbGroupObject::registerLineInTraitTrees(LineObject* line)
{
    Recense_Lien_Dans_Arbres_De_Traits(this, line);
}

void CDbGroupObject::removeLineFromTraitTrees(LineObject* line)
{
    Retire_Lien_Des_Arbres_De_Traits(this, line);
}

bool CDbGroupObject::addLine(LineObject* line)
{
    VYN_REQUIRE(line != nullptr);
    if (line->getV1() == line->getV2())
        return false;
    if (containsLine(line))
        return true;
    // A line still linked elsewhere would splice two chains together.
    VYN_REQUIRE(line->next() == nullptr);
    registerLineInTraitTrees(line);
    line->setNext(m_firstLine);
    m_firstLine = line;
    return true;
}

void CDbGroupObject::addLineEnd(LineObject* line)
{
    VYN_REQUIRE(line != nullptr && line->getV1() != line->getV2());
    // Appending a line already chained would close the chain into a cycle.
    VYN_REQUIRE(line->next() == nullptr && !containsLine(line));
    registerLineInTraitTrees(line);
    LineObject* last = m_firstLine;
    while (last && last->next())
        last = last->next();
    if (last)
        last->setNext(line);
    else
        m_firstLine = line;
    m_currentLine = line;
}

void CDbGroupObject::removeALine(LineObject* line)
{
    VYN_REQUIRE(line != nullptr && m_firstLine != nullptr);
    LineObject* before = nullptr;
    LineObject* current = m_firstLine;
    while (current && current != line) {
        before = current;
        current = current->next();
    }
    VYN_REQUIRE(current != nullptr);
    if (before)
        before->setNext(line->next());
    else
        m_firstLine = line->next();
    line->setNext(nullptr);
    m_currentLine = nullptr;
    removeLineFromTraitTrees(line);
}

void CDbGroupObject::removeAndDestroyLine(LineObject** line)
{
    VYN_REQUIRE(line != nullptr && *line != nullptr);
    LineObject* target = *line;
    // Checked before the curve goes: a line of no chain here must come out whole.
    VYN_REQUIRE(containsLine(target));
    target->removedAndDestroyCurveLine();
    target->setV1AndV2(nullptr, nullptr);
    removeALine(target);
    LineObject::destoryLine(line);
}

QListEx<LineObject*> CDbGroupObject::getLinesList() const
{
    QListEx<LineObject*> lines;
    for (LineObject* line = m_firstLine; line; line = line->next())
        lines.append(line);
    return lines;
}

bool CDbGroupObject::isInALine(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        if (line->isInThisLine(point))
            return true;
    }
    return false;
}

short CDbGroupObject::isInAndWhichLines(const CDbPointVYN* point, QListEx<LineObject*>& lines) const
{
    VYN_REQUIRE(point != nullptr);
    short count = 0;
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        if (line->isInThisLine(point)) {
            lines.append(line);
            ++count;
        }
    }
    return count;
}

// ---- images ----

void CDbGroupObject::addImage(CDbImage* image)
{
    // The piece deletes what it lists: one entry per image.
    VYN_REQUIRE(image != nullptr && !m_images.contains(image));
    m_images.prepend(image);
}

void CDbGroupObject::addImageEnd(CDbImage* image)
{
    VYN_REQUIRE(image != nullptr && !m_images.contains(image));
    m_images.append(image);
}

void CDbGroupObject::grRemoveImage(CDbImage* image)
{
    m_images.removeOne(image);
}

void CDbGroupObject::removeImages(bool selected)
{
    for (int i = m_images.size() - 1; i >= 0; --i) {
        if (m_images.at(i)->getSelection() == selected)
            delete m_images.takeAt(i);
    }
}

bool CDbGroupObject::grInImage(CDbPointVYN* point, CDbImage** image, short* corner) const
{
    VYN_REQUIRE(point != nullptr);
    if (image)
        *image = nullptr;
    for (CDbImage* candidate : m_images) {
        CDbImage::Corner which = CDbImage::NoCorner;
        if (candidate->isInThisImage(point, &which)) {
            if (corner)
                *corner = static_cast<short>(which);
            if (image)
                *image = candidate;
            return true;
        }
    }
    return false;
}

double CDbGroupObject::grLgHavingSegmentWithImage(CDbPointVYN* a, CDbPointVYN* b)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    double length = 0.0;
    for (CDbImage* image : m_images)
        length += image->withInterHavingLgSegment(a, b);
    return length;
}

double CDbGroupObject::grLgHavingSegmentWithInter(CDbPointVYN* a, CDbPointVYN* b)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    double length = 0.0;
    for (CDbInternalDart* dart = m_firstInternalDart; dart; dart = dart->grHaveDartNext())
        length += dart->withInterHavingLgSegment(a, b);
    return length;
}

// ---- piece information ----

namespace {
constexpr short kAngle45 = 45;
constexpr short kAngle90 = 90;
constexpr short kAngle180 = 180;
// The marker flags in the order the marker members hand them over.
constexpr int kMarkerFlagBits[] = {4, 5, 3, 6, 7};
} // namespace

QString CDbGroupObject::getName() const
{
    return m_pieceInfo ? m_pieceInfo->name() : QString();
}

void CDbGroupObject::setName(const QString& name)
{
    if (m_pieceInfo)
        m_pieceInfo->setName(name);
}

void CDbGroupObject::getPieceInfoMarker(bool* rotation, bool* flag4, bool* flag5, bool* flag3, bool* flag6,
                                        bool* flag7, short* angle) const
{
    VYN_REQUIRE(m_pieceInfo != nullptr);
    VYN_REQUIRE(rotation && flag4 && flag5 && flag3 && flag6 && flag7 && angle);
    const quint32 r = m_pieceInfo->rotation();
    *rotation = r != PieceInfo::kNoRotation;
    *angle = r == PieceInfo::kRotation180 ? kAngle180
        : r == PieceInfo::kRotation90    ? kAngle90
        : r == PieceInfo::kRotation45    ? kAngle45
                                         : 0;
    bool* outputs[] = {flag4, flag5, flag3, flag6, flag7};
    for (int i = 0; i < 5; ++i)
        *outputs[i] = m_pieceInfo->flag(kMarkerFlagBits[i]);
}

void CDbGroupObject::setPieceInfoMarker(bool rotation, bool flag4, bool flag5, bool flag3, bool flag6, bool flag7,
                                        short angle)
{
    quint32 r = PieceInfo::kNoRotation;
    if (rotation && angle == kAngle180)
        r = PieceInfo::kRotation180;
    else if (rotation && angle == kAngle90)
        r = PieceInfo::kRotation90;
    else if (rotation && angle == kAngle45)
        r = PieceInfo::kRotation45;
    const bool flags[] = {flag4, flag5, flag3, flag6, flag7};
    for (CDbGroupObject* piece = this; piece; piece = piece->getTemplate()) {
        VYN_REQUIRE(piece->m_pieceInfo != nullptr);
        piece->m_pieceInfo->setRotation(r);
        for (int i = 0; i < 5; ++i)
            piece->m_pieceInfo->setFlag(kMarkerFlagBits[i], flags[i]);
    }
}

// ---- texts and grading ----

void CDbGroupObject::addText(TextVYN* text)
{
    VYN_REQUIRE(text != nullptr && !m_texts.contains(text));
    m_texts.append(text);
}

void CDbGroupObject::treatAutomaticGradation(const std::set<std::pair<CDbID, CDbID>>& pairs)
{
    for (CDbPointVYN* point = m_firstVector; point; point = point->next()) {
        AutoGrade* grading = point->getAutomaticGradingInfo();
        if (!grading)
            continue;
        for (const std::pair<CDbID, CDbID>& ids : pairs)
            grading->changeRefVectInfoToNeeded(ids);
    }
}

void CDbGroupObject::setPiece(bool piece, TextVYN* text)
{
    if (piece == isPiece())
        return;
    if (piece) {
        m_texts.prepend(text ? text : new TextVYN());
        m_status = ePiece;
        return;
    }
    if (!m_texts.isEmpty())
        delete m_texts.takeFirst();
    m_status = eShape;
}

} // namespace VynSystem
