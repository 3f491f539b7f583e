// GeoPointArray: a growable block of GeoPoint2D values. Points move between blocks as
// plain copies of id and coordinates; a grown block is filled with default points.
#include "geometry/PtArray.h"

#include "geometry/GeoStatus.h"
#include "geometry/src/ArrayBlock.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace VynSystem {

GeoPointArray::GeoPointArray(int n, long& status)
{
    status = GeoStatus::Success;
    VYN_REQUIRE(n >= 0);
    if (n == 0)
        return;
    m_points = ArrayBlock::tryAllocate<GeoPoint2D>(n);
    if (!m_points) {
        status = GeoStatus::NoMemory;
        return;
    }
    m_size = m_capacity = n;
}

GeoPointArray::GeoPointArray(const GeoPointArray& a, long& status)
{
    setID(a.id());
    status = copyFrom(a);
}

GeoPointArray::GeoPointArray(const GeoPointArray& a)
{
    setID(a.id());
    copyFrom(a);
}

long GeoPointArray::copyFrom(const GeoPointArray& a)
{
    if (a.m_size <= 0)
        return GeoStatus::Success;
    std::unique_ptr<GeoPoint2D[]> block = ArrayBlock::tryCopy(a.m_points.get(), a.m_size, a.m_size);
    if (!block)
        return GeoStatus::NoMemory;
    m_points = std::move(block);
    m_size = m_capacity = a.m_size;
    return GeoStatus::Success;
}

GeoPointArray& GeoPointArray::operator=(const GeoPointArray& a)
{
    if (&a == this)
        return *this;
    std::unique_ptr<GeoPoint2D[]> block;
    if (a.m_size > 0) {
        block = std::make_unique<GeoPoint2D[]>(static_cast<std::size_t>(a.m_size));
        std::copy_n(a.m_points.get(), a.m_size, block.get());
    }
    m_points = std::move(block);
    m_size = m_capacity = a.m_size;
    return *this;
}

GeoPointArray::~GeoPointArray() = default;

GeoPoint2D GeoPointArray::pop()
{
    // An empty array would go to size -1 and break every later operation.
    VYN_REQUIRE(m_size > 0);
    return m_points[--m_size];
}

long GeoPointArray::makeRoom(int i, int count)
{
    // Grows by at least count beyond the present capacity, not just to the size needed.
    return ArrayBlock::openGap(m_points, m_size, m_capacity, i, count, [this, count](int needed) {
        const long long grown = static_cast<long long>(m_capacity) + std::max(count, m_growBy);
        return grown > INT_MAX ? needed : static_cast<int>(grown);
    });
}

long GeoPointArray::add(const GeoPoint2D& p)
{
    // p may be a point of this array, which makeRoom can move.
    const GeoPoint2D point = p;
    const long status = makeRoom(m_size, 1);
    if (status != GeoStatus::Success)
        return status;
    m_points[m_size - 1] = point;
    return GeoStatus::Success;
}

long GeoPointArray::insert(GeoPoint2D& p, int i)
{
    const GeoPoint2D point = p;
    const long status = makeRoom(i, 1);
    if (status != GeoStatus::Success)
        return status;
    m_points[i] = point;
    return GeoStatus::Success;
}

long GeoPointArray::copy(const GeoPointArray& a, int from, int count)
{
    VYN_REQUIRE(from >= 0 && count >= 0 && count <= a.m_size - from);
    const int at = m_size;
    const long status = makeRoom(at, count);
    if (status != GeoStatus::Success)
        return status;
    // Read a only now: when a is this array, makeRoom may have moved its block.
    std::copy_n(a.m_points.get() + from, count, m_points.get() + at);
    return GeoStatus::Success;
}

void GeoPointArray::remove(int i, int count)
{
    VYN_REQUIRE(i >= 0 && count >= 0 && count <= m_size - i);
    std::copy(m_points.get() + i + count, m_points.get() + m_size, m_points.get() + i);
    m_size -= count;
}

void GeoPointArray::removeAll()
{
    m_points.reset();
    m_size = m_capacity = 0;
}

long GeoPointArray::reverseOrder()
{
    std::reverse(m_points.get(), m_points.get() + m_size);
    return GeoStatus::Success;
}

long GeoPointArray::setSize(int n)
{
    VYN_REQUIRE(n >= 0);
    if (n > m_capacity) {
        std::unique_ptr<GeoPoint2D[]> block = ArrayBlock::tryCopy(m_points.get(), m_size, n);
        if (!block)
            return GeoStatus::NoMemory;
        m_points = std::move(block);
        m_capacity = n;
    }
    m_size = n;
    return GeoStatus::Success;
}

long GeoPointArray::reallocateToSize()
{
    return ArrayBlock::shrinkToSize(m_points, m_size, m_capacity);
}

} // namespace VynSystem
