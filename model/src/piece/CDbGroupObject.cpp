// The piece: initialisation and tear-down, the enumeration of what it holds,
// its outline chain, its chain of internal points, its chain of internal
// lines, its images and the lookup of corresponding points in another piece.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/LineObject.h"
#include "model/TextVYN.h"

namespace VynSystem {

CDbGroupObject::CDbGroupObject() = default;

CDbGroupObject::~CDbGroupObject()
{
    purgeGroup();
    while (!m_texts.isEmpty())
        delete m_texts.takeLast();
    m_plan = nullptr;
    m_clones.clear();
    m_changedCallback.clear();
}

void CDbGroupObject::purgeGroup()
{
    // Lines first: they refer to the points of the outlines and of the piece.
    while (LineObject* line = m_firstLine)
        removeAndDestroyLine(&line);
    while (GabaritObject* outline = m_firstGabarit) {
        removeAGabarit(outline);
        GabaritObject::removeAGabarit(this, &outline);
    }
    // Images before points: an image refers to its corners, which are the piece's points.
    while (!m_images.isEmpty())
        delete m_images.takeLast();
    while (CDbPointVYN* point = m_firstVector) {
        groupRemoveVector(point);
        CDbPointVYN::destroyVectorObject(&point);
    }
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
    // A piece's first text is its piece-information text; the text class comes
    // with the text code, so none is made yet.
    m_plan = nullptr;
    m_masterId = CDbID::kIdZero;
    m_clones.clear();
    m_gradingScaleX = 1.0;
    m_gradingScaleY = 1.0;
    m_mirror = nullptr;
    m_images.clear();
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
    for (CDbImage* image : m_images) {
        objects.append(image);
        objects.append(image->subObjects());
    }
    // A text is listed by its centre point: the text itself carries no id.
    for (TextVYN* text : m_texts) {
        objects.append(text->center());
        objects.append(text->center()->subObjects());
    }
    // Darts, the grain-line centre and the mirror come with their own code; none
    // can be held yet.
    if (withTemplate && m_templateGroup) {
        objects.append(m_templateGroup.get());
        objects.append(m_templateGroup->subObjects());
    }
    return objects;
}

GradationData* CDbGroupObject::getGradation() const
{
    VYN_INVALID_OPERATION();
}

CDbPointVYN* CDbGroupObject::getGrainLineCenter() const
{
    return nullptr;
}

void CDbGroupObject::setPlan(t_Plan* plan)
{
    for (CDbGroupObject* piece = this; piece; piece = piece->getTemplate())
        piece->m_plan = plan;
}

// ---- outlines ----

GabaritObject* CDbGroupObject::getFirstGabarit() const
{
    m_currentGabarit = m_firstGabarit;
    return m_currentGabarit;
}

GabaritObject* CDbGroupObject::getNextGabarit() const
{
    if (m_currentGabarit)
        m_currentGabarit = m_currentGabarit->nextGabarit();
    return m_currentGabarit;
}

short CDbGroupObject::getGabaritsNumber() const
{
    short count = 0;
    for (const GabaritObject* outline = m_firstGabarit; outline; outline = outline->nextGabarit())
        ++count;
    return count;
}

void CDbGroupObject::addAGabarit(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    // An outline still linked, here or in another piece, would make the chain a cycle.
    VYN_REQUIRE(outline->nextGabarit() == nullptr);
    GabaritObject* last = nullptr;
    for (GabaritObject* current = m_firstGabarit; current; current = current->nextGabarit()) {
        VYN_REQUIRE(current != outline);
        last = current;
    }
    if (last)
        last->setNextGabarit(outline);
    else
        m_firstGabarit = outline;
    m_currentGabarit = outline;
    outline->adjustGroupInSkeletonOfGabarit(this);
}

void CDbGroupObject::removeAGabarit(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr && m_firstGabarit != nullptr);
    GabaritObject* before = nullptr;
    GabaritObject* current = m_firstGabarit;
    while (current && current != outline) {
        before = current;
        current = current->nextGabarit();
    }
    VYN_REQUIRE(current != nullptr);
    if (before)
        before->setNextGabarit(outline->nextGabarit());
    else
        m_firstGabarit = outline->nextGabarit();
    outline->setNextGabarit(nullptr);
    m_currentGabarit = nullptr;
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

void CDbGroupObject::groupRemoveVector(CDbPointVYN* point)
{
    m_currentVector = nullptr;
    VYN_REQUIRE(point != nullptr && isGroupVector(point));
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

// ---- internal lines ----

bool CDbGroupObject::containsLine(const LineObject* line) const
{
    for (const LineObject* current = m_firstLine; current; current = current->next()) {
        if (current == line)
            return true;
    }
    return false;
}

// The line trees come with the trait-tree code: until then the piece keeps no
// tree, so a line has no node to make or to take out. A piece that somehow
// holds trees refuses rather than leave them out of step with its lines.
void CDbGroupObject::registerLineInTraitTrees(LineObject* line)
{
    Q_UNUSED(line);
    if (!m_traitTrees.isEmpty())
        VYN_THROW(UnsupportedFeature, QStringLiteral("Line trees cannot be kept yet"));
}

void CDbGroupObject::removeLineFromTraitTrees(LineObject* line)
{
    Q_UNUSED(line);
    if (!m_traitTrees.isEmpty())
        VYN_THROW(UnsupportedFeature, QStringLiteral("Line trees cannot be kept yet"));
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

void CDbGroupObject::addImageEnd(CDbImage* image)
{
    // The piece deletes what it lists: one entry per image.
    VYN_REQUIRE(image != nullptr && !m_images.contains(image));
    m_images.append(image);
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
