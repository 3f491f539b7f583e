// A picture placed on a piece by four corner points. Squaring keeps the corners a
// rectangle; it is computed on plain positions first, so a refusal in any size
// leaves every corner as it was.
#include "model/CDbImage.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/GradationData.h"

#include <QCoreApplication>
#include <QLineF>

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <vector>

namespace VynSystem {

namespace {

using Quad = std::array<GeoPoint2D, 4>;

constexpr int kCornerCount = 4;
// A corner is right when its angle is within this of a quarter turn (radians).
constexpr double kRightAngleTolerance = 3e-4;
// Room around the corners that picking an image allows.
constexpr double kBoundMargin = 1.3;

const char* const kBaseDataKey = "base_data";
const char* const kCornersKey = "point_indexs";
const char* const kImageIdKey = "image_id";

// A corner's reference: the point's id, or an empty object for no point.
XJsonObject pointReference(const CDbPointVYN* point)
{
    return point ? point->Num_ID().toJson() : XJsonObject();
}

// Walks a contour ring once; a ring that never comes back to its head stops
// after as many steps as a contour can hold.
CDbPointVYN* findOnRing(CDbPointVYN* head, const CDbID& id)
{
    CDbPointVYN* point = head;
    for (int steps = 0; point && steps <= std::numeric_limits<short>::max(); ++steps) {
        if (point->Num_ID() == id)
            return point;
        point = point->next();
        if (point == head)
            break;
    }
    return nullptr;
}

// Search by id among the piece's own points, every outline's contour and every
// outline's internal points. Kept local until the model has a general search by id.
CDbPointVYN* findPointById(const CDbGroupObject* piece, const CDbID& id)
{
    for (CDbPointVYN* point = piece->groupVectors(); point; point = point->next()) {
        if (point->Num_ID() == id)
            return point;
    }
    for (GabaritObject* outline = piece->getGabarits(); outline; outline = outline->nextGabarit()) {
        if (CDbPointVYN* point = findOnRing(outline->gabaritContourVectors(), id))
            return point;
        for (CDbPointVYN* point : outline->internalVectors()) {
            if (point && point->Num_ID() == id)
                return point;
        }
    }
    return nullptr;
}

// Resolves a corner reference: an empty reference is no point; an id that the
// piece does not hold refuses the image.
CDbPointVYN* findImagePoint(const XJsonObject& reference, const CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    if (reference.isEmpty())
        return nullptr;
    CDbID id;
    id.fromJson(reference);
    CDbPointVYN* point = findPointById(piece, id);
    VYN_REQUIRE(point != nullptr);
    return point;
}

const CDbImage* requireSource(const CDbImage* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

bool isRightAngle(const GeoPoint2D& corner, const GeoPoint2D& towardsFirst, const GeoPoint2D& towardsSecond)
{
    const double angle = (towardsFirst - corner).angleRad(towardsSecond - corner);
    return std::fabs(std::fabs(angle) - M_PI / 2.0) <= kRightAngleTolerance;
}

// Moves the two corners that follow from the right one so that the quadrilateral
// becomes a rectangle; A = LeftBottom, B = LeftTop, C = RightTop, D = RightBottom.
void squareQuad(Quad& q)
{
    GeoPoint2D& a = q[CDbImage::LeftBottom];
    GeoPoint2D& b = q[CDbImage::LeftTop];
    GeoPoint2D& c = q[CDbImage::RightTop];
    GeoPoint2D& d = q[CDbImage::RightBottom];
    const bool rightA = isRightAngle(a, b, d);
    const bool rightC = isRightAngle(c, b, d);
    if (rightA && !rightC) {
        const GeoPoint2D newB = c.projected(a, b);
        const GeoPoint2D newD = c.projected(a, d);
        b = newB;
        d = newD;
        return;
    }
    if (!rightA && rightC) {
        const GeoPoint2D newB = a.projected(c, b);
        const GeoPoint2D newD = a.projected(c, d);
        b = newB;
        d = newD;
        return;
    }
    if (!rightA && !rightC) {
        const bool rightB = isRightAngle(b, a, c);
        const bool rightD = isRightAngle(d, a, c);
        // The user's geometry, not a broken state: the user can correct it.
        if (rightB != rightD)
            VYN_THROW(NonFatalError, QCoreApplication::translate(
                                         "VynSystem::CDbImage", "Cannot modify, one or more images are not polygons."));
    }
}

void collectBoundedIntersections(const std::array<QLineF, kCornerCount>& sides, const QLineF& segment,
                                 std::vector<QPointF>* points, bool stopAtFirst)
{
    for (const QLineF& side : sides) {
        QPointF where;
        if (segment.intersects(side, &where) == QLineF::BoundedIntersection) {
            points->push_back(where);
            if (stopAtFirst)
                return;
        }
    }
}

} // namespace

CDbImage::CDbImage() : CDbObjetVYN()
{
    initialize();
}

CDbImage::CDbImage(CDbImage* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode)
{
    VYN_REQUIRE(targetPiece != nullptr);
    initialize();
    // Modes that keep the source's ids find the counterparts by id.
    const bool byStructure = !(mode == kKeepId || static_cast<int>(mode) == 2);
    bool hasCorner = false;
    for (CDbPointVYN* corner : source->m_corners)
        hasCorner = hasCorner || corner != nullptr;
    VYN_REQUIRE(!hasCorner || sourcePiece != nullptr);
    if (targetPiece->isMirror() && mode == kNewId)
        VYN_THROW(UnsupportedFeature, QStringLiteral("Copying an image into a mirrored piece is not available yet"));

    for (int i = 0; i < kCornerCount; ++i) {
        const CDbPointVYN* corner = source->m_corners[i];
        m_corners[i] = corner ? sourcePiece->vectorEquivalent(targetPiece, corner, byStructure) : nullptr;
    }
    m_imageId = source->m_imageId;
    // Added last: a refusal above must not leave the piece holding a dead image.
    targetPiece->addImageEnd(this);
}

CDbImage::~CDbImage() = default;

CDbImage* CDbImage::newImage()
{
    return new CDbImage();
}

void CDbImage::destroyImage()
{
    delete this;
}

void CDbImage::destroyImages(QListEx<CDbImage*>& images)
{
    for (int i = images.size() - 1; i >= 0; --i)
        delete images.at(i);
    images.clear();
}

void CDbImage::initialize()
{
    m_corners.fill(nullptr, kCornerCount);
}

QListEx<CDbObjetVYN*> CDbImage::subObjects() const
{
    return QListEx<CDbObjetVYN*>();
}

bool CDbImage::addClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params)
{
    return CDbObjetVYN::addClone(master, clone, params);
}

bool CDbImage::removeClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params)
{
    return CDbObjetVYN::removeClone(master, clone, params);
}

