// GeoReal2DArray: a rectangular table of doubles stored row after row, with a table
// of row starts so that a[r][c] addresses one value. Base of the square systems.
#pragma once

#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class VYNGEO_EXPORT GeoReal2DArray {
public:
    GeoReal2DArray() = default;
    // All values 0; status 2 when the blocks cannot be had.
    GeoReal2DArray(int rows, int cols, long& status);
    GeoReal2DArray(const GeoReal2DArray& a);
    GeoReal2DArray& operator=(const GeoReal2DArray& a);
    virtual ~GeoReal2DArray();

    // The start of row r (unchecked); null for a table without values.
    double* operator[](int r) const { return m_rowStarts ? m_rowStarts[r] : nullptr; }
    int rowCount() const { return m_rowCount; }
    int colCount() const { return m_colCount; }

protected:
    int m_rowCount = 0;
    int m_colCount = 0;
    std::unique_ptr<double*[]> m_rowStarts;
    std::unique_ptr<double[]> m_values;

private:
    long allocate(int rows, int cols);
};

} // namespace VynSystem
