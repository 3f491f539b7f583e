// The piece's internal lines beyond the chain itself: cursor walks, questions
// about the lines at a point, attaching and detaching points, chained removals,
// duplicates and the type adjustment after seam changes.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/LineObject.h"
#include "model/Mirror.h"
#include "model/PointGeometry.h"

namespace VynSystem {

namespace {

constexpr short kLineStandard = 0;
constexpr short kLineContourStretch = 10;
constexpr short kLineDartInSeam = 11;
constexpr short kLineJoinedToInternal = 20;
// The index of a contour dart's pivot.
constexpr short kDartPivot = 2;

bool joins(const LineObject* line, const CDbPointVYN* a, const CDbPointVYN* b)
{
    return (line->getV1() == a && line->getV2() == b) || (line->getV1() == b && line->getV2() == a);
}

bool touches(const LineObject* line, const CDbPointVYN* point)
{
    return line->getV1() == point || line->getV2() == point;
}

CDbPointVYN* farEnd(const LineObject* line, const CDbPointVYN* point)
{
    return line->getV1() == point ? line->getV2() : line->getV1();
}

} // namespace

LineObject* Gr_Avoir_Lien_i_Aux(const CDbGroupObject* piece, short index)
{
    VYN_REQUIRE(piece != nullptr);
    if (index <= 0)
        return nullptr;
    LineObject* line = piece->groupGetFirstLine();
    for (short position = 1; line && position < index; ++position)
        line = line->next();
    return line;
}

void Faire_Suivre_Squelettes(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    for (GabaritObject* outline = piece->getGabarits(); outline; outline = outline->nextGabarit())
        outline->adjustGroupInSkeletonOfGabarit(piece);
}

LineObject* CDbGroupObject::groupFirstLine()
{
    m_currentLine = m_firstLine;
    return m_currentLine;
}

LineObject* CDbGroupObject::groupNextLine()
{
    if (m_currentLine)
        m_currentLine = m_currentLine->next();
    return m_currentLine;
}

LineObject* CDbGroupObject::groupLastLine()
{
    m_currentLine = m_firstLine;
    while (m_currentLine && m_currentLine->next())
        m_currentLine = m_currentLine->next();
    return m_currentLine;
}

void CDbGroupObject::groupAddCurrentLine(const LineObject* line)
{
    m_currentLine = nullptr;
    for (LineObject* current = m_firstLine; line && current; current = current->next()) {
        if (current == line) {
            m_currentLine = current;
            return;
        }
    }
}

LineObject* CDbGroupObject::groupGetNextLine() const
{
    return m_currentLine ? m_currentLine->next() : nullptr;
}

short CDbGroupObject::groupLinesQty() const
{
    short count = 0;
    for (const LineObject* line = m_firstLine; line; line = line->next())
        ++count;
    return count;
}

LineObject* CDbGroupObject::groupGetLineByIndex(short index) const
{
    VYN_REQUIRE(index > 0);
    LineObject* line = m_firstLine;
    for (short position = 1; line && position < index; ++position)
        line = line->next();
    VYN_REQUIRE(line != nullptr);
    return line;
}

short CDbGroupObject::groupGetLineIndex(const LineObject* line) const
{
    VYN_REQUIRE(line != nullptr);
    short index = 0;
    for (const LineObject* current = m_firstLine; current; current = current->next()) {
        ++index;
        if (current == line)
            return index;
    }
    return -1;
}

void CDbGroupObject::addLine(CDbPointVYN* a, CDbPointVYN* b, LineObject** line)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && line != nullptr);
    LineObject* made = LineObject::newLine();
    made->setV1(a);
    made->setV2(b);
    addLine(made);
    *line = made;
    a->setVectorSelection(true);
    b->setVectorSelection(true);
    setMinMaxGroup(false, true);
}

bool CDbGroupObject::isInAndWhichLine(const CDbPointVYN* point, LineObject** line) const
{
    VYN_REQUIRE(point != nullptr && line != nullptr);
    for (LineObject* current = m_firstLine; current; current = current->next()) {
        if (touches(current, point)) {
            *line = current;
            return true;
        }
    }
    *line = nullptr;
    return false;
}

