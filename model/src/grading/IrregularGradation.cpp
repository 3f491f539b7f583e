// Regular and irregular grading records of a point and the free functions that
// own the irregular one's lifetime.
#include "model/IrregularGradation.h"

#include "core/VynErrors.h"

#include <cmath>

namespace VynSystem {

namespace {
constexpr double kRoundToZeroTolerance = 1e-5;

double roundedToZero(double value)
{
    return std::fabs(value) <= kRoundToZeroTolerance ? 0.0 : value;
}
} // namespace

// ---- RegularGradation

const GeoPoint2D& RegularGradation::getGradation(const t_1_Based& index) const
{
    VYN_REQUIRE(index.To_Short_1_Based() <= kBreakCount);
    return m_increments[static_cast<size_t>(index.To_Short_0_Based())];
}

GeoPoint2D& RegularGradation::getGradation(const t_1_Based& index)
{
    VYN_REQUIRE(index.To_Short_1_Based() <= kBreakCount);
    return m_increments[static_cast<size_t>(index.To_Short_0_Based())];
}

void RegularGradation::setGradation(const t_1_Based& index, const GeoPoint2D& increment)
{
    getGradation(index) = increment;
}

void RegularGradation::setGradationX(const t_1_Based& index, double x)
{
    getGradation(index).setX(x);
}

void RegularGradation::setGradationY(const t_1_Based& index, double y)
{
    getGradation(index).setY(y);
}

void RegularGradation::scaleGradation(const t_1_Based& index, double sx, double sy)
{
    GeoPoint2D& increment = getGradation(index);
    increment.setXY(increment.x() * sx, increment.y() * sy);
}

void RegularGradation::cancelRegularGrad()
{
    for (GeoPoint2D& increment : m_increments)
        increment.setXY(0.0, 0.0);
}

void RegularGradation::roundGradToZero(const t_1_Based& index)
{
    GeoPoint2D& increment = getGradation(index);
    increment.setXY(roundedToZero(increment.x()), roundedToZero(increment.y()));
}

RegularGradation& RegularGradation::operator+=(const RegularGradation& other)
{
    for (size_t i = 0; i < m_increments.size(); ++i)
        m_increments[i] += other.m_increments[i];
    return *this;
}

bool RegularGradation::operator==(const RegularGradation& other) const
{
    for (size_t i = 0; i < m_increments.size(); ++i) {
        if (!(m_increments[i] == other.m_increments[i]))
            return false;
    }
    return true;
}

// ---- IrregularGradationData

IrregularGradationData::IrregularGradationData(short count)
    : m_offsets(static_cast<size_t>(count > 0 ? count : 0))
{
}

const GeoPoint2D& IrregularGradationData::getGradation(const t_0_Based& index) const
{
    VYN_REQUIRE(index.To_Short() < size());
    return m_offsets[static_cast<size_t>(index.To_Short())];
}

GeoPoint2D& IrregularGradationData::offsetAt(const t_0_Based& index)
{
    VYN_REQUIRE(index.To_Short() < size());
    return m_offsets[static_cast<size_t>(index.To_Short())];
}

void IrregularGradationData::setGradation(const t_0_Based& index, const GeoPoint2D& offset)
{
    offsetAt(index) = offset;
}

void IrregularGradationData::setGradationX(const t_0_Based& index, double x)
{
    offsetAt(index).setX(x);
}

void IrregularGradationData::setGradationY(const t_0_Based& index, double y)
{
    offsetAt(index).setY(y);
}

void IrregularGradationData::scaleGradation(const t_0_Based& index, double sx, double sy)
{
    GeoPoint2D& offset = offsetAt(index);
    offset.setXY(offset.x() * sx, offset.y() * sy);
}

void IrregularGradationData::cancelIrregularGradation()
{
    for (GeoPoint2D& offset : m_offsets)
        offset.setXY(0.0, 0.0);
}

IrregularGradationData& IrregularGradationData::operator+=(const IrregularGradationData& other)
{
    VYN_REQUIRE(other.size() == size());
    for (size_t i = 0; i < m_offsets.size(); ++i)
        m_offsets[i] += other.m_offsets[i];
    return *this;
}

bool IrregularGradationData::operator==(const IrregularGradationData& other) const
{
    if (m_indexMedium != other.m_indexMedium || size() != other.size())
        return false;
    for (size_t i = 0; i < m_offsets.size(); ++i) {
        if (!(m_offsets[i] == other.m_offsets[i]))
            return false;
    }
    return true;
}

// ---- free functions

IrregularGradationData* newIrregularGradation(short count)
{
    return new IrregularGradationData(count);
}

IrregularGradationData* cloneIrregularGradation(const IrregularGradationData& source)
{
    IrregularGradationData* copy = newIrregularGradation(source.size());
    copyIrregularGradation(source, copy);
    return copy;
}

void copyIrregularGradation(const IrregularGradationData& source, IrregularGradationData* target)
{
    VYN_REQUIRE(target != nullptr);
    if (target == &source)
        return;
    // Checked before anything changes, so a short target is left as it was.
    VYN_REQUIRE(target->size() >= source.size());
    target->setIndexMedium(source.indexMedium());
    for (short k = 0; k < source.size(); ++k)
        target->setGradation(t_0_Based(k), source.getGradation(t_0_Based(k)));
}

void destroyIrregularGradation(IrregularGradationData** data)
{
    VYN_REQUIRE(data != nullptr && *data != nullptr);
    delete *data;
    *data = nullptr;
}

} // namespace VynSystem
