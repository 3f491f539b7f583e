// The piece's own points beyond the chain: same-position search, point
// addresses used by files and commands, equivalents in copies, contour
// replacement, clean-up and the checks of darts and images.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"
#include "model/TextVYN.h"

namespace VynSystem {

namespace {

[[noreturn]] void unresolvedAddress(bool fromData)
{
    if (fromData)
        VYN_THROW(AssertionError, QStringLiteral("Unexpected Data"));
    VYN_INVALID_OPERATION();
}

CDbPointVYN* firstControl(const CurveObject* curve)
{
    if (!curve || curve->controlPoints().isEmpty())
        return nullptr;
    return curve->controlPoints().first();
}

} // namespace

CDbPointVYN* CDbGroupObject::groupGetNextVector() const
{
    return m_currentVector ? m_currentVector->next() : nullptr;
}

CDbPointVYN* CDbGroupObject::groupGetPreviousVector() const
{
    return m_currentVector ? m_currentVector->previous() : nullptr;
}

bool CDbGroupObject::groupVectorSamePosition(const CDbPointVYN* point, double tolerance, CDbPointVYN** found)
{
    VYN_REQUIRE(point != nullptr && found != nullptr);
    *found = nullptr;
    for (CDbPointVYN* current = groupFirstVector(); current; current = groupNextVector()) {
        const bool contourType =
            current->type() == PointFeature::TypeCorner || current->type() == PointFeature::TypeIntermediate;
        if (contourType && PointGeometry::equalVectorDelta(point, current, tolerance)) {
            *found = current;
            return true;
        }
    }
    return false;
}

void CDbGroupObject::getIndexVector(const CDbPointVYN* point, short* outlineIndex, eLinePoint* kind, short* index,
                                    short* pieceIndex) const
{
    VYN_REQUIRE(outlineIndex != nullptr);
    VYN_REQUIRE(kind != nullptr);
    VYN_REQUIRE(index != nullptr);
    VYN_REQUIRE(pieceIndex != nullptr);
    VYN_REQUIRE(point != nullptr);
    *outlineIndex = 0;
    *kind = eLinePointNone;
    *index = 0;
    *pieceIndex = 0;
    if (const short position = groupGetVectorIndex(point)) {
        *pieceIndex = position;
        *kind = eLinePointPiece;
        return;
    }
    short counter = 0;
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        ++counter;
        if (outline->getVectorIndex(point, kind, index)) {
            *outlineIndex = counter;
            return;
        }
    }
}

CDbPointVYN* CDbGroupObject::getSortVectorIndex(bool flag, short outlineIndex, eLinePoint kind, short index,
                                                short pieceIndex) const
{
    CDbPointVYN* point = nullptr;
    if (pieceIndex > 0 && pieceIndex <= groupVectorQty())
        point = groupGetVectorByIndex(pieceIndex);
    else if (pieceIndex <= 0 && outlineIndex > 0 && outlineIndex <= getGabaritsNumber()) {
        try {
            point = getGabaritByIndex(outlineIndex)->getVectorByIndex(kind, index, flag);
        } catch (const IndexError&) {
            point = nullptr;
        }
    }
    if (!point)
        unresolvedAddress(flag);
    return point;
}

CDbPointVYN* CDbGroupObject::accordingFoundVectorIndex(short outlineIndex, short contourIndex, short curveIndex,
                                                       short pieceIndex, short lineIndex, bool flag) const
{
    CDbPointVYN* point = nullptr;
    if (outlineIndex > 0) {
        const GabaritObject* outline =
            outlineIndex <= getGabaritsNumber() ? getGabaritByIndex(outlineIndex) : nullptr;
        if (outline && contourIndex > 0) {
            if (flag)
                point = outline->gabaritGetContourVectorCycle(contourIndex);
            else if (contourIndex <= outline->gabaritContourVectorQty())
                point = outline->gabaritGetContourVector(contourIndex);
        } else if (outline && curveIndex > 0 && curveIndex <= outline->getNumberContourCurves()) {
            point = firstControl(outline->getCurveByIndex(curveIndex));
        }
    } else if (pieceIndex > 0) {
        point = pieceIndex <= groupVectorQty() ? groupGetVectorByIndex(pieceIndex) : nullptr;
    } else if (lineIndex > 0 && lineIndex <= groupLinesQty()) {
        point = firstControl(groupGetLineByIndex(lineIndex)->getCurveLine());
    }
    if (!point)
        unresolvedAddress(flag);
    return point;
}

