// The composite curve: piece lookup by joint, evaluation and inversion piece by piece,
// and the whole-curve operations (extents, integration, transform, reverse) built on
// the pieces' own. Invariant: m_joints[i] = m_start + the domain lengths of pieces 0..i.
#include "geometry/CompositeCurve.h"

#include "geometry/Array.h"
#include "geometry/CurvePair.h"
#include "geometry/GeoStatus.h"
#include "geometry/Path.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace VynSystem {

namespace {
// A parameter this close above a joint is reported at the end of the earlier piece.
constexpr double kJointTolerance = 1e-6;

// f seen in a piece's own parameter: the piece's integration rule then cuts at its
// own breaks (the knots of a NURBS piece) instead of sampling across them.
class PieceFunction : public GeoRealFunction {
public:
    PieceFunction(GeoRealFunction& f, double shift, double from, double to)
        : GeoRealFunction(from, to), m_f(f), m_shift(shift)
    {
    }

    GeoRealFunction* clone() const override { return new (std::nothrow) PieceFunction(*this); }
    long evaluate(double x, double& value, double& derivative) override
    {
        return m_f.evaluate(x + m_shift, value, derivative);
    }
    long evaluate(double x, double& value) override { return m_f.evaluate(x + m_shift, value); }

private:
    GeoRealFunction& m_f;
    double m_shift;
};
} // namespace

GeoCompositeCurve::GeoCompositeCurve() = default;

GeoCompositeCurve::GeoCompositeCurve(GeoPath* path, int first, int last, long& status)
{
    status = GeoStatus::Success;
    if (path == nullptr || (first <= last && (first < 0 || last >= path->size()))) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    const int lastOfPath = path->size() - 1;
    for (int i = first; i <= last && status == GeoStatus::Success; ++i) {
        const GeoCurve* curve = path->curve(i);
        if (curve == nullptr) {
            status = GeoStatus::InvalidArgument;
            break;
        }
        const double a = i == 0 ? path->startTrim() : curve->start();
        const double b = i == lastOfPath ? path->endTrim() : curve->end();
        status = add(curve, a, b);
    }
}

GeoCompositeCurve::GeoCompositeCurve(const GeoCompositeCurve& other)
    : GeoCurve(other), m_joints(other.m_joints), m_closed(other.m_closed), m_start(other.m_start),
      m_end(other.m_end)
{
    m_pieces.reserve(other.m_pieces.size());
    for (const auto& piece : other.m_pieces) {
        std::unique_ptr<GeoCurve> copy(piece->clone());
        if (!copy) {
            // Pieces without their joints would misplace every parameter.
            m_pieces.clear();
            m_joints.clear();
            m_end = m_start;
            return;
        }
        m_pieces.push_back(std::move(copy));
    }
}

GeoCompositeCurve& GeoCompositeCurve::operator=(const GeoCompositeCurve& other)
{
    if (this == &other)
        return *this;
    GeoCompositeCurve copy(other);
    GeoCurve::operator=(other);
    m_pieces.swap(copy.m_pieces);
    m_joints.swap(copy.m_joints);
    m_closed = copy.m_closed;
    m_start = copy.m_start;
    m_end = copy.m_end;
    return *this;
}

GeoCompositeCurve::~GeoCompositeCurve() = default;

long GeoCompositeCurve::add(const GeoCurve* curve, double a, double b)
{
    if (curve == nullptr)
        return GeoStatus::InvalidArgument;
    if (!curve->pullIntoDomain(a) || !curve->pullIntoDomain(b))
        return GeoStatus::Success;
    std::unique_ptr<GeoCurve> copy(curve->clone());
    if (!copy)
        return GeoStatus::NoMemory;
    // A segment keeps its whole domain; the length below is whatever the copy took.
    copy->setDomain(a, b);
    const double pieceLength = copy->end() - copy->start();
    if (!std::isfinite(pieceLength))
        return GeoStatus::InvalidArgument;

    m_pieces.push_back(std::move(copy));
    if (m_pieces.size() > 1)
        m_joints.push_back(m_end);
    m_end += pieceLength;
    releaseCachedExtents();
    return GeoStatus::Success;
}

int GeoCompositeCurve::numOfSegments() const
{
    return static_cast<int>(m_pieces.size());
}

