// GeoTransform defaults and GeoAffine: a 2 x 2 linear part plus a translation.
// Composition puts the mapping appended last on the left (it acts after the current
// one); only the non-virtual applyToPoint(const GeoPoint2D&) uses the transposed part.
#include "geometry/Trnsform.h"

#include "geometry/GeoStatus.h"
#include "geometry/PtArray.h"

#include "core/VynErrors.h"

#include <cmath>

namespace VynSystem {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalvesPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;
// An angle this close to a quarter turn takes exact sine and cosine, so that right
// angles give exact matrices.
constexpr double kQuarterTurnSnapRad = 5e-6;
// A unit normal whose z is this close to 1 looks straight down the z axis.
constexpr double kNormalAlongZTolerance = 5e-6;
// A unit normal with both x and y below this is taken as nearly along z.
constexpr double kNearAxisComponent = 1.0 / 64.0;
// A frame axis shorter than this cannot be normalised: the transform stays as it was.
constexpr double kDegenerateAxisLength = 1e-6;

// Signed minor of the 2 x 2 matrix m. Only rows and columns 0 and 1 exist.
double cofactor(const double m[][2], int row, int col)
{
    VYN_REQUIRE(static_cast<unsigned>(row) <= 1u && static_cast<unsigned>(col) <= 1u);
    const double minor = m[1 - row][1 - col];
    return (row + col) % 2 == 0 ? minor : -minor;
}

} // namespace

// ---------------------------------------------------------------------------------
// GeoTransform

GeoTransform::~GeoTransform() = default;

long GeoTransform::applyToVector(GeoPoint2D, GeoPoint2D&) const
{
    return GeoStatus::NotProvided;
}

long GeoTransform::applyToPointArray(const GeoPointArray& points) const
{
    for (int i = 0; i < points.size(); ++i)
        applyToPoint(points[i], points[i]);
    return GeoStatus::Success;
}

long GeoTransform::applyToPointArray(const GeoPointArray& src, GeoPointArray& dst) const
{
    if (dst.size() < src.size())
        return GeoStatus::InvalidArgument;
    for (int i = 0; i < src.size(); ++i)
        applyToPoint(src[i], dst[i]);
    return GeoStatus::Success;
}

// ---------------------------------------------------------------------------------
// GeoAffine construction

GeoAffine::GeoAffine(double a, double b, double c, double d, double tx, double ty)
    : m_linear{{a, b}, {c, d}}, m_translation(tx, ty)
{
}

GeoAffine::GeoAffine(double sx, double sy) : m_linear{{sx, 0.0}, {0.0, sy}} {}

GeoAffine::GeoAffine(const GeoAffine& A, const GeoAffine& B)
{
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            m_linear[i][j] = A.m_linear[i][0] * B.m_linear[0][j] + A.m_linear[i][1] * B.m_linear[1][j];
    }
    GeoPoint2D moved;
    A.applyToVector(B.m_translation, moved);
    m_translation = GeoPoint2D(moved.x() + A.m_translation.x(), moved.y() + A.m_translation.y());
}

GeoAffine::GeoAffine(GeoPoint2D* origin, GeoPoint2D* u, GeoPoint2D* v, GeoPoint2D*)
{
    VYN_REQUIRE(origin && u && v);
    setFrame(*origin, *u, *v);
}

GeoAffine::GeoAffine(const Geo3Vector& n)
{
    const double length = n.magnitude();
    // A zero normal names no plane: keep the identity, as for a degenerate axis below.
    if (!(length > kZeroMagnitude))
        return;
    const Geo3Vector unit = Geo3Vector(n / length);
    const GeoVector& u = unit;
    Geo3Vector e1(1.0, 0.0, 0.0);
    Geo3Vector e2(0.0, 1.0, 0.0);
    if (std::abs(u[2] - 1.0) > kNormalAlongZTolerance) {
        if (std::abs(u[0]) <= kNearAxisComponent && std::abs(u[1]) <= kNearAxisComponent)
            e1.set(u[2], 0.0, -u[0]);
        else
            e1.set(-u[1], u[0], 0.0);
        const double e1Length = e1.magnitude();
        if (e1Length <= kDegenerateAxisLength)
            return;
        e1 = Geo3Vector(e1 / e1Length);
        e2 = unit ^ e1;
    }
    const GeoVector& x = e1;
    const GeoVector& y = e2;
    setFrame(GeoPoint2D(0.0, 0.0), GeoPoint2D(x[0], x[1]), GeoPoint2D(y[0], y[1]));
}

GeoAffine::GeoAffine(GeoPoint2D* axis, double angle)
{
    VYN_REQUIRE(axis);
    axis->normalize();
    rotateAbout(angle, Geo3Vector(axis->x(), axis->y(), 0.0));
}

GeoAffine::~GeoAffine() = default;

// ---------------------------------------------------------------------------------
// Mapping

long GeoAffine::applyToPoint(GeoPoint2D p, GeoPoint2D& out) const
{
    out = GeoPoint2D(m_linear[0][0] * p.x() + m_linear[0][1] * p.y() + m_translation.x(),
                     m_linear[1][0] * p.x() + m_linear[1][1] * p.y() + m_translation.y());
    return GeoStatus::Success;
}