bool CDbImage::modifyClone(const CDbGroupObject* master, CDbObjetVYN* counterpart, CDbGroupObject* clone,
                           const CDbProvideParams& params)
{
    return CDbObjetVYN::modifyClone(master, counterpart, clone, params);
}

bool CDbImage::changeClonePointStatus(const CDbGroupObject* master, CDbGroupObject* clone,
                                      const CDbProvideParams& params)
{
    return CDbObjetVYN::changeClonePointStatus(master, clone, params);
}

bool CDbImage::modifyCloneGabairtTransfert(const CDbGroupObject* master, CDbGroupObject* clone,
                                           CDbObjetVYN* counterpart, const CDbProvideParams& params)
{
    return CDbObjetVYN::modifyCloneGabairtTransfert(master, clone, counterpart, params);
}

bool CDbImage::cloneDifferentUtil(bool flag, CDbObjetVYN* other, const CDbGroupObject* master,
                                  CDbObjetVYN* counterpart, CDbGroupObject* clone, const CDbProvideParams& params)
{
    return CDbObjetVYN::cloneDifferentUtil(flag, other, master, counterpart, clone, params);
}

void CDbImage::destroyCloneElementParamsInstant()
{
    CDbObjetVYN::destroyCloneElementParamsInstant();
}

XJsonObject CDbImage::toJson(const CDbGroupObject* piece) const
{
    VYN_REQUIRE(piece != nullptr);
    XJsonArray corners;
    for (int i = 0; i < kCornerCount; ++i)
        corners.append(pointReference(m_corners.at(i)));

    XJsonObject json;
    json.insert(QLatin1String(kBaseDataKey), CDbObjetVYN::toJson());
    json.insert(QLatin1String(kCornersKey), corners);
    json.insert(QLatin1String(kImageIdKey), m_imageId);
    return json;
}

void CDbImage::fromJson(const XJsonObject& json, CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    // Every corner is resolved before anything is set: a missing point refuses
    // the image as a whole and leaves it as it was.
    const XJsonArray references = json.value(QLatin1String(kCornersKey)).toArray();
    // Only four corners exist; further elements are ignored rather than written
    // past the corner table.
    const int count = std::min(references.size(), kCornerCount);
    std::array<CDbPointVYN*, kCornerCount> resolved{};
    for (int i = 0; i < count; ++i)
        resolved[i] = findImagePoint(references.at(i).toObject(), piece);

    CDbObjetVYN::fromJson(json.value(QLatin1String(kBaseDataKey)).toObject());
    for (int i = 0; i < count; ++i)
        vectorSet(static_cast<Corner>(i), resolved[i]);
    setImageId(json.value(QLatin1String(kImageIdKey)).toString());
}

CDbPointVYN* CDbImage::getVector(Corner c) const
{
    VYN_REQUIRE(c >= LeftBottom && c <= RightBottom);
    return m_corners[c];
}

void CDbImage::vectorSet(Corner c, CDbPointVYN* point)
{
    VYN_REQUIRE(c >= LeftBottom && c <= RightBottom);
    m_corners[c] = point;
}

bool CDbImage::isCornerVisible(Corner c)
{
    return c == LeftBottom || c == RightTop;
}