const GeoCurve* GeoCompositeCurve::segment(int i) const
{
    if (i < 0 || i >= numOfSegments())
        return nullptr;
    return m_pieces[i].get();
}

long GeoCompositeCurve::segmentDomain(int i, double& a, double& b) const
{
    if (i < 0 || i >= numOfSegments())
        return GeoStatus::InvalidArgument;
    a = pieceStart(i);
    b = i + 1 < numOfSegments() ? m_joints[i] : m_end;
    return GeoStatus::Success;
}

int GeoCompositeCurve::findSegment(double u) const
{
    return static_cast<int>(std::upper_bound(m_joints.begin(), m_joints.end(), u) - m_joints.begin());
}

int GeoCompositeCurve::findSpan(double u) const
{
    return findSegment(u) - 1;
}

double GeoCompositeCurve::pieceStart(int i) const
{
    return i == 0 ? m_start : m_joints[i - 1];
}

long GeoCompositeCurve::curveToSegment(double u, int& piece, double& t) const
{
    if (m_pieces.empty())
        return GeoStatus::NotProvided;
    const int i = findSpan(u);
    if (i < 0) {
        piece = 1;
        t = u - m_start + m_pieces[0]->start();
    } else if (std::fabs(u - m_joints[i]) <= kJointTolerance) {
        // The end of the earlier piece, so that (piece, t) names the joint itself.
        piece = i + 1;
        t = m_pieces[i]->end();
    } else {
        piece = i + 2;
        t = u - m_joints[i] + m_pieces[i + 1]->start();
    }
    return GeoStatus::Success;
}

long GeoCompositeCurve::segmentToCurve(int piece, double t, double& u) const
{
    if (piece < 1 || piece > numOfSegments())
        return GeoStatus::NotProvided;
    const int i = piece - 1;
    u = t - m_pieces[i]->start() + pieceStart(i);
    return GeoStatus::Success;
}

void GeoCompositeCurve::setClosed(bool closed)
{
    m_closed = closed;
}

double GeoCompositeCurve::length() const
{
    double sum = 0.0;
    for (const auto& piece : m_pieces)
        sum += piece->length();
    return sum;
}

GeoCurve::CurveType GeoCompositeCurve::type() const
{
    return eComposite;
}

double GeoCompositeCurve::start() const
{
    return m_start;
}

double GeoCompositeCurve::end() const
{
    return m_end;
}

GeoCurve* GeoCompositeCurve::clone() const
{
    std::unique_ptr<GeoCompositeCurve> copy(new (std::nothrow) GeoCompositeCurve(*this));
    if (!copy || copy->numOfSegments() != numOfSegments())
        return nullptr;
    return copy.release();
}

double GeoCompositeCurve::period() const
{
    return m_end - m_start;
}

bool GeoCompositeCurve::isPlanar() const
{
    return false;
}

long GeoCompositeCurve::startPoint(GeoPoint2D& point) const
{
    if (m_pieces.empty())
        return GeoStatus::NotProvided;
    return m_pieces.front()->startPoint(point);
}

long GeoCompositeCurve::endPoint(GeoPoint2D& point) const
{
    if (m_pieces.empty())
        return GeoStatus::NotProvided;
    return m_pieces.back()->endPoint(point);
}

bool GeoCompositeCurve::closed() const
{
    return m_closed;
}

bool GeoCompositeCurve::wrapIntoDomain(double& u) const
{
    if (!std::isfinite(u))
        return false;
    const double p = period();
    if (!m_closed || (u >= m_start && u <= m_end) || !(p > 0.0))
        return true;
    // As many periods as it takes: a single step would leave u on a piece's extension.
    u = m_start + std::fmod(u - m_start, p);
    if (u < m_start)
        u += p;
    return true;
}

