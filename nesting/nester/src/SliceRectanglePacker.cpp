// Skyline packer: linear scans over the slice list, which stays short because
// a placement replaces all the slices it covers by at most two.
#include "nesting/nester/SliceRectanglePacker.h"

#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {
// Two slice starts closer than this are the same start.
constexpr double kSliceHitTolerance = 1e-4;
} // namespace

SliceRectanglePacker::SliceRectanglePacker(double areaWidth, double areaHeight)
    : RectanglePacker(areaWidth, areaHeight)
{
    m_slices.append(QPointF(0, 0));
}

// The index of the slice starting at x, or the complement of the index before
// which x would be inserted.
int SliceRectanglePacker::findSlice(int start, int count, double x) const
{
    const int end = qMin(start + count, m_slices.size());
    for (int i = start; i < end; ++i) {
        if (qAbs(m_slices[i].x() - x) < kSliceHitTolerance)
            return i;
        if (m_slices[i].x() > x)
            return ~i;
    }
    return ~m_slices.size();
}

bool SliceRectanglePacker::placeRectangle(double width, double height, QPointF& position)
{
    if (width > areaWidth() || height > areaHeight()) {
        position = QPointF(0, 0);
        return false;
    }
    const bool found = findPosition(width, height, position);
    if (found)
        occupy(position.x(), width, position.y() + height);
    return found;
}

bool SliceRectanglePacker::findPosition(double width, double height, QPointF& position) const
{
    const int size = m_slices.size();
    int bestIndex = -1;
    double bestY = 0;
    double bestLevel = areaWidth() * areaHeight();

    int left = 0;
    int right = findSlice(0, size, width);
    if (right < 0)
        right = ~right;
    if (right > size) {
        position = QPointF(0, 0);
        return false;
    }
    for (;;) {
        double highest = m_slices[left].y();
        for (int index = left + 1; index < right; ++index)
            highest = qMax(highest, m_slices[index].y());
        if (areaHeight() > highest + height && highest < bestLevel) {
            bestIndex = left;
            bestY = highest;
            bestLevel = highest;
        }
        ++left;
        if (left >= size)
            break;
        const double rightEnd = m_slices[left].x() + width;
        while (right <= size) {
            // Slice starts are compared as whole numbers, so a start just past
            // the rectangle's end still counts as covered.
            const double sliceStart = std::trunc(right == size ? areaWidth() : m_slices[right].x());
            if (sliceStart > rightEnd)
                break;
            ++right;
        }
        if (right > size)
            break;
    }
    if (bestIndex == -1) {
        position = QPointF(0, 0);
        return false;
    }
    position = QPointF(m_slices[bestIndex].x(), bestY);
    return true;
}

void SliceRectanglePacker::occupy(double left, double width, double top)
{
    int start = findSlice(0, m_slices.size(), left);
    double firstHeight;
    if (start >= 0) {
        firstHeight = m_slices[start].y();
        m_slices[start] = QPointF(left, top);
    } else {
        start = ~start;
        firstHeight = m_slices[start - 1].y();
        m_slices.insert(start, QPointF(left, top));
    }
    const double right = left + width;
    ++start;
    if (start >= m_slices.size()) {
        if (areaWidth() > right)
            m_slices.append(QPointF(right, firstHeight));
        return;
    }
    int end = findSlice(start, m_slices.size() - start, right);
    if (end > 0) {
        while (end > start) {
            m_slices.removeAt(start);
            --end;
        }
        return;
    }
    end = ~end;
    const double returnHeight = end == start ? firstHeight : m_slices[end - 1].y();
    while (end > start) {
        m_slices.removeAt(start);
        --end;
    }
    if (areaWidth() > right)
        m_slices.insert(start, QPointF(right, returnHeight));
}

} // namespace VynNester
} // namespace VynSystem
