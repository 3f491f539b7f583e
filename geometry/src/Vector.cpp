// GeoVector and Geo3Vector: checked vector arithmetic on the array of doubles, the
// breakpoint merges used by the curve code, and the 3-space helpers (cross product,
// angles, rotation about an axis). Arithmetic leaves the sorted flag and grow step.
#include "geometry/Vector.h"

#include "geometry/GeoStatus.h"
#include "geometry/Trnsform.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace VynSystem {

namespace {

// magnitudeNormalize leaves vectors shorter than this alone.
constexpr double kNormalizeMinMagnitude = 1e-6;
// normalize / normalized leave vectors shorter than this alone.
constexpr double kNormalizeTinyMagnitude = 1e-18;
// Starting "best distance" when looking for the candidate nearest a midpoint.
constexpr double kFarDistance = 1e30;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;

} // namespace

// ---------------------------------------------------------------------------------
// GeoVector

GeoVector::GeoVector(int n)
{
    if (n > 0)
        setSize(n);
}

GeoVector::GeoVector(int n, double v)
{
    if (n > 0) {
        setSize(n);
        std::fill_n(m_values.get(), n, v);
    }
}

GeoVector::GeoVector(const GeoRealArray& a)
{
    if (a.size() > 0)
        copy(a, 0, a.size());
}

GeoVector::GeoVector(const GeoVector& w) : GeoRealArray(w) {}

GeoVector& GeoVector::operator=(const GeoVector& w)
{
    GeoRealArray::operator=(w);
    return *this;
}

GeoVector& GeoVector::operator=(double v)
{
    std::fill_n(m_values.get(), m_size, v);
    return *this;
}

GeoVector::~GeoVector() = default;

double& GeoVector::operator[](int i)
{
    VYN_REQUIRE(i >= 0 && i < m_size);
    return m_values[i];
}

double GeoVector::operator[](int i) const
{
    VYN_REQUIRE(i >= 0 && i < m_size);
    return m_values[i];
}

double GeoVector::operator*(const GeoVector& w) const
{
    VYN_REQUIRE(isCompatibleTo(w));
    double sum = 0.0;
    for (int i = 0; i < m_size; ++i)
        sum += m_values[i] * w.m_values[i];
    return sum;
}

GeoVector& GeoVector::operator+=(const GeoVector& w)
{
    VYN_REQUIRE(isCompatibleTo(w));
    for (int i = 0; i < m_size; ++i)
        m_values[i] += w.m_values[i];
    return *this;
}

GeoVector& GeoVector::operator-=(const GeoVector& w)
{
    VYN_REQUIRE(isCompatibleTo(w));
    for (int i = 0; i < m_size; ++i)
        m_values[i] -= w.m_values[i];
    return *this;
}

GeoVector& GeoVector::operator*=(double x)
{
    for (int i = 0; i < m_size; ++i)
        m_values[i] *= x;
    return *this;
}

GeoVector& GeoVector::operator/=(double x)
{
    for (int i = 0; i < m_size; ++i)
        m_values[i] /= x;
    return *this;
}

GeoVector GeoVector::operator+(const GeoVector& w) const
{
    GeoVector result(*this);
    return result += w;
}

GeoVector GeoVector::operator-(const GeoVector& w) const
{
    GeoVector result(*this);
    return result -= w;
}

GeoVector GeoVector::operator*(double x) const
{
    GeoVector result(*this);
    return result *= x;
}

GeoVector GeoVector::operator/(double x) const
{
    GeoVector result(*this);
    return result /= x;
}

GeoVector operator*(double x, const GeoVector& v)
{
    return v * x;
}

bool GeoVector::operator==(const GeoVector& w) const
{
    if (m_size != w.m_size)
        return false;
    for (int i = 0; i < m_size; ++i) {
        if (!(m_values[i] == w.m_values[i]))
            return false;
    }
    return true;
}

double GeoVector::magnitude() const
{
    double sum = 0.0;
    for (int i = 0; i < m_size; ++i)
        sum += m_values[i] * m_values[i];
    return std::sqrt(sum);
}

double GeoVector::magnitudeNormalize()
{
    const double m = magnitude();
    if (m > kNormalizeMinMagnitude)
        *this /= m;
    return m;
}

GeoVector GeoVector::normalize() const
{
    GeoVector result(*this);
    return result.normalized();
}

GeoVector& GeoVector::normalized()
{
    const double m = magnitude();
    if (m > kNormalizeTinyMagnitude)
        *this /= m;
    return *this;
}

GeoVector GeoVector::projectTo(const GeoVector& w)
{
    const GeoVector u = w.normalize();
    return u * (*this * u);
}

