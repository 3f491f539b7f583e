// GeoRectangle: comparison, containment, growth and moves of the axis-aligned box,
// its tests against lines, and its JSON and single-precision stream forms.
#include "geometry/Rectangle.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"
#include "geometry/Line2D.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include <QDataStream>

#include <boost/format.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace VynSystem {

namespace {
// r2 must overlap r1 by this share of its own length to count as lying on r1's edge.
constexpr double kEdgeOverlapShare = 0.6;
// The overlap must reach this share of the shorter interval for the bases to see each other.
constexpr double kBaseOverlapShare = 0.5;

// An interval [lo, hi] of a rectangle along one axis.
struct Interval {
    double lo;
    double hi;
};

Interval along(const GeoRectangle& r, bool alongX)
{
    return alongX ? Interval{r.left(), r.right()} : Interval{r.bottom(), r.top()};
}

// Both boxes sorted to their minimum and maximum x and y.
struct Box {
    double xMin, xMax, yMin, yMax;
};

Box sorted(const GeoRectangle& r)
{
    return {std::min(r.left(), r.right()), std::max(r.left(), r.right()), std::min(r.bottom(), r.top()),
            std::max(r.bottom(), r.top())};
}

// Narrowing beyond the float range is undefined: such values saturate, which keeps the
// order of the four values (a cleared box still reads back inverted).
float toSingle(double v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

// Both axes inverted: the stored form of an empty (cleared) rectangle.
bool isInvertedForm(double left, double right, double bottom, double top)
{
    return bottom > top && left > right;
}

// NaN, or one axis inverted: no rectangle of the kernel writes this.
bool isMalformed(double left, double right, double bottom, double top)
{
    if (std::isnan(left) || std::isnan(right) || std::isnan(bottom) || std::isnan(top))
        return true;
    return (bottom > top) != (left > right);
}
} // namespace

GeoRectangle::GeoRectangle(const GeoPoint2D& a, const GeoPoint2D& b)
{
    setRect(a, b);
}

GeoRectangle::GeoRectangle(const GeoPoint2D& p) : GeoRectangle(p, p) {}

GeoRectangle::GeoRectangle(double left, double right, double bottom, double top)
    : m_valid(true), m_left(left), m_right(right), m_bottom(bottom), m_top(top)
{
}

GeoRectangle::GeoRectangle(const QRectF& r)
    : m_valid(true), m_left(r.left()), m_right(r.right()), m_bottom(r.top()), m_top(r.bottom())
{
}

XJsonObject GeoRectangle::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("bottom"), m_bottom);
    json.insert(QStringLiteral("top"), m_top);
    json.insert(QStringLiteral("left"), m_left);
    json.insert(QStringLiteral("right"), m_right);
    return json;
}

bool GeoRectangle::fromJson(const XJsonObject& json)
{
    const QString keys[] = {QStringLiteral("bottom"), QStringLiteral("top"), QStringLiteral("left"),
                            QStringLiteral("right")};
    for (const QString& key : keys)
        if (!json.value(key).isDouble())
            return false;
    const double bottom = json.value(keys[0]).toDouble();
    const double top = json.value(keys[1]).toDouble();
    const double left = json.value(keys[2]).toDouble();
    const double right = json.value(keys[3]).toDouble();
    if (isMalformed(left, right, bottom, top))
        return false;

    // The flag is not stored: reading never sets it, and only the cleared form clears it.
    m_left = left;
    m_right = right;
    m_bottom = bottom;
    m_top = top;
    if (isInvertedForm(left, right, bottom, top))
        m_valid = false;
    return true;
}

GeoRectangle::operator QRectF() const
{
    if (!m_valid)
        return QRectF();
    return QRectF(std::min(m_left, m_right), std::min(m_bottom, m_top), std::fabs(m_right - m_left),
                  std::fabs(m_top - m_bottom));
}

void GeoRectangle::setRect(double left, double right, double bottom, double top)
{
    m_valid = true;
    m_left = left;
    m_right = right;
    m_bottom = bottom;
    m_top = top;
}

void GeoRectangle::setRect(const GeoPoint2D& a, const GeoPoint2D& b)
{
    setRect(std::min(a.x(), b.x()), std::max(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.y(), b.y()));
}

