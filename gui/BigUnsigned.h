// Non-negative integers of any size for the share client's key agreement: little-endian
// 32-bit blocks, never a leading zero block, zero owning no array. Every refusal throws
// its message text itself (a const char*); requests of 2^30 blocks or more raise
// std::bad_alloc.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace VynSystem {

class VYNGUI_EXPORT BigUnsigned {
public:
    using Blk = quint32;
    using Index = quint32;
    static constexpr unsigned kBitsPerBlock = 32;

    BigUnsigned() = default;
    BigUnsigned(const BigUnsigned& other);
    BigUnsigned& operator=(const BigUnsigned& other);
    ~BigUnsigned();
    // Copies the blocks and drops leading zero blocks.
    BigUnsigned(const Blk* blocks, Index count);
    BigUnsigned(unsigned long value);
    BigUnsigned(long value);
    BigUnsigned(unsigned int value);
    BigUnsigned(int value);
    BigUnsigned(unsigned short value);
    BigUnsigned(short value);

    unsigned long toUnsignedLong() const;
    long toLong() const;
    unsigned int toUnsignedInt() const;
    int toInt() const;
    unsigned short toUnsignedShort() const;
    short toShort() const;

    Index getCapacity() const { return m_capacity; }
    Index getLength() const { return m_length; }
    // Block i, 0 beyond the length.
    Blk getBlock(Index i) const { return i < m_length ? m_blocks[i] : 0; }
    void setBlock(Index i, Blk value);
    bool isZero() const { return m_length == 0; }
    Index bitLength() const;
    bool getBit(Index i) const;
    void setBit(Index i, bool value);

    int compareTo(const BigUnsigned& x) const;
    bool operator==(const BigUnsigned& x) const;
    bool operator!=(const BigUnsigned& x) const { return !operator==(x); }
    bool operator<(const BigUnsigned& x) const { return compareTo(x) < 0; }
    bool operator<=(const BigUnsigned& x) const { return compareTo(x) <= 0; }
    bool operator>=(const BigUnsigned& x) const { return compareTo(x) >= 0; }
    bool operator>(const BigUnsigned& x) const { return compareTo(x) > 0; }

    // The result goes into the object called on, which may be one of the operands.
    void add(const BigUnsigned& a, const BigUnsigned& b);
    void subtract(const BigUnsigned& a, const BigUnsigned& b);
    void multiply(const BigUnsigned& a, const BigUnsigned& b);
    // The object becomes its remainder modulo b and q the quotient; b zero leaves the
    // object and sets q to zero.
    void divideWithRemainder(const BigUnsigned& b, BigUnsigned& q);
    void bitAnd(const BigUnsigned& a, const BigUnsigned& b);
    void bitOr(const BigUnsigned& a, const BigUnsigned& b);
    void bitXor(const BigUnsigned& a, const BigUnsigned& b);
    void bitShiftLeft(const BigUnsigned& a, int bits);
    void bitShiftRight(const BigUnsigned& a, int bits);

    BigUnsigned operator+(const BigUnsigned& x) const;
    BigUnsigned operator-(const BigUnsigned& x) const;
    BigUnsigned operator*(const BigUnsigned& x) const;
    BigUnsigned operator/(const BigUnsigned& x) const;
    BigUnsigned operator%(const BigUnsigned& x) const;
    BigUnsigned& operator%=(const BigUnsigned& x);
    BigUnsigned& operator++();
    BigUnsigned& operator--();

private:
    using Blocks = std::vector<Blk>;
    Blocks blocks() const;
    // Takes the blocks, dropping leading zero blocks; grows the array only when needed.
    void assignBlocks(const Blocks& blocks);
    void allocate(Index count);
    template <typename T>
    T toUnsignedPrimitive() const;
    template <typename T>
    T toSignedPrimitive() const;

    Index m_capacity = 0;
    Index m_length = 0;
    std::unique_ptr<Blk[]> m_blocks;
};

} // namespace VynSystem
