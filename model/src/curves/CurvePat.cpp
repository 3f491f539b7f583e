// The NURBS holder of the splines: fitting through points, deep copies and sampling.
#include "model/CurvePat.h"

#include "geometry/GeoStatus.h"
#include "geometry/NurbsSplines.h"

namespace VynSystem {

namespace {

std::unique_ptr<GeoNurbs> copyOf(const GeoNurbs* source)
{
    if (!source)
        return nullptr;
    long status = 0;
    auto copy = std::make_unique<GeoNurbs>(*source, status);
    // A copy that could not be made is no curve at all.
    if (status != 0)
        return nullptr;
    return copy;
}

} // namespace

CurvePat::CurvePat()
{
    GeoPoint2D noTangent;
    GeoPoint2D noEndTangent;
    nurbs = newNurbs({GeoPoint2D(0.0, 0.0), GeoPoint2D(1.0, 0.0), GeoPoint2D(2.0, 0.0)}, noTangent, noEndTangent,
                     kFitTolerance, false);
}

CurvePat::CurvePat(const CurvePat& other) : nurbs(copyOf(other.nurbs.get())) {}

CurvePat& CurvePat::operator=(const CurvePat& other)
{
    if (this != &other)
        nurbs = copyOf(other.nurbs.get());
    return *this;
}

CurvePat::~CurvePat() = default;

int CurvePat::setInputPoint(const std::vector<GeoPoint2D>& points)
{
    nurbs.reset();
    if (points.size() < 2)
        return -1;
    std::vector<GeoPoint2D> input = points;
    // Two points make a straight cubic through their midpoint.
    if (input.size() == 2)
        input.insert(input.begin() + 1, (input[0] + input[1]) * 0.5);
    GeoPoint2D noTangent;
    GeoPoint2D noEndTangent;
    nurbs = newNurbs(input, noTangent, noEndTangent, kFitTolerance, false);
    return nurbs ? 0 : -1;
}

QVector<GeoPoint2D> CurvePat::calculateAllPoints(double density) const
{
    QVector<GeoPoint2D> samples;
    if (!nurbs)
        return samples;
    int count = 0;
    GeoPoint2D* points = nullptr;
    const long status = nurbs->generatePoints(density, &count, &points);
    std::unique_ptr<GeoPoint2D[]> owned(points);
    if (status != GeoStatus::Success || !owned || count <= 0)
        return samples;
    samples.reserve(count);
    for (int i = 0; i < count; ++i)
        samples.append(owned[i]);
    return samples;
}

std::unique_ptr<GeoNurbs> CurvePat::newNurbs(const std::vector<GeoPoint2D>& points, GeoPoint2D& startTangent,
                                             GeoPoint2D& endTangent, double tolerance, bool closed) const
{
    if (points.empty())
        return nullptr;
    std::vector<GeoPoint2D> input = points;
    GeoNurbs* result = nullptr;
    const long status = fittingSpline(static_cast<int>(input.size()), input.data(), tolerance, startTangent,
                                      endTangent, closed, result);
    std::unique_ptr<GeoNurbs> fitted(result);
    if (status != GeoStatus::Success)
        return nullptr;
    return fitted;
}

} // namespace VynSystem