double GeoRectangle::width() const
{
    return std::max(m_right - m_left, 0.0);
}

double GeoRectangle::height() const
{
    return std::max(m_top - m_bottom, 0.0);
}

double GeoRectangle::surface() const
{
    return height() * width();
}

void GeoRectangle::clear()
{
    m_valid = false;
    m_left = m_bottom = kGeoInfinity;
    m_right = m_top = -kGeoInfinity;
}

void GeoRectangle::resetRect()
{
    if (m_left > m_right)
        std::swap(m_left, m_right);
    if (m_bottom > m_top)
        std::swap(m_bottom, m_top);
}

std::string GeoRectangle::toString() const
{
    if (!m_valid)
        return "()";
    return (boost::format("(%g, %g, %g, %g)") % m_left % m_right % m_bottom % m_top).str();
}

GeoPoint2D GeoRectangle::leftBottom() const
{
    return GeoPoint2D(m_left, m_bottom);
}

GeoPoint2D GeoRectangle::leftTop() const
{
    return GeoPoint2D(m_left, m_top);
}

GeoPoint2D GeoRectangle::rightBottom() const
{
    return GeoPoint2D(m_right, m_bottom);
}

GeoPoint2D GeoRectangle::rightTop() const
{
    return GeoPoint2D(m_right, m_top);
}

GeoPoint2D GeoRectangle::center() const
{
    return GeoPoint2D((m_right + m_left) * 0.5, (m_top + m_bottom) * 0.5);
}

bool GeoRectangle::operator==(const GeoRectangle& r) const
{
    return equals(r, kZeroMagnitude);
}

bool GeoRectangle::operator!=(const GeoRectangle& r) const
{
    return !(*this == r);
}

bool GeoRectangle::equals(const GeoRectangle& r, double tol) const
{
    return m_valid && r.m_valid && std::fabs(m_left - r.m_left) <= tol && std::fabs(m_right - r.m_right) <= tol
        && std::fabs(m_bottom - r.m_bottom) <= tol && std::fabs(m_top - r.m_top) <= tol;
}

bool GeoRectangle::empty() const
{
    const auto flat = [](double a, double b) {
        return std::fabs(a - b) <= kZeroMagnitude * std::max(std::fabs(a), std::fabs(b));
    };
    return flat(m_left, m_right) || flat(m_bottom, m_top);
}

bool GeoRectangle::contains(const GeoPoint2D& p) const
{
    return m_valid && m_left <= p.x() && p.x() <= m_right && m_bottom <= p.y() && p.y() <= m_top;
}

bool GeoRectangle::contains(const GeoRectangle& r) const
{
    return m_valid && m_left >= r.m_left && m_right <= r.m_right && m_bottom >= r.m_bottom && m_top <= r.m_top;
}

bool GeoRectangle::intersect(const GeoRectangle& r, bool touching) const
{
    const Box a = sorted(*this);
    const Box b = sorted(r);
    if (touching)
        return !(a.xMax < b.xMin || a.xMin > b.xMax || a.yMax < b.yMin || a.yMin > b.yMax);
    return !(a.xMax <= b.xMin || a.xMin >= b.xMax || a.yMax <= b.yMin || a.yMin >= b.yMax);
}

bool GeoRectangle::intersect(const GeoLine2D& l) const
{
    const GeoSegment2D sides[] = {GeoSegment2D(leftTop(), leftBottom()), GeoSegment2D(rightTop(), rightBottom()),
                                  GeoSegment2D(leftTop(), rightTop()), GeoSegment2D(leftBottom(), rightBottom())};
    for (const GeoSegment2D& side : sides)
        if (l.intersect(side, nullptr, true, nullptr))
            return true;
    return false;
}