bool CDbImage::isInThisImage(CDbPointVYN* point, Corner* which)
{
    for (int i = 0; i < kCornerCount; ++i) {
        if (m_corners[i] == point && point != nullptr) {
            if (which)
                *which = static_cast<Corner>(i);
            return true;
        }
    }
    if (which)
        *which = NoCorner;
    return false;
}

void CDbImage::replaceVector(CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    for (CDbPointVYN*& corner : m_corners) {
        if (corner == oldPoint)
            corner = newPoint;
    }
}

bool CDbImage::getSelection()
{
    for (CDbPointVYN* corner : m_corners) {
        if (corner && corner->getVectorSelection())
            return true;
    }
    return false;
}

void CDbImage::setSelection(bool selected)
{
    for (CDbPointVYN* corner : m_corners) {
        if (corner)
            corner->setVectorSelection(selected);
    }
}

GeoRectangle CDbImage::getBoundRect()
{
    VYN_REQUIRE(!m_corners.contains(nullptr));
    GeoRectangle bounds(*m_corners[0]);
    for (int i = 1; i < kCornerCount; ++i)
        bounds.include(*m_corners[i]);
    bounds.expand(kBoundMargin, kBoundMargin);
    return bounds;
}

namespace {

std::array<QLineF, kCornerCount> sidesOf(const QVector<CDbPointVYN*>& corners)
{
    VYN_REQUIRE(!corners.contains(nullptr));
    auto at = [&](int i) { return QPointF(corners[i]->x(), corners[i]->y()); };
    // Sides (i-1, i) for i = 1..3, then the closing side (3, 0): the order decides
    // which intersection comes first.
    return {QLineF(at(0), at(1)), QLineF(at(1), at(2)), QLineF(at(2), at(3)), QLineF(at(3), at(0))};
}

} // namespace

bool CDbImage::isInterSegmentImage(GeoPoint2D* a, GeoPoint2D* b)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    std::vector<QPointF> crossings;
    collectBoundedIntersections(sidesOf(m_corners), QLineF(a->x(), a->y(), b->x(), b->y()), &crossings, true);
    return !crossings.empty();
}

double CDbImage::withInterHavingLgSegment(CDbPointVYN* a, CDbPointVYN* b)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    std::vector<QPointF> crossings;
    collectBoundedIntersections(sidesOf(m_corners), QLineF(a->x(), a->y(), b->x(), b->y()), &crossings, false);
    if (crossings.size() != 2)
        return 0.0;
    return QLineF(crossings[0], crossings[1]).length();
}

void CDbImage::removalOfImageIsolated(CDbGroupObject* piece, QListEx<CDbPointVYN*>& points)
{
    VYN_REQUIRE(piece != nullptr);
    for (CDbImage* image : piece->getImages()) {
        for (CDbPointVYN* corner : image->m_corners) {
            const int at = points.indexOf(corner);
            if (corner && at >= 0)
                points.removeAt(at);
        }
    }
}

void CDbImage::calculatedImage(const GradationData* nest)
{
    VYN_REQUIRE(!m_corners.contains(nullptr));
    Quad base;
    for (int i = 0; i < kCornerCount; ++i)
        base[i] = GeoPoint2D(m_corners[i]->x(), m_corners[i]->y());
    squareQuad(base);

    const bool graded = nest != nullptr && nest->isGradationNestDefined();
    const short sizeCount = graded ? nest->gradationNum() : short(0);

    // Every size is computed before any corner changes: a size that cannot be
    // squared then leaves the image untouched.
    std::vector<Quad> sized;
    sized.reserve(sizeCount > 0 ? sizeCount : 0);
    for (short s = 0; s < sizeCount; ++s) {
        const short sizeNumber = static_cast<short>(s + 1);
        GeoPoint2D pa;
        GeoPoint2D pc;
        m_corners[LeftBottom]->transferGradationInAbsolute(sizeNumber, nest, &pa);
        m_corners[RightTop]->transferGradationInAbsolute(sizeNumber, nest, &pc);
        Quad q;
        q[LeftBottom] = pa;
        q[RightTop] = pc;
        q[LeftTop] = pc.projected(pa, pa + (base[LeftTop] - base[LeftBottom]));
        q[RightBottom] = pa.projected(pc, pc + (base[RightBottom] - base[RightTop]));
        squareQuad(q);
        sized.push_back(q);
    }

    for (int i = 0; i < kCornerCount; ++i)
        *m_corners[i] = base[i];
    if (!graded)
        return;
    for (CDbPointVYN* corner : m_corners)
        CDbPointVYN::setVectorInIrregular(corner, nest);
    for (short s = 0; s < sizeCount; ++s) {
        for (int i = 0; i < kCornerCount; ++i)
            m_corners[i]->transferAbsoluteInGradation(sized[s][i], static_cast<short>(s + 1));
    }
    for (CDbPointVYN* corner : m_corners)
        corner->tryResetGradationInRegular(nest);
}

} // namespace VynSystem