short CDbGroupObject::howManyIsInLine(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    short count = 0;
    for (const LineObject* line = m_firstLine; line; line = line->next()) {
        if (touches(line, point))
            ++count;
    }
    return count;
}

bool CDbGroupObject::isGroupLine(const CDbPointVYN* a, const CDbPointVYN* b, QListEx<LineObject*>& lines) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    bool found = false;
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        if (joins(line, a, b)) {
            lines.append(line);
            found = true;
        }
    }
    return found;
}

bool CDbGroupObject::isGroupLine(const CDbPointVYN* a, const CDbPointVYN* b, LineObject** line)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && line != nullptr);
    for (LineObject* current = groupFirstLine(); current; current = groupNextLine()) {
        if (joins(current, a, b)) {
            *line = current;
            return true;
        }
    }
    *line = nullptr;
    return false;
}

LineObject* CDbGroupObject::groupOtherLine(const LineObject* line, const CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    LineObject* other = nullptr;
    for (LineObject* current = groupFirstLine(); current; current = groupNextLine()) {
        if (current == line || !touches(current, point))
            continue;
        if (other)
            return nullptr;
        other = current;
    }
    return other;
}

bool CDbGroupObject::isInSelectedExceptLine(const CDbPointVYN* point, const CDbPointVYN* other,
                                            LineObject** line) const
{
    VYN_REQUIRE(point != nullptr && line != nullptr);
    *line = nullptr;
    short count = 0;
    for (LineObject* current = m_firstLine; current; current = current->next()) {
        if (!touches(current, point) || farEnd(current, point) == other || !current->getSelectionLine())
            continue;
        if (!*line)
            *line = current;
        ++count;
    }
    return count == 1;
}

bool CDbGroupObject::isTheFocusOfTwoLines(const CDbPointVYN* point, LineObject** first, LineObject** second,
                                          bool noCurve)
{
    VYN_REQUIRE(point != nullptr && first != nullptr && second != nullptr);
    *first = nullptr;
    *second = nullptr;
    if (!isGroupVector(point))
        return false;
    short count = 0;
    bool curved = false;
    for (LineObject* current = groupFirstLine(); current; current = groupNextLine()) {
        if (!touches(current, point))
            continue;
        ++count;
        curved = curved || current->linkIsCurve();
        if (count == 1)
            *first = current;
        else if (count == 2)
            *second = current;
    }
    return count == 2 && !(noCurve && curved);
}

bool CDbGroupObject::linkIsInAStandard(const CDbPointVYN* point, short type, LineObject** line)
{
    VYN_REQUIRE(point != nullptr && line != nullptr);
    for (LineObject* current = groupFirstLine(); current; current = groupNextLine()) {
        if (current->getLinkType() == type && touches(current, point)) {
            *line = current;
            return true;
        }
    }
    *line = nullptr;
    return false;
}

bool CDbGroupObject::grInImageLink(const LineObject* line) const
{
    VYN_REQUIRE(line != nullptr);
    for (CDbImage* image : m_images) {
        CDbImage::Corner corner = CDbImage::NoCorner;
        for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (end && image->isInThisImage(end, &corner))
                return true;
        }
    }
    return false;
}

bool CDbGroupObject::validateLinesForImage(const QListEx<LineObject*>& lines) const
{
    for (const LineObject* line : lines) {
        if (line && grInImageLink(line))
            return true;
    }
    return false;
}

void CDbGroupObject::dropPointIfOrphaned(CDbPointVYN* point)
{
    if (!point || !isGroupVector(point) || isInALine(point) || grInImage(point, nullptr, nullptr))
        return;
    // Darts and folds hold piece points too: punches, pleat points, clip points.
    if (grInClamp(point))
        return;
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        if (outline->pICGabIsInADart(point) || outline->PLI_gabIsInWhichFold(point))
            return;
    }
    groupRemoveVector(point);
    CDbPointVYN::destroyVectorObject(&point);
}

