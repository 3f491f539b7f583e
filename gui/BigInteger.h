// Signed integers of any size: a sign and a BigUnsigned magnitude, the sign zero exactly
// when the magnitude is. Division is floored; refusals throw their message text.
#pragma once

#include "gui/BigUnsigned.h"

namespace VynSystem {

class VYNGUI_EXPORT BigInteger {
public:
    using Blk = BigUnsigned::Blk;
    using Index = BigUnsigned::Index;
    enum Sign { negative = -1, zero = 0, positive = 1 };

    BigInteger() = default;
    BigInteger(const BigUnsigned& magnitude);
    BigInteger(const BigUnsigned& magnitude, Sign sign);
    BigInteger(const Blk* blocks, Index count, Sign sign);
    BigInteger(unsigned long value);
    BigInteger(long value);
    BigInteger(unsigned int value);
    BigInteger(int value);
    BigInteger(unsigned short value);
    BigInteger(short value);

    unsigned long toUnsignedLong() const;
    long toLong() const;
    unsigned int toUnsignedInt() const;
    int toInt() const;
    unsigned short toUnsignedShort() const;
    short toShort() const;

    Sign getSign() const { return m_sign; }
    const BigUnsigned& getMagnitude() const { return m_magnitude; }
    bool isZero() const { return m_sign == zero; }

    int compareTo(const BigInteger& x) const;
    bool operator==(const BigInteger& x) const { return m_sign == x.m_sign && m_magnitude == x.m_magnitude; }
    bool operator!=(const BigInteger& x) const { return !operator==(x); }
    bool operator<(const BigInteger& x) const { return compareTo(x) < 0; }

    void add(const BigInteger& a, const BigInteger& b);
    void subtract(const BigInteger& a, const BigInteger& b);
    void multiply(const BigInteger& a, const BigInteger& b);
    // Floored: the object becomes the remainder (the divisor's sign) and q the quotient.
    void divideWithRemainder(const BigInteger& b, BigInteger& q);
    void negate(const BigInteger& a);

    BigInteger operator+(const BigInteger& x) const;
    BigInteger operator-(const BigInteger& x) const;
    BigInteger operator*(const BigInteger& x) const;
    BigInteger operator%(const BigInteger& x) const;
    BigInteger operator-() const;
    BigInteger& operator++();
    BigInteger& operator--();

private:
    template <typename T>
    T toUnsignedPrimitive() const;
    template <typename T, typename U>
    T toSignedPrimitive() const;

    Sign m_sign = zero;
    BigUnsigned m_magnitude;
};

} // namespace VynSystem
