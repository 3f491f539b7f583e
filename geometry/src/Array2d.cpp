// GeoReal2DArray: one block of rows x columns doubles plus a table of row starts.
// A shape without values (a zero dimension) holds no blocks at all.
#include "geometry/Array2d.h"

#include "geometry/GeoStatus.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace VynSystem {

GeoReal2DArray::GeoReal2DArray(int rows, int cols, long& status)
{
    VYN_REQUIRE(rows >= 0 && cols >= 0);
    status = allocate(rows, cols);
}

GeoReal2DArray::GeoReal2DArray(const GeoReal2DArray& a)
{
    *this = a;
}

GeoReal2DArray& GeoReal2DArray::operator=(const GeoReal2DArray& a)
{
    if (&a == this)
        return *this;
    if (allocate(a.m_rowCount, a.m_colCount) != GeoStatus::Success)
        throw std::bad_alloc();
    if (m_values) {
        const std::size_t count = static_cast<std::size_t>(a.m_rowCount) * static_cast<std::size_t>(a.m_colCount);
        std::copy_n(a.m_values.get(), count, m_values.get());
    }
    return *this;
}

GeoReal2DArray::~GeoReal2DArray() = default;

long GeoReal2DArray::allocate(int rows, int cols)
{
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    std::unique_ptr<double*[]> rowStarts;
    std::unique_ptr<double[]> values;
    if (count > 0) {
        if (count > PTRDIFF_MAX / sizeof(double))
            return GeoStatus::NoMemory;
        values.reset(new (std::nothrow) double[count]());
        rowStarts.reset(new (std::nothrow) double*[static_cast<std::size_t>(rows)]);
        if (!values || !rowStarts)
            return GeoStatus::NoMemory;
        for (int r = 0; r < rows; ++r)
            rowStarts[r] = values.get() + static_cast<std::size_t>(r) * static_cast<std::size_t>(cols);
    }
    m_rowCount = rows;
    m_colCount = cols;
    m_rowStarts = std::move(rowStarts);
    m_values = std::move(values);
    return GeoStatus::Success;
}

} // namespace VynSystem