GabaritObject* CDbGroupObject::groupEquivalent(const CDbGroupObject* other, const GabaritObject* outline) const
{
    VYN_REQUIRE(other != nullptr);
    if (!outline)
        return nullptr;
    short position = 0;
    short counter = 0;
    for (const GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        ++counter;
        if (current == outline) {
            position = counter;
            break;
        }
    }
    return other->getGabaritByIndex(position);
}

void CDbGroupObject::destroyContourBetween(CDbPointVYN* a, CDbPointVYN* b, bool forward)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    if (a == b)
        return;
    if (!forward)
        std::swap(a, b);
    GabaritObject* first = getGabarits();
    VYN_REQUIRE(first != nullptr && first->isVectorContour(a) && first->isVectorContour(b));
    detachLinesBetweenContour(a, b);
    first->removeAllContourBetween(nullptr, a, b, true);
}

void CDbGroupObject::replaceVectorContour(CDbPointVYN* oldPoint, CDbPointVYN* newPoint, bool forward)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    GabaritObject* first = getGabarits();
    VYN_REQUIRE(first != nullptr && first->isVectorContour(oldPoint) && first->isVectorContour(newPoint));
    destroyContourBetween(oldPoint, newPoint, forward);
    CurveObject* curve = nullptr;
    if (first->isInGabaritCurveEnd(oldPoint, &curve))
        curve->replaceVector(oldPoint, newPoint);
    detachAllLinksOnVector(oldPoint);
    first->cornerCancelIfBorderVector(oldPoint);
    CDbPointVYN::gabaritRemoveContourVector(nullptr, first, oldPoint, true);
    CDbPointVYN::destroyVectorObject(&oldPoint);
}

void CDbGroupObject::removeVIsolatedGroupsAndUnselectedText()
{
    for (CDbPointVYN* point = groupFirstVector(); point;) {
        CDbPointVYN* following = point->next();
        if (!point->getVectorSelection())
            dropPointIfOrphaned(point);
        point = following;
    }
    m_currentVector = nullptr;
    // A piece keeps its piece-information text whatever its selection.
    for (int i = isPiece() ? 1 : 0; i < m_texts.size();) {
        if (m_texts.at(i)->selected())
            ++i;
        else
            delete m_texts.takeAt(i);
    }
}

bool CDbGroupObject::mergeVectorsLayerGroup(double tolerance)
{
    bool merged = false;
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit())
        merged |= outline->vectorsMergeOverlayGabarit(this, tolerance);
    LineObject* line = m_firstLine;
    while (line) {
        CDbPointVYN* v1 = line->getV1();
        CDbPointVYN* v2 = line->getV2();
        GabaritObject* outline1 = nullptr;
        GabaritObject* outline2 = nullptr;
        CDbPointVYN* kept = nullptr;
        if (v1 && v2 && v1 != v2) {
            isVectorContour(v1, &outline1);
            isVectorContour(v2, &outline2);
            if (possibilityFusionVectors(v1, v2, tolerance, outline1, outline2, &kept)) {
                mergingVectors(v1, v2, kept, outline1, outline2);
                merged = true;
                line = m_firstLine;
                continue;
            }
        }
        line = line->next();
    }
    return merged;
}

