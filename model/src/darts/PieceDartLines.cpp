// The lines along the legs of a piece's contour darts: the next leg line at a
// point, a dart's lines in order from its close end, and which dart a line or a
// point belongs to.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/LineObject.h"

namespace VynSystem {

namespace {
constexpr short kLineDartOn = 10;
constexpr short kLineDartOff = 11;
} // namespace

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
