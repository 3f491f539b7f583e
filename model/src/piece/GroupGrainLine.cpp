// The grain line of a piece: its length and arrows, its ends in every size, the
// rectangle it is drawn in and its placement inside the piece.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/PieceInfo.h"
#include "model/TextVYN.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VynSystem {

namespace {

// The outline's box carries this margin on every side; the grain line keeps off it.
constexpr double kGrainLineAreaInset = 1.3;
// Shorter than this the line and its arrows cannot be told apart.
constexpr double kMinimumGrainLineLength = 2.5;
// Arrow heads stand this far above the line.
constexpr double kArrowHeight = 0.5;
// A centre this close to the origin has not been placed yet.
constexpr double kUnplacedTolerance = 1e-5;

bool arrowShown(const GrainLineInfo& info)
{
    return info.leftArrowVisible() || info.rightArrowVisible();
}

bool isInitializesGrainLine(const CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    VYN_REQUIRE(piece->isPiece());
    const CDbPointVYN* center = piece->getGrainLineCenter();
    return std::abs(center->x()) > kUnplacedTolerance || std::abs(center->y()) > kUnplacedTolerance;
}

void adjustGrainLinePosition(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    VYN_REQUIRE(piece->isPiece());
    const GeoRectangle area = piece->getGrainLineRectMinMax();
    const double margin = arrowShown(piece->pieceInfo()->grainLineInfo()) ? kArrowHeight : 0.0;
    double xStart = 0.0;
    double xEnd = 0.0;
    double y = 0.0;
    piece->getGrainLineEndPoint(false, nullptr, 0, &xStart, &xEnd, &y);
    CDbPointVYN* center = piece->getGrainLineCenter();
    double x = center->x();
    // Only the top keeps the margin: the arrows are drawn above the line.
    if (y + margin > area.top())
        y = area.top() - margin;
    else if (y < area.bottom())
        y = area.bottom();
    const double halfLength = (xEnd - xStart) / 2.0;
    if (xStart < area.left())
        x = area.left() + halfLength;
    else if (xEnd > area.right())
        x = area.right() - halfLength;
    center->setXY(x, y);
}

// Scans of the inner centre: crossings further than this are not recorded.
constexpr int kMaxCrossings = 100;
// An edge flatter than this along an axis counts as lying on it.
constexpr double kFlatEdge = 0.00001;
// A scan line through a touching vertex is shifted by this much and repeated.
constexpr double kScanShift = 0.00001;

// Offsets from `across` at which the line `along` = at crosses the ring. Axis 0
// scans a vertical line (offsets in y), axis 1 a horizontal one (offsets in x).
std::vector<float> ringCrossings(const CDbPointVYN* head, int axis, double at, double across)
{
    const auto along = [axis](const CDbPointVYN* p) { return axis == 0 ? p->x() : p->y(); };
    const auto other = [axis](const CDbPointVYN* p) { return axis == 0 ? p->y() : p->x(); };
    std::vector<float> crossings;
    const CDbPointVYN* p = head;
    do {
        const CDbPointVYN* q = p->next();
        const double pa = along(p);
        const double qa = along(q);
        // An edge starting on the line counts, one ending on it does not.
        const bool counts = (pa <= qa && at >= pa && at < qa) || (pa >= qa && at > qa && at <= pa);
        if (counts && static_cast<int>(crossings.size()) < kMaxCrossings) {
            const double po = other(p) - across;
            const double qo = other(q) - across;
            double offset;
            if (std::abs(other(p) - other(q)) <= kFlatEdge)
                offset = po;
            else if (std::abs(pa - qa) <= kFlatEdge)
                offset = std::abs(po) < std::abs(qo) ? po : qo;
            else
                offset = po + (qo - po) * (at - pa) / (qa - pa);
            crossings.push_back(static_cast<float>(offset));
        }
        p = q;
    } while (p != head);
    return crossings;
}

// The middle of the widest inside stretch of the scan; fewer than two crossings keep `across`.
double scanCentre(const CDbPointVYN* head, int axis, double at, double across)
{
    std::vector<float> crossings = ringCrossings(head, axis, at, across);
    while (crossings.size() % 2 != 0) {
        at -= kScanShift;
        crossings = ringCrossings(head, axis, at, across);
    }
    if (crossings.size() < 2)
        return across;
    std::sort(crossings.begin(), crossings.end());
    std::size_t best = 0;
    for (std::size_t i = 2; i + 1 < crossings.size(); i += 2) {
        if (std::abs(crossings[i + 1] - crossings[i]) > std::abs(crossings[best + 1] - crossings[best]))
            best = i;
    }
    return across + (static_cast<double>(crossings[best]) + crossings[best + 1]) / 2.0;
}

} // namespace

