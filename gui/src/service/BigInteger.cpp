// Sign handling of BigInteger over BigUnsigned magnitudes.
#include "gui/BigInteger.h"

namespace VynSystem {

namespace {

const char kZeroSignBlocks[] =
    "BigInteger::BigInteger(const Blk *, Index, Sign): Cannot use a sign of zero with a nonzero magnitude";
const char kInvalidSignBlocks[] = "BigInteger::BigInteger(const Blk *, Index, Sign): Invalid sign";
const char kZeroSignMagnitude[] =
    "BigInteger::BigInteger(const BigUnsigned &, Sign): Cannot use a sign of zero with a nonzero magnitude";
const char kInvalidSignMagnitude[] = "BigInteger::BigInteger(const BigUnsigned &, Sign): Invalid sign";
const char kInternalError[] = "BigInteger internal error";
const char kQuotientAliased[] =
    "BigInteger::divideWithRemainder: Cannot write quotient and remainder into the same variable";
const char kNegativeToUnsigned[] = "BigInteger::to<Primitive>: Cannot convert a negative integer to an unsigned type";
const char kTooBig[] = "BigInteger::to<Primitive>: Value is too big to fit in the requested type";
const char kModuloByZero[] = "BigInteger::operator %: division by zero";

bool validSign(int sign)
{
    return sign == BigInteger::negative || sign == BigInteger::zero || sign == BigInteger::positive;
}

BigInteger::Sign opposite(BigInteger::Sign sign)
{
    return BigInteger::Sign(-int(sign));
}

template <typename S>
BigInteger fromSigned(S value)
{
    using U = typename std::make_unsigned<S>::type;
    // The magnitude is taken in the unsigned type, so the most negative value keeps it.
    const U magnitude = value < 0 ? U(0) - U(value) : U(value);
    return BigInteger(BigUnsigned(magnitude), value < 0 ? BigInteger::negative : BigInteger::positive);
}

} // namespace

BigInteger::BigInteger(const BigUnsigned& magnitude)
    : m_sign(magnitude.isZero() ? zero : positive)
    , m_magnitude(magnitude)
{
}

BigInteger::BigInteger(const BigUnsigned& magnitude, Sign sign)
{
    if (!validSign(sign))
        throw kInvalidSignMagnitude;
    if (sign == zero && !magnitude.isZero())
        throw kZeroSignMagnitude;
    m_magnitude = magnitude;
    m_sign = magnitude.isZero() ? zero : sign;
}

BigInteger::BigInteger(const Blk* blocks, Index count, Sign sign)
{
    BigUnsigned magnitude(blocks, count);
    if (sign == zero && !magnitude.isZero())
        throw kZeroSignBlocks;
    if (!validSign(sign))
        throw kInvalidSignBlocks;
    m_magnitude = magnitude;
    m_sign = magnitude.isZero() ? zero : sign;
}

BigInteger::BigInteger(unsigned long value) : BigInteger(BigUnsigned(value)) {}
BigInteger::BigInteger(long value) : BigInteger(fromSigned(value)) {}
BigInteger::BigInteger(unsigned int value) : BigInteger(BigUnsigned(value)) {}
BigInteger::BigInteger(int value) : BigInteger(fromSigned(value)) {}
BigInteger::BigInteger(unsigned short value) : BigInteger(BigUnsigned(value)) {}
BigInteger::BigInteger(short value) : BigInteger(fromSigned(value)) {}

template <typename T>
T BigInteger::toUnsignedPrimitive() const
{
    if (m_sign == negative)
        throw kNegativeToUnsigned;
    if (m_sign == zero)
        return 0;
    try {
        if (sizeof(T) > sizeof(Blk))
            return T(m_magnitude.toUnsignedLong());
        if (m_magnitude.getLength() == 1 && Blk(T(m_magnitude.getBlock(0))) == m_magnitude.getBlock(0))
            return T(m_magnitude.getBlock(0));
    } catch (const char*) {
    }
    throw kTooBig;
}

template <typename T, typename U>
T BigInteger::toSignedPrimitive() const
{
    if (m_sign == zero)
        return 0;
    if (m_magnitude.getLength() <= sizeof(U) / sizeof(Blk) + (sizeof(U) < sizeof(Blk) ? 1 : 0)) {
        const quint64 magnitude = quint64(m_magnitude.getBlock(0)) | (quint64(m_magnitude.getBlock(1)) << 32);
        const U unsignedMagnitude = U(magnitude);
        if (quint64(unsignedMagnitude) == magnitude) {
            const T value = T(unsignedMagnitude);
            if (m_sign == positive && value >= 0)
                return value;
            const T negated = T(U(0) - unsignedMagnitude);
            if (m_sign == negative && negated < 0)
                return negated;
        }
    }
    throw kTooBig;
}

unsigned long BigInteger::toUnsignedLong() const { return toUnsignedPrimitive<unsigned long>(); }
long BigInteger::toLong() const { return toSignedPrimitive<long, unsigned long>(); }
unsigned int BigInteger::toUnsignedInt() const { return toUnsignedPrimitive<unsigned int>(); }
int BigInteger::toInt() const { return toSignedPrimitive<int, unsigned int>(); }
unsigned short BigInteger::toUnsignedShort() const { return toUnsignedPrimitive<unsigned short>(); }
short BigInteger::toShort() const { return toSignedPrimitive<short, unsigned short>(); }

int BigInteger::compareTo(const BigInteger& x) const
{
    if (!validSign(m_sign) || !validSign(x.m_sign))
        throw kInternalError;
    if (m_sign != x.m_sign)
        return m_sign < x.m_sign ? -1 : 1;
    if (m_sign == zero)
        return 0;
    const int magnitudes = m_magnitude.compareTo(x.m_magnitude);
    return m_sign == positive ? magnitudes : -magnitudes;
}

void BigInteger::add(const BigInteger& a, const BigInteger& b)
{
    BigInteger sum;
    if (a.m_sign == zero) {
        sum = b;
    } else if (b.m_sign == zero) {
        sum = a;
    } else if (a.m_sign == b.m_sign) {
        sum = BigInteger(a.m_magnitude + b.m_magnitude, a.m_sign);
    } else {
        const int magnitudes = a.m_magnitude.compareTo(b.m_magnitude);
        if (magnitudes > 0)
            sum = BigInteger(a.m_magnitude - b.m_magnitude, a.m_sign);
        else if (magnitudes < 0)
            sum = BigInteger(b.m_magnitude - a.m_magnitude, b.m_sign);
    }
    *this = sum;
}

void BigInteger::subtract(const BigInteger& a, const BigInteger& b)
{
    BigInteger negatedB;
    negatedB.negate(b);
    add(a, negatedB);
}

void BigInteger::multiply(const BigInteger& a, const BigInteger& b)
{
    if (a.m_sign == zero || b.m_sign == zero) {
        *this = BigInteger();
        return;
    }
    *this = BigInteger(a.m_magnitude * b.m_magnitude, a.m_sign == b.m_sign ? positive : negative);
}

void BigInteger::divideWithRemainder(const BigInteger& bIn, BigInteger& q)
{
    if (&q == this)
        throw kQuotientAliased;
    const BigInteger b = bIn;
    if (b.m_sign == zero || m_sign == zero) {
        q = BigInteger();
        return;
    }
    const bool sameSigns = m_sign == b.m_sign;
    BigUnsigned remainder = m_magnitude;
    if (!sameSigns)
        --remainder;
    BigUnsigned quotient;
    remainder.divideWithRemainder(b.m_magnitude, quotient);
    if (!sameSigns) {
        ++quotient;
        remainder = b.m_magnitude - remainder;
        --remainder;
    }
    q = BigInteger(quotient, quotient.isZero() ? zero : (sameSigns ? positive : negative));
    *this = BigInteger(remainder, remainder.isZero() ? zero : b.m_sign);
}

void BigInteger::negate(const BigInteger& a)
{
    const BigUnsigned magnitude = a.m_magnitude;
    const Sign sign = opposite(a.m_sign);
    m_magnitude = magnitude;
    m_sign = sign;
}

BigInteger BigInteger::operator+(const BigInteger& x) const
{
    BigInteger result;
    result.add(*this, x);
    return result;
}

BigInteger BigInteger::operator-(const BigInteger& x) const
{
    BigInteger result;
    result.subtract(*this, x);
    return result;
}

BigInteger BigInteger::operator*(const BigInteger& x) const
{
    BigInteger result;
    result.multiply(*this, x);
    return result;
}

BigInteger BigInteger::operator%(const BigInteger& x) const
{
    if (x.m_sign == zero)
        throw kModuloByZero;
    BigInteger remainder(*this);
    BigInteger quotient;
    remainder.divideWithRemainder(x, quotient);
    return remainder;
}

BigInteger BigInteger::operator-() const
{
    BigInteger result;
    result.negate(*this);
    return result;
}

BigInteger& BigInteger::operator++()
{
    if (m_sign == negative) {
        --m_magnitude;
        if (m_magnitude.isZero())
            m_sign = zero;
    } else {
        ++m_magnitude;
        m_sign = positive;
    }
    return *this;
}

BigInteger& BigInteger::operator--()
{
    if (m_sign == positive) {
        --m_magnitude;
        if (m_magnitude.isZero())
            m_sign = zero;
    } else {
        ++m_magnitude;
        m_sign = negative;
    }
    return *this;
}

} // namespace VynSystem