bool GeoRectangle::intersect(const GeoLine2D& l, GeoPoint2D& p1, GeoPoint2D& p2) const
{
    enum { Left, Right, Top, Bottom, SideCount };
    const GeoSegment2D sides[SideCount] = {GeoSegment2D(leftTop(), leftBottom()),
                                           GeoSegment2D(rightTop(), rightBottom()),
                                           GeoSegment2D(leftTop(), rightTop()),
                                           GeoSegment2D(leftBottom(), rightBottom())};
    GeoPoint2D crossing[SideCount];
    bool hit[SideCount];
    for (int i = 0; i < SideCount; ++i)
        hit[i] = l.intersect(sides[i], &crossing[i], true, nullptr);

    p1 = hit[Left] ? crossing[Left] : hit[Right] ? crossing[Right] : crossing[Top];
    p2 = hit[Bottom] ? crossing[Bottom] : hit[Top] ? crossing[Top] : crossing[Right];
    // Through a corner two sides report the same point: take the far crossing instead,
    // so that the pair spans the chord.
    for (const int side : {Bottom, Top, Right}) {
        if (!p2.equals(p1, kPointEqualTolerance))
            break;
        if (hit[side])
            p2 = crossing[side];
    }
    return hit[Left] || hit[Right] || hit[Top] || hit[Bottom];
}

bool GeoRectangle::rectangleMayBeIncludedInEdge(GeoRectangle r1, GeoRectangle r2, bool alongX)
{
    const Interval a = along(r1, alongX);
    const Interval b = along(r2, alongX);
    const bool startIn = a.lo <= b.lo && b.lo <= a.hi;
    const bool endIn = a.lo <= b.hi && b.hi <= a.hi;
    if ((startIn && endIn) || (b.lo <= a.lo && a.hi <= b.hi))
        return true;
    if (!startIn && !endIn)
        return false;
    const double share = (b.hi - b.lo) * kEdgeOverlapShare;
    if (startIn)
        return share <= a.hi - b.lo;
    return b.hi - a.lo >= share;
}

bool GeoRectangle::rectangleSeenByRectangleBase(GeoRectangle r1, GeoRectangle r2, bool alongX)
{
    Interval a = along(r1, alongX);
    Interval b = along(r2, alongX);
    if (a.hi - a.lo >= b.hi - b.lo)
        std::swap(a, b);
    const double half = (a.hi - a.lo) * kBaseOverlapShare;
    const bool startIn = b.lo <= a.lo && a.lo <= b.hi;
    const bool endIn = b.lo <= a.hi && a.hi <= b.hi;
    if ((startIn && endIn) || (a.lo <= b.lo && a.hi >= b.hi))
        return true;
    if (startIn)
        return b.hi - a.lo >= half;
    return endIn && half <= a.hi - b.lo;
}

GeoRectangle& GeoRectangle::include(const GeoPoint2D& p)
{
    if (!p.isValid())
        return *this;
    if (!m_valid) {
        setRect(p, p);
        return *this;
    }
    m_left = std::min(m_left, p.x());
    m_right = std::max(m_right, p.x());
    m_bottom = std::min(m_bottom, p.y());
    m_top = std::max(m_top, p.y());
    return *this;
}

GeoRectangle& GeoRectangle::include(const GeoPoint2D& p, GeoTransform* t)
{
    if (!t)
        return include(p);
    GeoPoint2D image;
    t->applyToPoint(p, image);
    return include(image);
}

GeoRectangle& GeoRectangle::include(const GeoRectangle& r)
{
    // An empty box holds no extent: its coordinates (zeros, or the inverted clear()
    // form) would otherwise drag the sides out.
    if (!r.m_valid)
        return *this;
    if (!m_valid) {
        *this = r;
        return *this;
    }
    m_left = std::min(m_left, r.m_left);
    m_right = std::max(m_right, r.m_right);
    m_bottom = std::min(m_bottom, r.m_bottom);
    m_top = std::max(m_top, r.m_top);
    return *this;
}

GeoRectangle GeoRectangle::unite(const GeoRectangle& r) const
{
    GeoRectangle united(*this);
    united.include(r);
    return united;
}

GeoRectangle GeoRectangle::intersected(const GeoRectangle& r) const
{
    const Box a = sorted(*this);
    const Box b = sorted(r);
    if (a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin)
        return GeoRectangle();
    return GeoRectangle(std::max(a.xMin, b.xMin), std::min(a.xMax, b.xMax), std::max(a.yMin, b.yMin),
                        std::min(a.yMax, b.yMax));
}

void GeoRectangle::expand(double d)
{
    expand(d, d);
}