long GeoCompositeCurve::integrate(GeoRealFunction& f, double a, double b, double& result) const
{
    result = 0.0;
    if (!std::isfinite(a) || !std::isfinite(b))
        return GeoStatus::InvalidArgument;
    if (m_pieces.empty())
        return GeoCurve::integrate(f, a, b, result);
    if (b < a) {
        const long status = integrate(f, b, a, result);
        result = -result;
        return status;
    }
    // The integrand of a chain is only piecewise smooth: one rule across a joint
    // samples two pieces as if they were one.
    std::vector<double> cuts{a};
    const auto cutAt = [&](double x) {
        if (x > a && x < b)
            cuts.push_back(x);
    };
    cutAt(m_start);
    for (const double joint : m_joints)
        cutAt(joint);
    cutAt(m_end);
    cuts.push_back(b);

    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double lo = cuts[k];
        const double hi = cuts[k + 1];
        if (!(hi > lo))
            continue;
        double part = 0.0;
        long status = GeoStatus::Success;
        if (hi <= m_start || lo >= m_end) {
            status = GeoCurve::integrate(f, lo, hi, part);
        } else {
            const int i = findSegment(0.5 * (lo + hi));
            const double shift = pieceStart(i) - m_pieces[i]->start();
            PieceFunction g(f, shift, lo - shift, hi - shift);
            status = m_pieces[i]->integrate(g, lo - shift, hi - shift, part);
        }
        if (status != GeoStatus::Success)
            return status;
        result += part;
    }
    return GeoStatus::Success;
}

long GeoCompositeCurve::evaluate(double u, GeoPoint2D& point, GeoPoint2D& derivative) const
{
    if (m_pieces.empty() || !wrapIntoDomain(u))
        return GeoStatus::NotProvided;
    const int i = findSegment(u);
    return m_pieces[i]->evaluate(m_pieces[i]->start() + (u - pieceStart(i)), point, derivative);
}

long GeoCompositeCurve::evaluate(double u, GeoPoint2D& point) const
{
    if (m_pieces.empty() || !wrapIntoDomain(u) || u < m_start || u > m_end)
        return GeoStatus::NotProvided;
    const int i = findSegment(u);
    return m_pieces[i]->evaluate(m_pieces[i]->start() + (u - pieceStart(i)), point);
}

long GeoCompositeCurve::pullBack(GeoPoint2D point, GeoPoint2D& foot, double& u, double& distance,
                                 double tolerance, double excluded) const
{
    distance = kGeoInfinity;
    bool found = false;
    for (int i = 0; i < numOfSegments(); ++i) {
        const GeoCurve& piece = *m_pieces[i];
        const double shift = pieceStart(i) - piece.start();
        GeoPoint2D pieceFoot;
        double t = 0.0;
        double d = kGeoInfinity;
        // The excluded parameter is the caller's, on the composite: each piece needs it in its own.
        if (piece.pullBack(point, pieceFoot, t, d, tolerance, excluded - shift) != GeoStatus::Success
            || !(d < distance))
            continue;
        foot = pieceFoot;
        u = t + shift;
        distance = d;
        found = true;
    }
    return found ? GeoStatus::Success : GeoStatus::NoFurtherResult;
}

long GeoCompositeCurve::pullBack(const GeoPoint2D& point, double u0, GeoPoint2D& foot, double& u,
                                 double& distance) const
{
    distance = kGeoInfinity;
    bool found = false;
    for (int i = 0; i < numOfSegments(); ++i) {
        const GeoCurve& piece = *m_pieces[i];
        double from = 0.0;
        double to = 0.0;
        segmentDomain(i, from, to);
        const double t0 = u0 < from ? piece.start() : (u0 > to ? piece.end() : piece.start() + (u0 - from));
        GeoPoint2D pieceFoot;
        double t = 0.0;
        double d = kGeoInfinity;
        if (piece.pullBack(point, t0, pieceFoot, t, d) != GeoStatus::Success || !(d < distance))
            continue;
        foot = pieceFoot;
        u = from + (t - piece.start());
        distance = d;
        found = true;
    }
    return found ? GeoStatus::Success : GeoStatus::NoFurtherResult;
}

long GeoCompositeCurve::updateExtents(bool exact, bool continued, GeoRectangle& rectangle, GeoAffine* affine)
{
    if (m_pieces.empty())
        return GeoStatus::NotProvided;
    long status = m_pieces.front()->updateExtents(exact, continued, rectangle, affine);
    // Each later piece starts where the previous one ended.
    for (std::size_t i = 1; i < m_pieces.size() && status == GeoStatus::Success; ++i)
        status = m_pieces[i]->updateExtents(exact, true, rectangle, affine);
    return status;
}