GeoVector& GeoVector::linearUniform(int m)
{
    VYN_REQUIRE(m >= 1 && m <= m_size);
    m_size = m;
    // A single value has no step; it takes the start of the unit interval.
    if (m == 1) {
        m_values[0] = 0.0;
        return *this;
    }
    for (int i = 0; i < m; ++i)
        m_values[i] = static_cast<double>(i) / (m - 1);
    return *this;
}

int GeoVector::findSmallestComponent(int start)
{
    VYN_REQUIRE(start >= 0 && start < m_size);
    int smallest = start;
    for (int i = start + 1; i < m_size; ++i) {
        if (m_values[i] < m_values[smallest])
            smallest = i;
    }
    return smallest;
}

GeoVector& GeoVector::shiftLeftFrom(int first, int count)
{
    VYN_REQUIRE(first >= 1 && count >= 0 && count <= m_size - (first - 1));
    double* start = m_values.get() + (first - 1);
    std::copy(start + count, m_values.get() + m_size, start);
    m_size -= count;
    return *this;
}

void GeoVector::replaceValues(const double* values, int count)
{
    setSize(count);
    std::copy_n(values, count, m_values.get());
}

GeoVector& GeoVector::insert(const GeoVector& w)
{
    VYN_REQUIRE(m_size > 0);
    std::vector<double> result;
    for (int i = 0; i + 1 < m_size; ++i) {
        const double low = m_values[i];
        const double high = m_values[i + 1];
        result.push_back(low);
        for (int j = 0; j < w.m_size; ++j) {
            const double e = w.m_values[j];
            if (e > low && e < high)
                result.push_back(e);
        }
    }
    result.push_back(m_values[m_size - 1]);
    replaceValues(result.data(), static_cast<int>(result.size()));
    return *this;
}

GeoVector& GeoVector::combine(const GeoVector& w, double tol)
{
    if (w.m_size <= 2 || m_size == 0)
        return *this;
    // Breakpoints may move while they are merged, so work on a copy of them.
    std::vector<double> v(m_values.get(), m_values.get() + m_size);
    std::vector<double> result;
    const int n = m_size;
    int k = 0;
    for (int i = 0; i + 1 < n; ++i) {
        result.push_back(v[i]);
        if (v[i + 1] - v[i] < tol)
            continue;
        for (int j = k; j < w.m_size; ++j) {
            const double e = w.m_values[j];
            if (e < v[i] || e > v[i + 1])
                continue;
            const bool nearerToLow = v[i + 1] - e > e - v[i];
            if (nearerToLow && e - v[i] <= tol) {
                // Snap onto the lower breakpoint; the first one never moves.
                if (result.size() > 1)
                    result.back() = (v[i] + e) / 2.0;
            } else if (!nearerToLow && v[i + 1] - e <= tol) {
                // Snap onto the upper breakpoint; the last one never moves.
                if (i + 1 != n - 1)
                    v[i + 1] = (v[i + 1] + e) / 2.0;
            } else {
                result.push_back(e);
            }
            k = j + 1;
        }
    }
    result.push_back(v[n - 1]);
    replaceValues(result.data(), static_cast<int>(result.size()));
    return *this;
}

void GeoVector::refineSubset(GeoVector& w)
{
    VYN_REQUIRE(w.m_size > 0);
    std::vector<double> result;
    for (int k = 0; k + 1 < w.m_size; ++k) {
        const double low = w.m_values[k];
        const double high = w.m_values[k + 1];
        const double middle = (low + high) / 2.0;
        result.push_back(low);
        double bestDistance = kFarDistance;
        int best = -1;
        for (int i = 0; i < m_size; ++i) {
            const double candidate = m_values[i];
            if (candidate > low && candidate < high && std::abs(candidate - middle) < bestDistance) {
                bestDistance = std::abs(candidate - middle);
                best = i;
            }
        }
        if (best >= 0)
            result.push_back(m_values[best]);
    }
    result.push_back(w.m_values[w.m_size - 1]);
    w.replaceValues(result.data(), static_cast<int>(result.size()));
}

void GeoVector::subset(int m, GeoVector& out)
{
    // out may be this vector: sample from a copy.
    const std::vector<double> v(m_values.get(), m_values.get() + m_size);
    const int n = m_size;
    out.removeAll();
    if (m > n) {
        out.replaceValues(v.data(), n);
        return;
    }
    if (m <= 0)
        return;
    // One sample has no step: it is the first value.
    if (m == 1) {
        out.replaceValues(v.data(), 1);
        return;
    }
    std::vector<double> samples;
    const double step = static_cast<double>(n - 1) / (m - 1);
    for (int c = 0; c < m; ++c) {
        const double p = c * step;
        const int k = std::min(n - 2, static_cast<int>(p));
        samples.push_back(v[k] + (p - k) * (v[k + 1] - v[k]));
    }
    out.replaceValues(samples.data(), m);
}