void GeoRectangle::expand(double dx, double dy)
{
    m_left -= dx;
    m_right += dx;
    m_bottom -= dy;
    m_top += dy;
}

void GeoRectangle::unequalExpand(double dLeft, double dTop, double dRight, double dBottom)
{
    m_left -= dLeft;
    m_top += dTop;
    m_right += dRight;
    m_bottom -= dBottom;
}

GeoRectangle GeoRectangle::expanded(double d) const
{
    return expanded(d, d);
}

GeoRectangle GeoRectangle::expanded(double dx, double dy) const
{
    return GeoRectangle(m_left - dx, m_right + dx, m_bottom - dy, m_top + dy);
}

void GeoRectangle::translate(const GeoPoint2D& v)
{
    translate(v.x(), v.y());
}

void GeoRectangle::translate(double dx, double dy)
{
    m_left += dx;
    m_right += dx;
    m_bottom += dy;
    m_top += dy;
}

GeoRectangle& GeoRectangle::operator+=(const GeoPoint2D& v)
{
    translate(v.x(), v.y());
    return *this;
}

GeoRectangle& GeoRectangle::operator-=(const GeoPoint2D& v)
{
    translate(-v.x(), -v.y());
    return *this;
}

GeoRectangle GeoRectangle::translated(const GeoPoint2D& v) const
{
    return translated(v.x(), v.y());
}

GeoRectangle GeoRectangle::translated(double dx, double dy) const
{
    return GeoRectangle(m_left + dx, m_right + dx, m_bottom + dy, m_top + dy);
}

GeoRectangle GeoRectangle::operator+(const GeoPoint2D& v) const
{
    return translated(v.x(), v.y());
}

GeoRectangle GeoRectangle::operator-(const GeoPoint2D& v) const
{
    return translated(-v.x(), -v.y());
}

void GeoRectangle::scale(double sx, double sy)
{
    const double dx = (sx - 1.0) * width() * 0.5;
    const double dy = (sy - 1.0) * height() * 0.5;
    m_left -= dx;
    m_right += dx;
    m_bottom -= dy;
    m_top += dy;
}

GeoRectangle GeoRectangle::scaled(double sx, double sy) const
{
    GeoRectangle copy(m_left, m_right, m_bottom, m_top);
    copy.scale(sx, sy);
    return copy;
}

void GeoRectangle::rotate90(const GeoPoint2D& c)
{
    const double sum = c.x() + c.y();
    const double shift = c.y() - c.x();
    const double left = sum - m_top;
    const double right = sum - m_bottom;
    const double bottom = m_left + shift;
    const double top = m_right + shift;
    m_left = left;
    m_right = right;
    m_bottom = bottom;
    m_top = top;
}

void GeoRectangle::rotate180(const GeoPoint2D& c)
{
    const double left = 2.0 * c.x() - m_right;
    const double right = 2.0 * c.x() - m_left;
    const double bottom = 2.0 * c.y() - m_top;
    const double top = 2.0 * c.y() - m_bottom;
    m_left = left;
    m_right = right;
    m_bottom = bottom;
    m_top = top;
}

GeoPoint2D GeoRectangle::normalized(const GeoPoint2D& p) const
{
    if (!m_valid)
        return GeoPoint2D(-1.0, -1.0);
    return GeoPoint2D((p.x() - m_left) / width(), (p.y() - m_bottom) / height());
}

void writeRectangle(QDataStream& s, const GeoRectangle& r)
{
    s << toSingle(r.bottom()) << toSingle(r.left()) << toSingle(r.top()) << toSingle(r.right());
}

void readRectangle(QDataStream& s, GeoRectangle* r)
{
    VYN_REQUIRE(r != nullptr);
    float bottom = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    s >> bottom >> left >> top >> right;
    // A short or failed read yields zeros: keep the rectangle as it was.
    if (s.status() != QDataStream::Ok)
        return;
    if (isMalformed(left, right, bottom, top)) {
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    const bool wasValid = r->isValid();
    r->setRect(left, right, bottom, top);
    if (!wasValid || isInvertedForm(left, right, bottom, top))
        r->invalidate();
}

} // namespace VynSystem