void CDbGroupObject::attachAlllinesOnAVector(CDbPointVYN* point, qint32 mode)
{
    VYN_REQUIRE(point != nullptr);
    for (LineObject* line : getLinesList()) {
        for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (!end || end == point || !isGroupVector(end) || !PointGeometry::equalVector(*end, *point))
                continue;
            if (mode == e_Attacher_Liens) {
                bool isPivot = false;
                for (const GabaritObject* outline = getGabarits(); outline && !isPivot;
                     outline = outline->nextGabarit()) {
                    short number = 0;
                    isPivot = outline->pICGabIsWhichDart(end, &number) && number == kDartPivot;
                }
                if (isPivot)
                    break;
            }
            line->replaceVector(end, point);
            dropPointIfOrphaned(end);
            break;
        }
    }
}

void CDbGroupObject::attachingAllStandardsLinesOnAVector(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    for (LineObject* line : getLinesList()) {
        if (line->getLinkType() != kLineStandard)
            continue;
        for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (!end || end == point || !isGroupVector(end) || !PointGeometry::equalVector(*end, *point))
                continue;
            line->replaceVector(end, point);
            dropPointIfOrphaned(end);
            break;
        }
    }
    m_currentLine = nullptr;
}

void CDbGroupObject::detachAllLinksOnVector(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    if (point->type() == PointFeature::TypeCurve || !isInALine(point))
        return;
    CDbPointVYN* copy = CDbPointVYN::create(point, kKeepId);
    groupAddVector(copy);
    replaceVectorInLines(point, copy);
}

void CDbGroupObject::detachAllStandardsLinesOnAVector(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    LineObject* line = nullptr;
    if (point->type() == PointFeature::TypeCurve || !linkIsInAStandard(point, kLineStandard, &line))
        return;
    CDbPointVYN* copy = point->copyTheVector();
    groupAddVector(copy);
    replaceVectorInStandardsLines(point, copy);
}

void CDbGroupObject::detachLinesBetweenContour(CDbPointVYN* p, CDbPointVYN* q)
{
    VYN_REQUIRE(p != nullptr && q != nullptr);
    // The walk ends only on q: q must be on p's ring, checked before anything moves.
    bool sameRing = false;
    for (const CDbPointVYN* current = p->next(); current && !sameRing; current = current->next()) {
        sameRing = current == q;
        if (current == p)
            break;
    }
    VYN_REQUIRE(sameRing || p == q);
    for (CDbPointVYN* current = p->gabaritNeighborContourVector(true); current != q;
         current = current->gabaritNeighborContourVector(true)) {
        if (current == p)
            VYN_THROW(FatalError, QStringLiteral("Cannot delete"));
        detachAllLinksOnVector(current);
    }
}

void CDbGroupObject::replaceVectorInLines(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    if (oldPoint == newPoint)
        return;
    for (LineObject* line = groupFirstLine(); line; line = groupNextLine())
        line->replaceVector(oldPoint, newPoint);
}

void CDbGroupObject::replaceVectorInStandardsLines(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    if (oldPoint == newPoint)
        return;
    for (LineObject* line = groupFirstLine(); line; line = groupNextLine()) {
        if (line->getLinkType() == kLineStandard)
            line->replaceVector(oldPoint, newPoint);
    }
}

void CDbGroupObject::removeLineListLines(const QListEx<LineObject*>& lines)
{
    for (LineObject* line : lines)
        removeAndDestroyLine(&line);
}