long GeoCompositeCurve::transform(GeoTransform& transform)
{
    std::vector<std::unique_ptr<GeoCurve>> moved;
    moved.reserve(m_pieces.size());
    for (const auto& piece : m_pieces) {
        std::unique_ptr<GeoCurve> copy(piece->clone());
        if (!copy)
            return GeoStatus::NoMemory;
        const long status = copy->transform(transform);
        if (status != GeoStatus::Success)
            return status;
        moved.push_back(std::move(copy));
    }
    m_pieces.swap(moved);
    rebuildJoints();
    releaseCachedExtents();
    return GeoStatus::Success;
}

long GeoCompositeCurve::transformCopy(GeoTransform& transform, GeoCurve*& copy) const
{
    copy = nullptr;
    std::unique_ptr<GeoCurve> transformed(clone());
    if (!transformed)
        return GeoStatus::NotProvided;
    const long status = transformed->transform(transform);
    if (status != GeoStatus::Success)
        return status;
    copy = transformed.release();
    return GeoStatus::Success;
}

long GeoCompositeCurve::reverse()
{
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const long status = m_pieces[i]->reverse();
        if (status != GeoStatus::Success) {
            // Reversing is its own inverse: undo the pieces already turned.
            for (std::size_t k = 0; k < i; ++k)
                m_pieces[k]->reverse();
            return status;
        }
    }
    std::reverse(m_pieces.begin(), m_pieces.end());
    // The old joints describe the old order; pieces of unequal length move them.
    rebuildJoints();
    return GeoStatus::Success;
}

bool GeoCompositeCurve::hitTest(const GeoPoint2D& point, double tolerance)
{
    for (const auto& piece : m_pieces) {
        const GeoCurve& constPiece = *piece;
        if (constPiece.hitTest(point, tolerance))
            return true;
    }
    return false;
}

long GeoCompositeCurve::selfIntersect(GeoRealArray& out, double tolerance)
{
    out.removeAll();
    const int n = numOfSegments();
    GeoPoint2D first;
    GeoPoint2D last;
    const bool endsMeet = startPoint(first) == GeoStatus::Success && endPoint(last) == GeoStatus::Success
        && first.equals(last, kPointEqualTolerance);
    for (int i = 0; i < n; ++i) {
        GeoCurve* pieceI = m_pieces[i].get();
        for (int j = i + 1; j < n; ++j) {
            GeoCurve* pieceJ = m_pieces[j].get();
            GeoRealArray onI;
            GeoRealArray onJ;
            if (intersect(pieceI, pieceJ, onI, onJ, tolerance) != GeoStatus::Success || onI.size() != onJ.size())
                continue;
            // Where the end of the whole curve meets its start is a joint, not a crossing.
            const bool closingPair = endsMeet && i == 0 && j == n - 1;
            for (int k = 0; k < onI.size(); ++k) {
                if (std::fabs(onI[k] - pieceI->end()) <= tolerance && std::fabs(onJ[k] - pieceJ->start()) <= tolerance)
                    continue;
                if (closingPair && std::fabs(onI[k] - pieceI->start()) <= tolerance
                    && std::fabs(onJ[k] - pieceJ->end()) <= tolerance)
                    continue;
                double uI = 0.0;
                double uJ = 0.0;
                segmentToCurve(i + 1, onI[k], uI);
                segmentToCurve(j + 1, onJ[k], uJ);
                int position = 0;
                long status = out.addSort(uI, kPointEqualTolerance, position);
                if (status == GeoStatus::Success)
                    status = out.addSort(uJ, kPointEqualTolerance, position);
                if (status != GeoStatus::Success)
                    return status;
            }
        }
    }
    return out.size() == 0 ? GeoStatus::NotProvided : GeoStatus::Success;
}

void GeoCompositeCurve::rebuildJoints()
{
    m_joints.clear();
    double u = m_start;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (i > 0)
            m_joints.push_back(u);
        u += m_pieces[i]->end() - m_pieces[i]->start();
    }
    m_end = u;
}

void GeoCompositeCurve::releaseCachedExtents()
{
    // Assignment is the base's one way to drop its box; the id assigned is our own.
    GeoCurve::operator=(*this);
}

} // namespace VynSystem