long GeoAffine::applyToVector(GeoPoint2D v, GeoPoint2D& out) const
{
    out = GeoPoint2D(m_linear[0][0] * v.x() + m_linear[0][1] * v.y(), m_linear[1][0] * v.x() + m_linear[1][1] * v.y());
    return GeoStatus::Success;
}

GeoPoint2D GeoAffine::applyToPoint(const GeoPoint2D& p) const
{
    return GeoPoint2D(m_linear[0][0] * p.x() + m_linear[1][0] * p.y() + m_translation.x(),
                      m_linear[0][1] * p.x() + m_linear[1][1] * p.y() + m_translation.y());
}

bool GeoAffine::operator==(const GeoAffine& other) const
{
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!(m_linear[i][j] == other.m_linear[i][j]))
                return false;
        }
    }
    return m_translation.equals(other.m_translation, kPointEqualTolerance);
}

// ---------------------------------------------------------------------------------
// Inverse

double GeoAffine::determinant() const
{
    return m_linear[0][0] * m_linear[1][1] - m_linear[0][1] * m_linear[1][0];
}

void GeoAffine::invertedLinear(double inverse[2][2]) const
{
    const double det = determinant();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            inverse[i][j] = cofactor(m_linear, j, i) / det;
    }
}

void GeoAffine::applyInverseToPoint(GeoPoint2D p, GeoPoint2D& out) const
{
    applyInverseToVector(GeoPoint2D(p.x() - m_translation.x(), p.y() - m_translation.y()), out);
}

void GeoAffine::applyInverseToVector(GeoPoint2D v, GeoPoint2D& out) const
{
    // A singular transform has no inverse image to give.
    VYN_REQUIRE(std::abs(determinant()) >= kPivotTolerance);
    double inverse[2][2];
    invertedLinear(inverse);
    out = GeoPoint2D(inverse[0][0] * v.x() + inverse[0][1] * v.y(), inverse[1][0] * v.x() + inverse[1][1] * v.y());
}

long GeoAffine::setInverse(const GeoAffine& s)
{
    if (!(std::abs(s.determinant()) >= kPivotTolerance))
        return GeoStatus::Degenerate;
    double inverse[2][2];
    s.invertedLinear(inverse);
    // s may be this transform: read its translation before anything is written.
    const double tx = s.m_translation.x();
    const double ty = s.m_translation.y();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            m_linear[i][j] = inverse[i][j];
    }
    m_translation = GeoPoint2D(-(inverse[0][0] * tx + inverse[0][1] * ty), -(inverse[1][0] * tx + inverse[1][1] * ty));
    return GeoStatus::Success;
}

// ---------------------------------------------------------------------------------
// Building and appending mappings

void GeoAffine::combine(const GeoAffine& T)
{
    const GeoAffine composed(T, *this);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            m_linear[i][j] = composed.m_linear[i][j];
    }
    m_translation = composed.m_translation;
}

void GeoAffine::initializeMatrix()
{
    m_linear[0][0] = 1.0;
    m_linear[0][1] = 0.0;
    m_linear[1][0] = 0.0;
    m_linear[1][1] = 1.0;
}

void GeoAffine::setFromScratch(double a, double b, double c, double d, double tx, double ty)
{
    m_linear[0][0] = a;
    m_linear[0][1] = b;
    m_linear[1][0] = c;
    m_linear[1][1] = d;
    m_translation = GeoPoint2D(tx, ty);
}

void GeoAffine::setMove(const GeoPoint2D& p)
{
    initializeMatrix();
    m_translation = p;
}

void GeoAffine::move(const GeoPoint2D& p)
{
    m_translation.translate(p);
}

void GeoAffine::setScale(double s)
{
    setFromScratch(s, 0.0, 0.0, s, 0.0, 0.0);
}

void GeoAffine::scale(double sx, double sy)
{
    m_linear[0][0] *= sx;
    m_linear[0][1] *= sx;
    m_linear[1][0] *= sy;
    m_linear[1][1] *= sy;
    m_translation = GeoPoint2D(m_translation.x() * sx, m_translation.y() * sy);
}

void GeoAffine::setRotation(double angle)
{
    // fmod rather than repeated subtraction: a huge or infinite angle would never
    // leave the loop, and the remainder is exact.
    double reduced = std::fmod(angle, kTwoPi);
    if (reduced < 0.0)
        reduced += kTwoPi;
    if (reduced >= kTwoPi)
        reduced -= kTwoPi;
    double cosine = 0.0;
    double sine = 0.0;
    if (std::abs(reduced) <= kQuarterTurnSnapRad) {
        cosine = 1.0;
    } else if (std::abs(reduced - kHalfPi) <= kQuarterTurnSnapRad) {
        sine = 1.0;
    } else if (std::abs(reduced - kPi) <= kQuarterTurnSnapRad) {
        cosine = -1.0;
    } else if (std::abs(reduced - kThreeHalvesPi) <= kQuarterTurnSnapRad) {
        sine = -1.0;
    } else {
        cosine = std::cos(reduced);
        sine = std::sin(reduced);
    }
    setFromScratch(cosine, -sine, sine, cosine, 0.0, 0.0);
}