void GeoVector::swap(GeoVector& w)
{
    std::swap(m_values, w.m_values);
    std::swap(m_size, w.m_size);
    std::swap(m_capacity, w.m_capacity);
}

// ---------------------------------------------------------------------------------
// Geo3Vector

Geo3Vector::Geo3Vector() : GeoVector(3) {}

Geo3Vector::Geo3Vector(double x, double y, double z) : GeoVector(3)
{
    set(x, y, z);
}

Geo3Vector::Geo3Vector(const GeoPoint2D& p) : GeoVector(3)
{
    set(p.x(), p.y(), 0.0);
}

Geo3Vector::Geo3Vector(const GeoVector& v) : GeoVector(v)
{
    VYN_REQUIRE(v.size() == 3);
}

Geo3Vector::Geo3Vector(const Geo3Vector& v) : GeoVector(v) {}

Geo3Vector& Geo3Vector::operator=(const Geo3Vector& v)
{
    GeoVector::operator=(v);
    return *this;
}

Geo3Vector& Geo3Vector::operator=(const GeoPoint2D& p)
{
    if (m_size != 3)
        setSize(3);
    set(p.x(), p.y(), 0.0);
    return *this;
}

Geo3Vector::~Geo3Vector() = default;

void Geo3Vector::set(double x, double y, double z)
{
    VYN_REQUIRE(m_values && m_size == 3);
    m_values[0] = x;
    m_values[1] = y;
    m_values[2] = z;
}

GeoPoint2D Geo3Vector::asPoint() const
{
    const GeoVector& v = *this;
    return GeoPoint2D(v[0], v[1]);
}

Geo3Vector Geo3Vector::negate() const
{
    VYN_REQUIRE(m_values && m_size == 3);
    return Geo3Vector(-m_values[0], -m_values[1], -m_values[2]);
}

Geo3Vector& Geo3Vector::operator-()
{
    set(-(*this)[0], -(*this)[1], -(*this)[2]);
    return *this;
}

Geo3Vector Geo3Vector::operator^(const Geo3Vector& w) const
{
    const GeoVector& v = *this;
    const GeoVector& u = w;
    return Geo3Vector(v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2], v[0] * u[1] - v[1] * u[0]);
}

GeoPoint2D Geo3Vector::operator+(const GeoPoint2D& p) const
{
    const GeoVector& v = *this;
    return GeoPoint2D(p.x() + v[0], p.y() + v[1]);
}

GeoPoint2D Geo3Vector::operator-(const GeoPoint2D& p) const
{
    const GeoVector& v = *this;
    return GeoPoint2D(v[0] - p.x(), v[1] - p.y());
}

GeoPoint2D operator+(const GeoPoint2D& p, const Geo3Vector& v)
{
    return v + p;
}

GeoPoint2D operator-(const GeoPoint2D& p, const Geo3Vector& v)
{
    const GeoVector& w = v;
    return GeoPoint2D(p.x() - w[0], p.y() - w[1]);
}

bool Geo3Vector::isParallelTo(const Geo3Vector& w) const
{
    return std::abs(*this * w - 1.0) <= kPivotTolerance;
}

bool Geo3Vector::isPerpendicularTo(const Geo3Vector& w) const
{
    return std::abs(*this * w) <= kPivotTolerance;
}

double Geo3Vector::angleTo(const Geo3Vector& w) const
{
    // Rounding can push the cosine of (anti)parallel vectors just past 1.
    const double cosine = *this * w / (w.magnitude() * magnitude());
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double Geo3Vector::angleTo(const Geo3Vector& w, const Geo3Vector& ref) const
{
    const double q = *this * w / (magnitude() * w.magnitude());
    double angle = std::acos(std::clamp(q, -1.0, 1.0));
    if (ref * (*this ^ w) < 0.0)
        angle = kTwoPi - angle;
    return angle;
}

double Geo3Vector::distanceTo(const Geo3Vector& w) const
{
    const double d = *this * w;
    return (*this - w * d).magnitude();
}

Geo3Vector& Geo3Vector::rotatedBy(double angle, const Geo3Vector& axis)
{
    GeoAffine rotation;
    rotation.rotateAbout(angle, axis);
    GeoPoint2D turned;
    rotation.applyToVector(asPoint(), turned);
    set(turned.x(), turned.y(), 0.0);
    return *this;
}

} // namespace VynSystem