bool CDbGroupObject::validateVectorsGroups(const CDbInternalDart* dart) const
{
    VYN_REQUIRE(dart != nullptr);
    const short legSlots[][2] = {{2, 6}, {2, 7}, {2, 8}, {3, 6}, {3, 7}, {3, 8}};
    for (const auto& slot : legSlots) {
        const CDbPointVYN* point = dart->dartGetVector(slot[0], slot[1]);
        if (point && !isGroupVector(point))
            return false;
    }
    return isGroupVector(dart->dartGetVector(1, 1)) && isGroupVector(dart->dartGetVector(1, 2));
}

bool CDbGroupObject::validateVectorsGroups(const CDbImage* image) const
{
    VYN_REQUIRE(image != nullptr);
    for (int corner = CDbImage::LeftBottom; corner <= CDbImage::RightBottom; ++corner) {
        const CDbPointVYN* point = image->getVector(static_cast<CDbImage::Corner>(corner));
        if (!point || !isGroupVector(point))
            return false;
    }
    return true;
}

bool CDbGroupObject::verifierGabaritsEvenVectors(const QListEx<CDbGroupObject*>& pieces)
{
    if (pieces.size() < 2)
        return true;
    const auto count = [](const CDbGroupObject* piece) -> short {
        const GabaritObject* first = piece ? piece->getGabarits() : nullptr;
        return first ? first->gabaritContourVectorQty() : 0;
    };
    const short expected = count(pieces.first());
    for (const CDbGroupObject* piece : pieces) {
        if (count(piece) != expected)
            return false;
    }
    return true;
}

bool CDbGroupObject::isVectorInGroupCurve(const CDbPointVYN* point, bool lines, bool ends, bool intermediates,
                                          bool controls, GabaritObject** outline, LineObject** line,
                                          CurveObject** curve) const
{
    VYN_REQUIRE(point != nullptr && outline != nullptr && line != nullptr && curve != nullptr);
    VYN_REQUIRE(ends || intermediates || controls);
    *outline = nullptr;
    *line = nullptr;
    *curve = nullptr;
    if (lines) {
        for (LineObject* current = m_firstLine; current; current = current->next()) {
            CurveObject* held = current->getCurveLine();
            if (held && held->isVectorInCurve(point, ends, intermediates, controls)) {
                *line = current;
                *curve = held;
                return true;
            }
        }
    }
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        if (current->isVectorInGabaritCurve(point, ends, intermediates, controls, curve)) {
            *outline = current;
            return true;
        }
    }
    *curve = nullptr;
    return false;
}

bool CDbGroupObject::isVectorInGroupCurve(const CDbPointVYN* point, bool lines, bool ends, bool intermediates,
                                          bool controls) const
{
    GabaritObject* outline = nullptr;
    LineObject* line = nullptr;
    CurveObject* curve = nullptr;
    return isVectorInGroupCurve(point, lines, ends, intermediates, controls, &outline, &line, &curve);
}

void Purger_Groupe(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    piece->purgeGroup();
}

void Ajoute_Pt_Non_Contour_A_Liste(const GabaritObject* outline, QListEx<CDbPointVYN*>& list, CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    if (!list.contains(point) && !(outline && outline->isVectorContour(point)))
        list.append(point);
}

void Met_Vector_A_OFF_Si_Necessaire(const GabaritObject* outline, CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    if (outline && (outline->getInternalVectorIndex(point) || outline->isVectorContour(point)))
        return;
    if (!point->isTypeOFF())
        point->setVectorTypeONOrOFF(false);
}

void Retirer_Vector_Groupe_Superpose_A(CDbGroupObject* piece, CDbPointVYN* point)
{
    VYN_REQUIRE(piece != nullptr && point != nullptr);
    CDbPointVYN* chosen = nullptr;
    // Never p itself: it would give way to itself and be destroyed.
    for (CDbPointVYN* current = piece->groupFirstVector(); current; current = piece->groupNextVector()) {
        if (current != point && PointGeometry::equalVector(*current, *point))
            chosen = current;
    }
    if (!chosen)
        return;
    piece->replaceVectorInObjects(chosen, point);
    piece->groupRemoveVector(chosen);
    CDbPointVYN::destroyVectorObject(&chosen);
}

} // namespace VynSystem
