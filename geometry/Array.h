// Growable arrays of the kernel: GeoArray keeps the size, capacity and grow step;
// GeoRealArray holds doubles with a "sorted" hint, GeoObjectArray owns kernel objects
// through pointers. All growth goes through makeRoom, which answers a long status.
#pragma once

#include "geometry/GeoObject.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class VYNGEO_EXPORT GeoArray : public GeoObject {
public:
    static constexpr int kDefaultGrowBy = 10;

    GeoArray() = default;
    GeoArray(const GeoArray& other) = default;
    GeoArray& operator=(const GeoArray& other) = default;
    ~GeoArray() override;

    int size() const { return m_size; }
    int capacity() const { return m_capacity; }
    void setGrowBy(int growBy) { m_growBy = growBy; }

    // Brings index into 0..size-1 and returns how many sizes were subtracted
    // (negative when added). The array must not be empty.
    int mod(int& index) const;

protected:
    // Invariant: 0 <= m_size <= m_capacity, and a block exists whenever m_capacity > 0.
    int m_size = 0;
    int m_capacity = 0;
    int m_growBy = kDefaultGrowBy;
};

class VYNGEO_EXPORT GeoRealArray : public GeoArray {
public:
    GeoRealArray() = default;
    // n > 0: n zeros; otherwise empty.
    GeoRealArray(int n, long& status);
    GeoRealArray(const GeoRealArray& a, long& status);
    GeoRealArray(const GeoRealArray& a);
    GeoRealArray& operator=(const GeoRealArray& a);

    ~GeoRealArray() override;
    virtual int remove(int i, int count);
    virtual void sort();
    virtual long reallocateToSize();

    // Unchecked; writing through them leaves the sorted flag alone.
    double& operator[](int i) { return m_values[i]; }
    const double& operator[](int i) const { return m_values[i]; }
    double& last() { return m_values[m_size - 1]; }
    const double& last() const { return m_values[m_size - 1]; }

    long add(double x);
    long insert(double x, int i);
    long addSort(double x);
    long addSort(double x, double tol, int& k);

    int search(double x, double tol) const;
    int search(double x, double tol, int& k) const;
    int search(double x) const;
    int binarySearch(double x, int lo, int hi) const;

    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    long copy(const GeoRealArray& a, int from, int count);
    int remove(int i);
    void removeAll();
    void reset();
    void reverse();
    void setSize(int n);
    long makeRoom(int i, int count);

protected:
    std::unique_ptr<double[]> m_values;
    // Mutable because the searches are const yet sort first; the values live in the
    // block, not in the object, so only the flag needs it.
    mutable bool m_sorted = false;

private:
    long copyFrom(const GeoRealArray& a);
    void sortValues();
    // Bisection on sorted values: the last position whose value v has v - tol <= x,
    // or -1 when there is none.
    int lastNotAbove(double x, double tol) const;
};

class VYNGEO_EXPORT GeoObjectArray : public GeoArray {
public:
    GeoObjectArray() = default;
    explicit GeoObjectArray(int n);
    GeoObjectArray(const GeoObjectArray&) = delete;
    GeoObjectArray& operator=(const GeoObjectArray&) = delete;

    // Deletes every object still held.
    ~GeoObjectArray() override;
    virtual void purge();
    // The array takes the object over.
    virtual long add(GeoObject* object);
    virtual long insert(GeoObject* object, int i);
    virtual long reallocateToSize();

    // Null outside 0..size-1.
    GeoObject* operator[](int i) const { return i >= 0 && i < m_size ? m_objects[i] : nullptr; }
    // Unchecked.
    GeoObject* getIndex(int i) const { return m_objects[i]; }
    GeoObject* last() const { return m_objects[m_size - 1]; }
    // Drops the last pointer without deleting its object; the caller owns it.
    GeoObject* pop();

    // Overwrites without deleting the object replaced.
    void setAt(GeoObject* object, int i);
    // The copied pointers become shared with a: empty one array with removeAll
    // before the other is purged.
    long copy(const GeoObjectArray& a, int from, int count);
    // Deletes the object and leaves a null pointer in its place.
    void deleteObject(int i);
    // The remove operations drop pointers only; their objects are not deleted.
    int remove(int i);
    int remove(int i, int count);
    void removeAll();
    void reverse();
    long makeRoom(int i, int count);

protected:
    std::unique_ptr<GeoObject*[]> m_objects;
};

} // namespace VynSystem