void GeoAffine::rotate(double angle)
{
    GeoAffine rotation;
    rotation.setRotation(angle);
    combine(rotation);
}

void GeoAffine::rotateAbout(double angle, const GeoPoint2D& centre)
{
    m_translation = m_translation - centre;
    rotate(angle);
    m_translation = m_translation + centre;
}

void GeoAffine::rotateAbout(double angle, const Geo3Vector& axis)
{
    const GeoVector& n = axis;
    const double nx = n[0];
    const double ny = n[1];
    const double nz = n[2];
    const double C = std::cos(angle);
    const double S = std::sin(angle);
    m_linear[0][0] = nx * nx * (1.0 - C) + C;
    m_linear[0][1] = nx * ny * (1.0 - C) - nz * S;
    m_linear[1][0] = nx * ny * (1.0 - C) + nz * S;
    m_linear[1][1] = ny * ny * (1.0 - C) + C;
}

void GeoAffine::set(bool flipX, bool flipY)
{
    setFromScratch(flipX ? -1.0 : 1.0, 0.0, 0.0, flipY ? -1.0 : 1.0, 0.0, 0.0);
}

void GeoAffine::setOriginAndX(const GeoPoint2D& o, const GeoPoint2D& x)
{
    m_linear[0][0] = x.x();
    m_linear[0][1] = -x.y();
    m_linear[1][0] = x.y();
    m_linear[1][1] = x.x();
    m_translation = o;
}

long GeoAffine::rayToXAxis(const GeoPoint2D& p, const GeoPoint2D& dir)
{
    VYN_REQUIRE(std::abs(dir.module() - 1.0) <= kPivotTolerance);
    setFromScratch(dir.x(), dir.y(), -dir.y(), dir.x(), -p.dotProduct(dir), p.crossProduct(dir));
    return GeoStatus::Success;
}

void GeoAffine::set(const GeoPoint2D& origin, const GeoPoint2D& u, const GeoPoint2D& v, const GeoPoint2D&)
{
    setFrame(origin, u, v);
}

void GeoAffine::setFrame(const GeoPoint2D& origin, const GeoPoint2D& u, const GeoPoint2D& v)
{
    // Both divisions come first: a zero-length axis throws before anything changes.
    const GeoPoint2D unitU = u / u.module();
    const GeoPoint2D unitV = v / v.module();
    m_linear[0][0] = unitU.x();
    m_linear[0][1] = unitV.x();
    m_linear[1][0] = unitU.y();
    m_linear[1][1] = unitV.y();
    m_translation = origin;
}

// ---------------------------------------------------------------------------------
// Reading the transform back

void GeoAffine::translation(GeoPoint2D& out) const
{
    out.setXY(m_translation.x(), m_translation.y());
    out.setID(m_translation.id());
}

double GeoAffine::rotation(FLIP_TYPE* flip) const
{
    const double det = determinant();
    const double alpha = std::atan2(m_linear[1][0], m_linear[1][1]);
    if (!flip) {
        VYN_REQUIRE(det > 0.0);
        return alpha;
    }
    if (det > 0.0) {
        *flip = eNoMirror;
        return alpha;
    }
    const double beta = -alpha;
    if (std::abs(beta) > kHalfPi) {
        *flip = eMirroredBeyondQuarterTurn;
        return beta > kHalfPi ? beta - kPi : beta + kPi;
    }
    *flip = eMirrored;
    return beta;
}

bool GeoAffine::isRotated() const
{
    return std::abs(m_linear[0][1]) > kZeroMagnitude || std::abs(m_linear[1][0]) > kZeroMagnitude;
}

double GeoAffine::scaleX() const
{
    return std::sqrt(m_linear[0][0] * m_linear[0][0] + m_linear[1][0] * m_linear[1][0]);
}

double GeoAffine::scaleY() const
{
    return std::sqrt(m_linear[0][1] * m_linear[0][1] + m_linear[1][1] * m_linear[1][1]);
}

Geo3Matrix GeoAffine::matrix() const
{
    Geo3Matrix m;
    m(0, 0) = m_linear[0][0];
    m(0, 1) = m_linear[0][1];
    m(0, 2) = m_translation.x();
    m(1, 0) = m_linear[1][0];
    m(1, 1) = m_linear[1][1];
    m(1, 2) = m_translation.y();
    m(2, 0) = 0.0;
    m(2, 1) = 0.0;
    m(2, 2) = 1.0;
    return m;
}

void GeoAffine::resetScale(double s)
{
    VYN_REQUIRE(isXY());
    const double h = scaleX();
    if (!(h > kPivotTolerance))
        return;
    const double factor = s / h;
    for (auto& row : m_linear) {
        for (double& value : row)
            value *= factor;
    }
}

} // namespace VynSystem
