// Growable arrays: growth steps, sorting and searching against std::sort and hand
// values, ownership of GeoObjectArray, the point array's growth and the 2-D table.
#include "geometry/Array.h"
#include "geometry/Array2d.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/PtArray.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace VynSystem;

namespace {

GeoRealArray realArray(const std::vector<double>& values)
{
    GeoRealArray a;
    for (double v : values)
        a.add(v);
    return a;
}

std::vector<double> valuesOf(const GeoRealArray& a)
{
    std::vector<double> values;
    for (int i = 0; i < a.size(); ++i)
        values.push_back(a[i]);
    return values;
}

// Counts its destructions so that ownership can be checked.
class CountedObject : public GeoObject {
public:
    explicit CountedObject(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedObject() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

} // namespace

TEST(GeoRealArrayTest, GrowsByTheGrowStepOrByWhatIsMissing)
{
    GeoRealArray a;
    a.add(1.0);
    EXPECT_EQ(a.capacity(), 10);
    for (int i = 0; i < 9; ++i)
        a.add(i);
    EXPECT_EQ(a.capacity(), 10);
    a.add(11.0);
    EXPECT_EQ(a.capacity(), 20);
    a.setGrowBy(100);
    while (a.size() < a.capacity())
        a.add(0.0);
    a.add(0.0);
    EXPECT_EQ(a.capacity(), 120);

    // Capacity 20, size 5, then 30 values: the block grows by the 15 missing (> 10).
    GeoRealArray b;
    long status = -1;
    GeoRealArray source(30, status);
    ASSERT_EQ(status, GeoStatus::Success);
    for (int i = 0; i < 11; ++i)
        b.add(i);
    b.setSize(5);
    ASSERT_EQ(b.capacity(), 20);
    EXPECT_EQ(b.copy(source, 0, 30), GeoStatus::Success);
    EXPECT_EQ(b.size(), 35);
    EXPECT_EQ(b.capacity(), 35);
}

TEST(GeoRealArrayTest, SortMatchesStdSortForEveryLengthUpTo100)
{
    const GeoRealArray given = realArray({2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11});
    GeoRealArray sorted(given);
    sorted.sort();
    EXPECT_EQ(valuesOf(sorted), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(sorted.isSorted());

    // Lengths cross the insertion, Shell and heap sort ranges; small value range
    // gives duplicates.
    geoSeedRandom(7);
    for (int n = 0; n <= 100; ++n) {
        SCOPED_TRACE(n);
        GeoRealArray a;
        std::vector<double> reference;
        for (int i = 0; i < n; ++i) {
            const double v = geoRandom() % 50 - 25.0;
            a.add(v);
            reference.push_back(v);
        }
        a.setSorted(false);
        a.sort();
        std::sort(reference.begin(), reference.end());
        EXPECT_EQ(valuesOf(a), reference);
    }
}

TEST(GeoRealArrayTest, SortedFlagFollowsTheWrites)
{
    GeoRealArray a = realArray({1, 2});
    a.setSorted(true);
    a.add(3);
    EXPECT_TRUE(a.isSorted());
    a.insert(2.5, 2);
    EXPECT_TRUE(a.isSorted());
    a.add(0);
    EXPECT_FALSE(a.isSorted());
    a.sort();
    // Only the value before the insertion point is looked at.
    a.insert(5, 1);
    EXPECT_TRUE(a.isSorted());
    a.sort();
    a.insert(-1, 2);
    EXPECT_FALSE(a.isSorted());
    a.sort();
    a.reverse();
    EXPECT_FALSE(a.isSorted());
}

TEST(GeoRealArrayTest, CopyIntoFilledArrayKeepsSortedOnlyWhenTheJoinIsInOrder)
{
    const GeoRealArray low = [] {
        GeoRealArray a = realArray({1, 2});
        a.sort();
        return a;
    }();
    struct Case {
        const char* name;
        std::vector<double> target;
        bool expectSorted;
    };
    const Case cases[] = {
        {"empty target takes the source flag", {}, true},
        {"join in order", {0, 0.5}, true},
        {"join out of order", {5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRealArray a = realArray(c.target);
        a.setSorted(true);
        ASSERT_EQ(a.copy(low, 0, 2), GeoStatus::Success);
        EXPECT_EQ(a.isSorted(), c.expectSorted);
        // A stale flag would send the search into a bisection of unsorted values.
        EXPECT_EQ(a.search(1.0, 0.0), 1);
    }
}

TEST(GeoRealArrayTest, CopyFromItselfAcrossAGrowth)
{
    GeoRealArray a = realArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(a.capacity(), a.size());
    EXPECT_EQ(a.copy(a, 2, 3), GeoStatus::Success);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3, 4, 5}));
}

TEST(GeoRealArrayTest, AddSortSkipsValuesWithinTolerance)
{
    struct Case {
        double x;
        long status;
        int size;
        int k;
    };
    // {1, 2} with the default tolerance 6e-5.
    const Case cases[] = {
        {1.00005, GeoStatus::Success, 2, 0},
        {1.0001, GeoStatus::Success, 3, 1},
        {0.5, GeoStatus::Success, 3, 0},
        {3.0, GeoStatus::Success, 3, 2},
        {1.99995, GeoStatus::Success, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GeoRealArray a = realArray({2, 1});
        int k = -5;
        EXPECT_EQ(a.addSort(c.x, kPointEqualTolerance, k), c.status);
        EXPECT_EQ(a.size(), c.size);
        EXPECT_EQ(k, c.k);
        std::vector<double> values = valuesOf(a);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
    GeoRealArray empty;
    EXPECT_EQ(empty.addSort(4.0), GeoStatus::Success);
    EXPECT_EQ(valuesOf(empty), std::vector<double>{4.0});
}

TEST(GeoRealArrayTest, SearchFindsTheLastValueNotAbove)
{
    struct Case {
        double x;
        int position;
    };
    const Case cases[] = {{0.5, -1}, {1.0, 0}, {1.5, 0}, {2.0, 1}, {7.0, 1}};
    const GeoRealArray a = realArray({2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(a.search(c.x), c.position);
    }
    EXPECT_TRUE(a.isSorted());
    EXPECT_EQ(GeoRealArray().search(1.0), -1);

    // The tolerant forms, sorted (bisection) and unsorted (scan).
    GeoRealArray unsorted = realArray({5, 1, 3});
    EXPECT_EQ(unsorted.search(3.05, 0.1), 1);
    EXPECT_EQ(unsorted.search(3.2, 0.1), 0);
    EXPECT_FALSE(unsorted.isSorted());
    int k = -5;
    EXPECT_EQ(unsorted.search(4.95, 0.1, k), 1);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(unsorted.search(4.95, 0.1), 1);
}

TEST(GeoRealArrayTest, BinarySearchStaysInsideItsRange)
{
    const GeoRealArray a = realArray({10, 20, 30, 40});
    struct Case {
        double x;
        int lo;
        int hi;
        int expected;
    };
    const Case cases[] = {
        {25, 0, 4, 1}, {5, 0, 4, 0}, {45, 0, 4, 3}, {45, 1, 3, 2}, {10, 2, 2, 2}, {35, 4, 4, 4}, {35, 3, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(a.binarySearch(c.x, c.lo, c.hi), c.expected);
    }
    EXPECT_THROW(a.binarySearch(1, 3, 2), AssertionError);
    EXPECT_THROW(a.binarySearch(1, -1, 2), AssertionError);
    EXPECT_THROW(a.binarySearch(1, 0, 5), AssertionError);
}

TEST(GeoRealArrayTest, RemoveAllOfItReleasesTheBlockButResetKeepsIt)
{
    GeoRealArray a = realArray({1, 2, 3, 4});
    EXPECT_EQ(a.remove(1, 2), 2);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{1, 4}));
    EXPECT_EQ(a.remove(0, 2), 0);
    EXPECT_EQ(a.capacity(), 0);

    GeoRealArray b = realArray({1, 2, 3});
    b.setGrowBy(50);
    b.reset();
    EXPECT_EQ(b.size(), 0);
    EXPECT_EQ(b.capacity(), 10);
    for (int i = 0; i < 11; ++i)
        b.add(i);
    EXPECT_EQ(b.capacity(), 20);

    GeoRealArray c = realArray({1, 2, 3});
    EXPECT_EQ(c.remove(0), 2);
    EXPECT_EQ(valuesOf(c), (std::vector<double>{2, 3}));
    c.setSize(4);
    EXPECT_EQ(c.capacity(), 10);
    EXPECT_EQ(c[1], 3.0);
    c.reallocateToSize();
    EXPECT_EQ(c.capacity(), 4);
}

TEST(GeoRealArrayTest, OutOfRangePositionsThrowAndChangeNothing)
{
    GeoRealArray a = realArray({1, 2, 3});
    EXPECT_THROW(a.insert(0, -1), AssertionError);
    EXPECT_THROW(a.insert(0, 4), AssertionError);
    EXPECT_THROW(a.remove(3), AssertionError);
    EXPECT_THROW(a.remove(-1), AssertionError);
    EXPECT_THROW(a.remove(2, 2), AssertionError);
    EXPECT_THROW(a.makeRoom(0, -1), AssertionError);
    EXPECT_THROW(a.copy(a, 2, 2), AssertionError);
    EXPECT_THROW(a.setSize(-1), AssertionError);
    EXPECT_EQ(valuesOf(a), (std::vector<double>{1, 2, 3}));
}

TEST(GeoArrayTest, ModFoldsIndicesIntoTheArray)
{
    struct Case {
        int index;
        int folded;
        int turns;
    };
    const Case cases[] = {{7, 2, 1}, {-6, 4, -2}, {-1, 4, -1}, {0, 0, 0}, {5, 0, 1}, {-5, 0, -1}, {14, 4, 2}};
    const GeoRealArray a = realArray({0, 1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        int index = c.index;
        EXPECT_EQ(a.mod(index), c.turns);
        EXPECT_EQ(index, c.folded);
    }
    int index = 3;
    EXPECT_THROW(GeoRealArray().mod(index), AssertionError);
}

TEST(GeoObjectArrayTest, OwnsWhatItHoldsUntilDropped)
{
    int destroyed = 0;
    GeoObject* kept = new CountedObject(destroyed);
    {
        GeoObjectArray a;
        for (int i = 0; i < 3; ++i)
            a.add(new CountedObject(destroyed));
        a.insert(kept, 1);
        EXPECT_EQ(a[-1], nullptr);
        EXPECT_EQ(a[a.size()], nullptr);
        EXPECT_EQ(a[1], kept);
        EXPECT_EQ(a.remove(1), 3);
        EXPECT_EQ(destroyed, 0);
        a.deleteObject(0);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(a.size(), 3);
        EXPECT_EQ(a[0], nullptr);
    }
    // The two left were deleted, the null slot skipped, the removed one untouched.
    EXPECT_EQ(destroyed, 3);
    delete kept;
}

TEST(GeoObjectArrayTest, CopySharesPointersAndRemoveAllDropsThem)
{
    int destroyed = 0;
    GeoObjectArray owner;
    for (int i = 0; i < 12; ++i)
        owner.add(new CountedObject(destroyed));
    {
        GeoObjectArray view(2);
        EXPECT_EQ(view.capacity(), 2);
        EXPECT_EQ(view.copy(owner, 2, 5), GeoStatus::Success);
        EXPECT_EQ(view.capacity(), 12);
        EXPECT_EQ(view.getIndex(0), owner.getIndex(2));
        EXPECT_EQ(view.last(), owner.getIndex(6));
        view.reverse();
        EXPECT_EQ(view.getIndex(0), owner.getIndex(6));
        view.removeAll();
    }
    EXPECT_EQ(destroyed, 0);
    GeoObject* popped = owner.pop();
    owner.purge();
    EXPECT_EQ(destroyed, 11);
    EXPECT_EQ(owner.capacity(), 0);
    delete popped;
    EXPECT_THROW(owner.pop(), AssertionError);
    EXPECT_THROW(owner.setAt(nullptr, 0), AssertionError);
    EXPECT_THROW(owner.insert(nullptr, 1), AssertionError);
    EXPECT_THROW(owner.makeRoom(1, 0), AssertionError);
}

TEST(GeoPointArrayTest, GrowsByCountOrGrowStepAroundTheGap)
{
    GeoPointArray a;
    for (int i = 0; i < 11; ++i)
        a.add(GeoPoint2D(i, -i));
    EXPECT_EQ(a.capacity(), 20);
    a.setSize(5);
    GeoPointArray source;
    for (int i = 0; i < 30; ++i)
        source.add(GeoPoint2D(100 + i, 0));
    EXPECT_EQ(a.copy(source, 0, 30), GeoStatus::Success);
    EXPECT_EQ(a.capacity(), 50);
    EXPECT_EQ(a[5].x(), 100.0);

    // An insertion that grows the block keeps the points on both sides of the gap.
    GeoPointArray b;
    for (int i = 0; i < 10; ++i)
        b.add(GeoPoint2D(i, 0));
    ASSERT_EQ(b.capacity(), 10);
    GeoPoint2D p(-1, -1);
    ASSERT_EQ(b.insert(p, 4), GeoStatus::Success);
    const double expected[] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < b.size(); ++i)
        EXPECT_EQ(b[i].x(), expected[i]) << i;
}

TEST(GeoPointArrayTest, AddingAPointOfTheSameArrayAcrossAGrowth)
{
    GeoPointArray a;
    for (int i = 0; i < 10; ++i)
        a.add(GeoPoint2D(i, i));
    ASSERT_EQ(a.capacity(), a.size());
    a.add(a[3]);
    EXPECT_EQ(a.last().x(), 3.0);
    a.insert(a[7], 0);
    EXPECT_EQ(a.first().x(), 7.0);
}

TEST(GeoPointArrayTest, GrowingSetSizeKeepsThePoints)
{
    GeoPointArray a;
    GeoPoint2D named(1, 2);
    named.setID(42);
    a.add(named);
    a.add(GeoPoint2D(3, 4));
    EXPECT_EQ(a.setSize(25), GeoStatus::Success);
    EXPECT_EQ(a.capacity(), 25);
    EXPECT_EQ(a.size(), 25);
    EXPECT_EQ(a[0].x(), 1.0);
    EXPECT_EQ(a[0].id(), 42ul);
    EXPECT_EQ(a[1].y(), 4.0);
    EXPECT_EQ(a[24].x(), 0.0);
    EXPECT_EQ(a[24].id(), kGeoUnsetId);
}

TEST(GeoPointArrayTest, CopyAssignReverseRemoveAndPop)
{
    GeoPointArray a;
    for (int i = 0; i < 4; ++i)
        a.add(GeoPoint2D(i, 0));
    a.setGrowBy(3);
    GeoPointArray b;
    b.setGrowBy(7);
    b = a;
    EXPECT_EQ(b.size(), 4);
    EXPECT_EQ(b.capacity(), 4);
    b.add(GeoPoint2D(9, 9));
    // The grow step is not copied: 4 + max(1, 7).
    EXPECT_EQ(b.capacity(), 11);
    b.reverseOrder();
    EXPECT_EQ(b.first().x(), 9.0);
    b.remove(1, 2);
    EXPECT_EQ(b.size(), 3);
    EXPECT_EQ(b[1].x(), 1.0);
    EXPECT_EQ(b.pop().x(), 0.0);
    EXPECT_THROW(b.remove(1, 2), AssertionError);
    b = GeoPointArray();
    EXPECT_EQ(b.capacity(), 0);
    EXPECT_THROW(b.pop(), AssertionError);
    EXPECT_THROW(b.makeRoom(1, 1), AssertionError);
}

TEST(GeoReal2DArrayTest, RowsAddressOneBlockAndCopiesAreDeep)
{
    long status = -1;
    GeoReal2DArray a(3, 4, status);
    ASSERT_EQ(status, GeoStatus::Success);
    ASSERT_EQ(a.rowCount(), 3);
    ASSERT_EQ(a.colCount(), 4);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(a[r][c], 0.0);
    }
    EXPECT_EQ(&a[2][3], &a[0][0] + 11);
    a[1][2] = 5.0;
    GeoReal2DArray b(a);
    a[1][2] = 6.0;
    EXPECT_EQ(b[1][2], 5.0);
    b = GeoReal2DArray();
    EXPECT_EQ(b.rowCount(), 0);
    EXPECT_EQ(b[0], nullptr);
    EXPECT_THROW(GeoReal2DArray(-1, 2, status), AssertionError);
}
