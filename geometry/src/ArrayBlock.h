// Block bookkeeping shared by the growable arrays: a block of `capacity` elements whose
// first `size` are in use. Each function either succeeds or leaves block, size and
// capacity as they were, so the arrays keep their "a failed call changes nothing" rule.
#pragma once

#include "geometry/GeoStatus.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <utility>

namespace VynSystem::ArrayBlock {

// count value-initialised elements, or null when the allocator has no room: the
// status-returning operations turn that into GeoStatus::NoMemory.
template <typename T>
std::unique_ptr<T[]> tryAllocate(int count)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<std::size_t>(count)]());
}

// A block of capacity elements starting with the first size elements of source, or
// null when the allocator has no room.
template <typename T>
std::unique_ptr<T[]> tryCopy(const T* source, int size, int capacity)
{
    std::unique_ptr<T[]> block = tryAllocate<T>(capacity);
    if (block)
        std::copy_n(source, size, block.get());
    return block;
}

// Opens a gap of count elements at i. A full block moves to one of
// grownCapacity(needed) elements, copied around the gap so that nothing is moved twice;
// the caller fills the gap.
template <typename T, typename GrownCapacity>
long openGap(std::unique_ptr<T[]>& block, int& size, int& capacity, int i, int count, GrownCapacity grownCapacity)
{
    VYN_REQUIRE(i >= 0);
    VYN_REQUIRE(i <= size);
    VYN_REQUIRE(count >= 0);
    if (count > INT_MAX - size)
        return GeoStatus::NoMemory;
    const int newSize = size + count;
    if (newSize > capacity) {
        const int newCapacity = grownCapacity(newSize);
        std::unique_ptr<T[]> grown = tryAllocate<T>(newCapacity);
        if (!grown)
            return GeoStatus::NoMemory;
        std::copy_n(block.get(), i, grown.get());
        std::copy(block.get() + i, block.get() + size, grown.get() + i + count);
        block = std::move(grown);
        capacity = newCapacity;
    } else {
        std::copy_backward(block.get() + i, block.get() + size, block.get() + newSize);
    }
    size = newSize;
    return GeoStatus::Success;
}

// Gives back the unused tail of the block; an empty array keeps no block at all.
template <typename T>
long shrinkToSize(std::unique_ptr<T[]>& block, int size, int& capacity)
{
    if (capacity == size)
        return GeoStatus::Success;
    if (size == 0) {
        block.reset();
        capacity = 0;
        return GeoStatus::Success;
    }
    std::unique_ptr<T[]> shrunk = tryCopy(block.get(), size, size);
    if (!shrunk)
        return GeoStatus::NoMemory;
    block = std::move(shrunk);
    capacity = size;
    return GeoStatus::Success;
}

} // namespace VynSystem::ArrayBlock
