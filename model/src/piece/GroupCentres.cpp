// Centres of a piece and the size of the emblem strip drawn beside it.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"

#include <cmath>

namespace VynSystem {

namespace {

constexpr double kZeroArea = 1e-12;
constexpr int kCloneEmblemWidth = 16;
constexpr int kLockEmblemWidth = 11;
constexpr int kScaleEmblemWidth = 11;
constexpr int kEmblemPadding = 5;
constexpr int kEmblemHeight = 16;
constexpr double kFullScale = 100.0;

bool isScaled(const DbScaleInfo& info)
{
    switch (info.scaleType) {
    case 0:
        return info.scaleMeasure != 0.0;
    case 1:
    case 2:
        return info.scaleX != kFullScale || info.scaleY != kFullScale;
    default:
        return false;
    }
}

} // namespace

void CDbGroupObject::centerGravity(GeoPoint2D* p) const
{
    VYN_REQUIRE(p != nullptr);
    const GeoRectangle rect = getBoundRect();
    p->setXY((rect.left() + rect.right()) / 2.0, (rect.bottom() + rect.top()) / 2.0);
}

GeoPoint2D CDbGroupObject::gravity(const std::vector<GeoPoint2D>& vertices, bool* ok)
{
    VYN_REQUIRE(vertices.size() >= 3);
    double area = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const GeoPoint2D& a = vertices[i];
        const GeoPoint2D& b = vertices[(i + 1) % vertices.size()];
        const double cross = a.x() * b.y() - b.x() * a.y();
        area += cross / 2.0;
        sx += (a.x() + b.x()) * cross;
        sy += (a.y() + b.y()) * cross;
    }
    if (std::abs(area) > kZeroArea) {
        if (ok)
            *ok = true;
        return GeoPoint2D(sx / (6.0 * area), sy / (6.0 * area));
    }
    VYN_REQUIRE(ok != nullptr);
    *ok = false;
    return GeoPoint2D(sx, sy);
}

QSize CDbGroupObject::emblemsSize() const
{
    int width = 0;
    if (!clones().isEmpty())
        width += kCloneEmblemWidth;
    if (isClone())
        width += kCloneEmblemWidth;
    if (Lock() == eLockAll || (isClone() && Lock() == eLockOnMaster))
        width += kLockEmblemWidth;
    if (isScaled(scaleInfo()))
        width += kScaleEmblemWidth;
    if (width == 0)
        return QSize();
    return QSize(width + kEmblemPadding, kEmblemHeight);
}

} // namespace VynSystem
