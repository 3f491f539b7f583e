// The lines along the legs of a piece's contour darts: making them, the next leg
// line at a point, a dart's lines in order from its close end, the trees of leg
// lines, which dart a line or a point belongs to, and the polygon a dart encloses.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <cmath>

namespace VynSystem {

namespace {
constexpr short kLineDartOn = 10;
constexpr short kLineDartOff = 11;
constexpr double kPleatLengthTolerance = 1e-5;
constexpr short kPleatClose = 5;
constexpr short kPleatOther = 6;

void addDartLine(CDbGroupObject* piece, CDbPointVYN* a, CDbPointVYN* b)
{
    if (a == b)
        return; // the piece takes no line from a point to itself
    LineObject* line = LineObject::newLine();
    line->setV1AndV2(a, b);
    line->setType(kLineDartOn);
    piece->addLine(line);
}

bool touches(const LineObject* line, const CDbPointVYN* point)
{
    return line->getV1() == point || line->getV2() == point;
}

bool sharesAnEnd(const LineObject* a, const LineObject* b)
{
    return touches(b, a->getV1()) || touches(b, a->getV2());
}
} // namespace

void CDbGroupObject::pICCreateAndAddLinesInGroup(DartContour* dart)
{
    VYN_REQUIRE(dart != nullptr);
    CDbPointVYN* pivot = dart->pICGetVector(DartContour::kPivot);
    CDbPointVYN* ends[] = {dart->pICGetVector(DartContour::kCloseEnd), dart->pICGetVector(DartContour::kOtherEnd)};
    VYN_REQUIRE(pivot != nullptr && ends[0] != nullptr && ends[1] != nullptr);
    const double pleatLength = dart->pICGetLengthPleat();
    if (std::abs(pleatLength) <= kPleatLengthTolerance) {
        for (CDbPointVYN* end : ends)
            addDartLine(this, pivot, end);
        return;
    }
    const CDbPointVYN* capuchin = dart->pICGetVector(DartContour::kCapuchinVector);
    VYN_REQUIRE(capuchin != nullptr);
    const short pleatSlots[] = {kPleatClose, kPleatOther};
    for (int i = 0; i < 2; ++i) {
        // A positive pleat stands towards the pivot, a negative one away from it.
        GeoPoint2D position;
        PointGeometry::vectorManagementUnitDist(ends[i], pleatLength, pivot, capuchin, &position);
        CDbPointVYN* pleatPoint = CDbPointVYN::create();
        pleatPoint->setXY(position.x(), position.y());
        pleatPoint->setType(PointFeature::TypeCorner);
        pleatPoint->setSelection(true);
        dart->pICSetVector(pleatSlots[i], pleatPoint);
        groupAddVector(pleatPoint);
        addDartLine(this, pivot, pleatPoint);
        addDartLine(this, ends[i], pleatPoint);
    }
}

LineObject* CDbGroupObject::pICGetLineNext(const LineObject* previous, const CDbPointVYN* point, CDbPointVYN** far)
{
    VYN_REQUIRE(point != nullptr && far != nullptr);
    for (LineObject* line = groupFirstLine(); line; line = groupNextLine()) {
        const short type = line->getLinkType();
        if (line == previous || (type != kLineDartOn && type != kLineDartOff))
            continue;
        if (line->getV1() == point || line->getV2() == point) {
            *far = line->getV1() == point ? line->getV2() : line->getV1();
            return line;
        }
    }
    *far = nullptr;
    return nullptr;
}

QListEx<LineObject*> CDbGroupObject::pICOrderedListOfLinksFormedDartContour(const DartContour* dart)
{
    VYN_REQUIRE(dart != nullptr);
    QListEx<LineObject*> lines;
    CDbPointVYN* closeEnd = dart->pICGetVector(DartContour::kCloseEnd);
    CDbPointVYN* otherEnd = dart->pICGetVector(DartContour::kOtherEnd);
    if (!closeEnd)
        return lines;
    CDbPointVYN* far = nullptr;
    LineObject* line = pICGetLineNext(nullptr, closeEnd, &far);
    while (line && !lines.contains(line)) {
        lines.prepend(line);
        // After the second line a dart end closes the chain; after the first the walk goes on.
        if (lines.size() >= 2 && (far == otherEnd || far == closeEnd))
            break;
        if (!far)
            break;
        line = pICGetLineNext(line, far, &far);
    }
    return lines;
}

bool CDbGroupObject::pICIsLine(const LineObject* line, DartContour** dart)
{
    VYN_REQUIRE(line != nullptr);
    if (dart)
        *dart = nullptr;
    if (line->getLinkType() != kLineDartOn)
        return false;
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        for (DartContour* current = outline->pICGabGetPremiereDart(); current;
             current = current->pICGabGetDartNext()) {
            if (pICOrderedListOfLinksFormedDartContour(current).contains(const_cast<LineObject*>(line))) {
                if (dart)
                    *dart = current;
                return true;
            }
        }
    }
    return false;
}

QListEx<LineObject*> CDbGroupObject::pICGetTreeLines(const DartContour* dart, short type, CDbPointVYN* start,
                                                    CDbPointVYN* stop, const QListEx<LineObject*>& frontier,
                                                    QListEx<LineObject*>* found)
{
    if (type != kLineDartOn && type != kLineDartOff)
        return {};
    VYN_REQUIRE(dart != nullptr && start != nullptr && stop != nullptr);
    QListEx<LineObject*> local;
    QListEx<LineObject*>& accumulated = found ? *found : local;
    QListEx<LineObject*> nextFrontier;
    auto grow = [&](LineObject* line) {
        accumulated.append(line);
        if (!touches(line, stop))
            nextFrontier.append(line);
    };
    if (frontier.isEmpty()) {
        for (LineObject* line = m_firstLine; line; line = line->next()) {
            if (line->getLinkType() == type && touches(line, start))
                grow(line);
        }
    } else {
        for (const LineObject* from : frontier) {
            for (LineObject* line = m_firstLine; line; line = line->next()) {
                if (line != from && line->getLinkType() == type && sharesAnEnd(from, line)
                    && !accumulated.contains(line))
                    grow(line);
            }
        }
    }
    if (!nextFrontier.isEmpty())
        pICGetTreeLines(dart, type, start, stop, nextFrontier, &accumulated);
    return accumulated;
}

bool CDbGroupObject::pICIsInternalVector(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    const short numbers[] = {DartContour::kPivot, kPleatClose, kPleatOther};
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        for (const DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext()) {
            for (short number : numbers) {
                if (dart->pICGetVector(number) == point)
                    return true;
            }
        }
    }
    return false;
}

bool CDbGroupObject::pICIsInternalVector(const DartContour* dart, const CDbPointVYN* point)
{
    VYN_REQUIRE(dart != nullptr && point != nullptr);
    for (const LineObject* line : pICOrderedListOfLinksFormedDartContour(dart)) {
        if (touches(line, point))
            return true;
    }
    return false;
}

bool PIC_Est_Lien(CDbGroupObject* piece, DartContour* dart, LineObject* line)
{
    VYN_REQUIRE(piece != nullptr && dart != nullptr && line != nullptr);
    return piece->pICOrderedListOfLinksFormedDartContour(dart).contains(line);
}

bool CDbGroupObject::pICIsToWhichDart(const CDbPointVYN* point, DartContour** dart, short* number) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr && number != nullptr);
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        if (DartContour* found = outline->pICGabIsWhichDart(point, number)) {
            *dart = found;
            return true;
        }
    }
    *dart = nullptr;
    return false;
}

} // namespace VynSystem