void CDbGroupObject::removeAllLinksBetweenTwo(LineObject* line, CDbPointVYN* p, CDbPointVYN* q,
                                              QListEx<CDbPointVYN*>& points)
{
    VYN_REQUIRE(line != nullptr && p != nullptr && q != nullptr && touches(line, p));
    // The whole chain is found first: a branch or a dead end refuses before any line goes.
    QListEx<LineObject*> chain{line};
    QListEx<CDbPointVYN*> inner;
    CDbPointVYN* end = farEnd(line, p);
    while (end != q) {
        LineObject* next = groupOtherLine(chain.last(), end);
        VYN_REQUIRE(next != nullptr && !chain.contains(next));
        if (end != p)
            inner.append(end);
        chain.append(next);
        end = farEnd(next, end);
    }
    for (LineObject* doomed : chain)
        removeAndDestroyLine(&doomed);
    points.append(inner);
}

void CDbGroupObject::removeRelatedLinesOfGroup(const QListEx<LineObject*>& keep, bool unselected)
{
    LineObject* line = groupFirstLine();
    while (line) {
        LineObject* following = line->next();
        if (!keep.contains(line) && line->getSelectionLine() != unselected) {
            CDbPointVYN* v1 = line->getV1();
            CDbPointVYN* v2 = line->getV2();
            removeAndDestroyLine(&line);
            dropPointIfOrphaned(v1);
            dropPointIfOrphaned(v2);
        }
        line = following;
    }
}

void CDbGroupObject::removeSameLines()
{
    QListEx<LineObject*> lines = getLinesList();
    m_currentLine = nullptr;
    for (int k = 0; k + 1 < lines.size(); ++k) {
        if (!lines.at(k))
            continue;
        for (int j = k + 1; j < lines.size() && lines.at(k); ++j) {
            LineObject* later = lines.at(j);
            if (!later || !lines.at(k)->egalLine(later))
                continue;
            int doomedIndex = j;
            if (m_mirror && later->getV1()
                && m_mirror->getTagByID(MirrorID(later->Num_ID()))
                    == m_mirror->getTagByID(MirrorID(later->getV1()->Num_ID())))
                doomedIndex = k;
            LineObject* doomed = lines.at(doomedIndex);
            removeAndDestroyLine(&doomed);
            lines[doomedIndex] = nullptr;
        }
    }
}

void CDbGroupObject::ajusteTypeLinesInternes()
{
    if (!isPiece())
        return;
    QListEx<LineObject*> pending = getLinesList();
    GabaritObject* first = getGabarits();
    QListEx<CDbPointVYN*> reached = first ? first->internalVectors() : QListEx<CDbPointVYN*>();
    const auto processEnds = [&](LineObject* line) {
        for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (end && !reached.contains(end) && !(first && first->isVectorContour(end)))
                reached.append(end);
        }
        for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (!end || !first || first->getInternalVectorIndex(end) || first->isVectorContour(end))
                continue;
            if (!end->isTypeOFF())
                end->setVectorTypeONOrOFF(false);
        }
    };
    bool progressed = !reached.isEmpty();
    while (progressed) {
        progressed = false;
        for (int i = 0; i < pending.size();) {
            LineObject* line = pending.at(i);
            if (!reached.contains(line->getV1()) && !reached.contains(line->getV2())) {
                ++i;
                continue;
            }
            pending.removeAt(i);
            progressed = true;
            switch (line->getLinkType()) {
            case kLineStandard:
                line->setType(kLineJoinedToInternal);
                processEnds(line);
                break;
            case kLineContourStretch:
            case kLineDartInSeam:
            case kLineJoinedToInternal:
                processEnds(line);
                break;
            default:
                VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
            }
        }
    }
    for (LineObject* line : pending) {
        if (line->getLinkType() != kLineJoinedToInternal)
            continue;
        line->setType(kLineStandard);
        for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (end)
                end->setVectorTypeONOrOFF(true);
        }
    }
}

void CDbGroupObject::setVectorOnContourAndInternalLine()
{
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        for (LineObject* line = m_firstLine; line; line = line->next()) {
            if (line->getLinkType() != kLineJoinedToInternal)
                continue;
            for (CDbPointVYN* end : {line->getV1(), line->getV2()}) {
                if (end && outline->isVectorContour(end))
                    end->setVectorTypeONOrOFF(true);
            }
        }
    }
}

} // namespace VynSystem