void CDbGroupObject::calculateGrainLine()
{
    VYN_REQUIRE(isPiece());
    if (getGabarits() && isInitializesGrainLine(this))
        adjustGrainLinePosition(this);
}

void CDbGroupObject::getGrainLineFeature(bool* left, bool* right, double* length) const
{
    VYN_REQUIRE(isPiece());
    const GrainLineInfo& info = m_pieceInfo->grainLineInfo();
    *left = info.leftArrowVisible();
    *right = info.rightArrowVisible();
    *length = info.length();
}

void CDbGroupObject::setGrainLineFeature(bool left, bool right, double length)
{
    VYN_REQUIRE(isPiece());
    GrainLineInfo& info = m_pieceInfo->grainLineInfo();
    info.setLeftArrowVisible(left);
    info.setRightArrowVisible(right);
    info.setLength(length);
}

double CDbGroupObject::getGrainLineLength() const
{
    VYN_REQUIRE(isPiece());
    const double length = getGrainLineRectMinMax().width() * m_pieceInfo->grainLineInfo().length();
    return std::max(length, kMinimumGrainLineLength);
}

GeoRectangle CDbGroupObject::getGrainLineRectMinMax() const
{
    VYN_REQUIRE(isPiece());
    const GabaritObject* outline = getGabarits();
    if (!outline)
        return GeoRectangle();
    GeoRectangle area = outline->getRectBounding();
    area.expand(-kGrainLineAreaInset, -kGrainLineAreaInset);
    return area;
}

void CDbGroupObject::getGrainLineEndPoint(bool graded, const GradationData* nest, short size, double* xStart,
                                          double* xEnd, double* y) const
{
    VYN_REQUIRE(isPiece());
    VYN_REQUIRE(!graded || nest != nullptr);
    const CDbPointVYN* center = getGrainLineCenter();
    GeoPoint2D position = center->position();
    if (graded)
        center->transferGradationInAbsolute(size, nest, &position);
    const double halfLength = getGrainLineLength() / 2.0;
    *xStart = position.x() - halfLength;
    *xEnd = position.x() + halfLength;
    *y = position.y();
}

GeoRectangle CDbGroupObject::getGrainLineBoundingRect(bool graded, const GradationData* nest, short size) const
{
    VYN_REQUIRE(isPiece());
    VYN_REQUIRE(!graded || nest != nullptr);
    double xStart = 0.0;
    double xEnd = 0.0;
    double y = 0.0;
    getGrainLineEndPoint(graded, nest, size, &xStart, &xEnd, &y);
    const double height = arrowShown(m_pieceInfo->grainLineInfo()) ? kArrowHeight : 0.0;
    return GeoRectangle(xStart, xEnd, y, y + height);
}

void CDbGroupObject::setGrainLinePos(double x, double y)
{
    VYN_REQUIRE(isPiece());
    getGrainLineCenter()->setXY(x, y);
}

void CDbGroupObject::calculateCenter(double* x, double* y) const
{
    VYN_REQUIRE(x != nullptr && y != nullptr);
    GabaritObject* outline = getGabarits();
    if (!outline)
        return;
    outline->setMinMax();
    const GeoRectangle box = outline->getRectBounding();
    double cx = (box.left() + box.right()) / 2.0;
    double cy = (box.bottom() + box.top()) / 2.0;
    if (const CDbPointVYN* head = outline->gabaritContourVectors()) {
        cy = scanCentre(head, 0, cx, cy);
        cx = scanCentre(head, 1, cy, cx);
    }
    *x = cx;
    *y = cy;
}

void CDbGroupObject::setTextPieceInfoPos(double x, double y)
{
    if (!isPiece())
        return;
    VYN_REQUIRE(!m_texts.isEmpty());
    m_texts.first()->center()->setXY(x, y);
}

void CDbGroupObject::centerGrainLineAndTextPieceInfo()
{
    if (!isPiece())
        return;
    double x = -1.0;
    double y = -1.0;
    calculateCenter(&x, &y);
    setGrainLinePos(x, y);
    setTextPieceInfoPos(x, y);
}

} // namespace VynSystem
