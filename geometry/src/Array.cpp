// Growable arrays of doubles and of owned kernel objects. Every growth goes through
// makeRoom; a failed call leaves the array as it was (size <= capacity, a block for
// every positive capacity).
#include "geometry/Array.h"

#include "geometry/GeoStatus.h"
#include "geometry/src/ArrayBlock.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <utility>

namespace VynSystem {

namespace {

// The capacity after growing to hold needed elements, never beyond the int range.
int grownCapacity(int capacity, int needed, int growBy)
{
    const long long grown = static_cast<long long>(capacity) + std::max(needed - capacity, growBy);
    return grown > INT_MAX ? needed : static_cast<int>(grown);
}

// Sort thresholds: straight insertion up to this size, Shell sort up to the next,
// heapsort beyond.
constexpr int kInsertionSortMaxSize = 10;
constexpr int kShellSortMaxSize = 40;

void insertionSort(double* a, int n)
{
    for (int j = 1; j < n; ++j) {
        const double v = a[j];
        int i = j - 1;
        while (i >= 0 && a[i] > v) {
            a[i + 1] = a[i];
            --i;
        }
        a[i + 1] = v;
    }
}

void shellSort(double* a, int n)
{
    int gap = 4;
    while (gap < n)
        gap = 3 * gap + 1;
    for (gap /= 3; gap >= 1; gap /= 3) {
        for (int j = gap; j < n; ++j) {
            const double v = a[j];
            int i = j;
            while (i >= gap && a[i - gap] > v) {
                a[i] = a[i - gap];
                i -= gap;
            }
            a[i] = v;
        }
    }
}

void siftDown(double* a, int root, int end)
{
    while (2 * root + 1 < end) {
        int child = 2 * root + 1;
        if (child + 1 < end && a[child] < a[child + 1])
            ++child;
        if (!(a[root] < a[child]))
            return;
        std::swap(a[root], a[child]);
        root = child;
    }
}

void heapSort(double* a, int n)
{
    for (int i = n / 2 - 1; i >= 0; --i)
        siftDown(a, i, n);
    for (int end = n - 1; end > 0; --end) {
        std::swap(a[0], a[end]);
        siftDown(a, 0, end);
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// GeoArray

GeoArray::~GeoArray() = default;

int GeoArray::mod(int& index) const
{
    VYN_REQUIRE(m_size > 0);
    // Floor division, so that negative indices count whole sizes added.
    int turns = index / m_size;
    if (index % m_size < 0)
        --turns;
    index -= turns * m_size;
    return turns;
}

// ---------------------------------------------------------------------------------
// GeoRealArray

GeoRealArray::GeoRealArray(int n, long& status)
{
    status = GeoStatus::Success;
    if (n <= 0)
        return;
    m_values = ArrayBlock::tryAllocate<double>(n);
    if (!m_values) {
        status = GeoStatus::NoMemory;
        return;
    }
    m_size = m_capacity = n;
}

GeoRealArray::GeoRealArray(const GeoRealArray& a, long& status)
{
    setID(a.id());
    status = copyFrom(a);
}

GeoRealArray::GeoRealArray(const GeoRealArray& a)
{
    setID(a.id());
    copyFrom(a);
}

long GeoRealArray::copyFrom(const GeoRealArray& a)
{
    if (a.m_size <= 0)
        return GeoStatus::Success;
    std::unique_ptr<double[]> block = ArrayBlock::tryCopy(a.m_values.get(), a.m_size, a.m_size);
    if (!block)
        return GeoStatus::NoMemory;
    m_values = std::move(block);
    m_size = m_capacity = a.m_size;
    m_sorted = a.m_sorted;
    return GeoStatus::Success;
}

GeoRealArray& GeoRealArray::operator=(const GeoRealArray& a)
{
    if (&a == this)
        return *this;
    std::unique_ptr<double[]> block;
    if (a.m_size > 0) {
        block = std::make_unique<double[]>(static_cast<std::size_t>(a.m_size));
        std::copy_n(a.m_values.get(), a.m_size, block.get());
    }
    m_values = std::move(block);
    m_size = m_capacity = a.m_size;
    m_growBy = a.m_growBy;
    m_sorted = a.m_sorted;
    return *this;
}

GeoRealArray::~GeoRealArray() = default;

long GeoRealArray::makeRoom(int i, int count)
{
    return ArrayBlock::openGap(m_values, m_size, m_capacity, i, count,
                               [this](int needed) { return grownCapacity(m_capacity, needed, m_growBy); });
}

long GeoRealArray::add(double x)
{
    const long status = makeRoom(m_size, 1);
    if (status != GeoStatus::Success)
        return status;
    m_values[m_size - 1] = x;
    if (m_size > 1 && m_values[m_size - 2] > x)
        m_sorted = false;
    return GeoStatus::Success;
}

long GeoRealArray::insert(double x, int i)
{
    VYN_REQUIRE(i >= 0 && i <= m_size);
    const long status = makeRoom(i, 1);
    if (status != GeoStatus::Success)
        return status;
    m_values[i] = x;
    if (i > 0 && m_values[i - 1] > x)
        m_sorted = false;
    return GeoStatus::Success;
}

long GeoRealArray::addSort(double x)
{
    int k = 0;
    return addSort(x, kPointEqualTolerance, k);
}

long GeoRealArray::addSort(double x, double tol, int& k)
{
    if (m_size == 0) {
        k = 0;
        return add(x);
    }
    if (!m_sorted)
        sort();
    if (search(x, tol, k) == 1)
        return GeoStatus::Success;
    ++k;
    return insert(x, k);
}

int GeoRealArray::lastNotAbove(double x, double tol) const
{
    if (m_size == 0 || x < m_values[0] - tol)
        return -1;
    int lo = 0;
    int hi = m_size;
    int m = m_size - 1;
    while (m > lo) {
        if (x >= m_values[m] - tol)
            lo = m;
        else
            hi = m;
        m = (lo + hi) / 2;
    }
    return hi - 1;
}

int GeoRealArray::search(double x, double tol) const
{
    if (m_sorted) {
        const int k = lastNotAbove(x, tol);
        return k >= 0 && std::abs(x - m_values[k]) <= tol ? 1 : 0;
    }
    for (int i = 0; i < m_size; ++i) {
        if (std::abs(x - m_values[i]) <= tol)
            return 1;
    }
    return 0;
}

int GeoRealArray::search(double x, double tol, int& k) const
{
    // Sorting changes the order, not the contents: the values live in the block and
    // the flag is mutable, so this is sound on a const array.
    const_cast<GeoRealArray*>(this)->sort();
    k = lastNotAbove(x, tol);
    return k >= 0 && std::abs(x - m_values[k]) <= tol ? 1 : 0;
}

int GeoRealArray::search(double x) const
{
    int k = -1;
    search(x, 0.0, k);
    return k;
}

int GeoRealArray::binarySearch(double x, int lo, int hi) const
{
    VYN_REQUIRE(lo <= hi);
    VYN_REQUIRE(lo >= 0 && hi <= m_size);
    const_cast<GeoRealArray*>(this)->sort();
    // Probing only while m differs from lo keeps every read inside lo..hi-1.
    int m = (lo + hi) / 2;
    while (m != lo) {
        if (x >= m_values[m])
            lo = m;
        else
            hi = m;
        m = (lo + hi) / 2;
    }
    return lo;
}

void GeoRealArray::sort()
{
    if (m_sorted)
        return;
    sortValues();
    m_sorted = true;
}

void GeoRealArray::sortValues()
{
    // Hand-written sorts rather than std::sort: a NaN among the values must not break
    // the ordering contract of the standard algorithm.
    double* a = m_values.get();
    if (m_size <= 1)
        return;
    if (m_size <= kInsertionSortMaxSize)
        insertionSort(a, m_size);
    else if (m_size <= kShellSortMaxSize)
        shellSort(a, m_size);
    else
        heapSort(a, m_size);
}

long GeoRealArray::copy(const GeoRealArray& a, int from, int count)
{
    VYN_REQUIRE(from >= 0 && count >= 0 && count <= a.m_size - from);
    const int at = m_size;
    // A filled array stays sorted only when both parts are and they join in order.
    const bool sortedAfter = at == 0
        ? a.m_sorted
        : m_sorted && a.m_sorted && (count == 0 || m_values[at - 1] <= a.m_values[from]);
    const long status = makeRoom(at, count);
    if (status != GeoStatus::Success)
        return status;
    // Read a only now: when a is this array, makeRoom may have moved its block.
    std::copy_n(a.m_values.get() + from, count, m_values.get() + at);
    m_sorted = sortedAfter;
    return GeoStatus::Success;
}

int GeoRealArray::remove(int i)
{
    VYN_REQUIRE(i >= 0 && i < m_size);
    std::copy(m_values.get() + i + 1, m_values.get() + m_size, m_values.get() + i);
    return --m_size;
}

int GeoRealArray::remove(int i, int count)
{
    if (count >= m_size) {
        removeAll();
        return 0;
    }
    VYN_REQUIRE(i >= 0 && count >= 0 && count <= m_size - i);
    std::copy(m_values.get() + i + count, m_values.get() + m_size, m_values.get() + i);
    m_size -= count;
    return m_size;
}

void GeoRealArray::removeAll()
{
    m_values.reset();
    m_size = m_capacity = 0;
}

void GeoRealArray::reset()
{
    m_size = 0;
    m_growBy = kDefaultGrowBy;
}

void GeoRealArray::reverse()
{
    std::reverse(m_values.get(), m_values.get() + m_size);
    m_sorted = false;
}

void GeoRealArray::setSize(int n)
{
    VYN_REQUIRE(n >= 0);
    if (n == m_size)
        return;
    if (n == 0) {
        removeAll();
        return;
    }
    if (n > m_capacity) {
        auto block = std::make_unique<double[]>(static_cast<std::size_t>(n));
        std::copy_n(m_values.get(), m_size, block.get());
        m_values = std::move(block);
        m_capacity = n;
    }
    m_size = n;
}

long GeoRealArray::reallocateToSize()
{
    return ArrayBlock::shrinkToSize(m_values, m_size, m_capacity);
}

// ---------------------------------------------------------------------------------
// GeoObjectArray

GeoObjectArray::GeoObjectArray(int n)
{
    VYN_REQUIRE(n >= 0);
    if (n == 0)
        return;
    m_objects = std::make_unique<GeoObject*[]>(static_cast<std::size_t>(n));
    m_capacity = n;
}

GeoObjectArray::~GeoObjectArray()
{
    // The class's own purge: a derived array's is gone by now.
    GeoObjectArray::purge();
}

void GeoObjectArray::purge()
{
    for (int i = 0; i < m_size; ++i)
        delete m_objects[i];
    removeAll();
}

long GeoObjectArray::makeRoom(int i, int count)
{
    return ArrayBlock::openGap(m_objects, m_size, m_capacity, i, count,
                               [this](int needed) { return grownCapacity(m_capacity, needed, m_growBy); });
}

long GeoObjectArray::add(GeoObject* object)
{
    const long status = makeRoom(m_size, 1);
    if (status != GeoStatus::Success)
        return status;
    m_objects[m_size - 1] = object;
    return GeoStatus::Success;
}

long GeoObjectArray::insert(GeoObject* object, int i)
{
    VYN_REQUIRE(i >= 0);
    VYN_REQUIRE(i <= m_size);
    const long status = makeRoom(i, 1);
    if (status != GeoStatus::Success)
        return status;
    m_objects[i] = object;
    return GeoStatus::Success;
}

long GeoObjectArray::reallocateToSize()
{
    return ArrayBlock::shrinkToSize(m_objects, m_size, m_capacity);
}

GeoObject* GeoObjectArray::pop()
{
    // An empty array would go to size -1 and break every later operation.
    VYN_REQUIRE(m_size > 0);
    return m_objects[--m_size];
}

void GeoObjectArray::setAt(GeoObject* object, int i)
{
    VYN_REQUIRE(i >= 0 && i < m_size);
    m_objects[i] = object;
}

long GeoObjectArray::copy(const GeoObjectArray& a, int from, int count)
{
    VYN_REQUIRE(from >= 0 && count >= 0 && count <= a.m_size - from);
    const int at = m_size;
    const long status = makeRoom(at, count);
    if (status != GeoStatus::Success)
        return status;
    std::copy_n(a.m_objects.get() + from, count, m_objects.get() + at);
    return GeoStatus::Success;
}

void GeoObjectArray::deleteObject(int i)
{
    VYN_REQUIRE(i >= 0 && i < m_size);
    delete m_objects[i];
    m_objects[i] = nullptr;
}

int GeoObjectArray::remove(int i)
{
    VYN_REQUIRE(i >= 0 && i < m_size);
    std::copy(m_objects.get() + i + 1, m_objects.get() + m_size, m_objects.get() + i);
    return --m_size;
}

int GeoObjectArray::remove(int i, int count)
{
    if (count >= m_size) {
        removeAll();
        return 0;
    }
    VYN_REQUIRE(i >= 0 && count >= 0 && count <= m_size - i);
    std::copy(m_objects.get() + i + count, m_objects.get() + m_size, m_objects.get() + i);
    m_size -= count;
    return m_size;
}

void GeoObjectArray::removeAll()
{
    m_objects.reset();
    m_size = m_capacity = 0;
}

void GeoObjectArray::reverse()
{
    std::reverse(m_objects.get(), m_objects.get() + m_size);
}

} // namespace VynSystem
