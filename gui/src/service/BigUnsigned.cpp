// Block arithmetic of BigUnsigned. Operations work on plain block vectors and store the
// normalised result at the end, so an operand may be the target and a refusal made
// before the store leaves the target unchanged.
#include "gui/BigUnsigned.h"

#include <algorithm>
#include <climits>
#include <new>

namespace VynSystem {

namespace {

using Blk = BigUnsigned::Blk;
using Index = BigUnsigned::Index;
using Blocks = std::vector<Blk>;

// Beyond this the block count no longer fits an allocation size the suite accepts.
constexpr quint64 kMaxBlocks = quint64(1) << 30;
constexpr quint64 kBlockBase = quint64(1) << 32;

const char kNegativeConstruction[] =
    "BigUnsigned constructor: Cannot construct a BigUnsigned from a negative number";
const char kNegativeSubtraction[] = "BigUnsigned::subtract: Negative result in unsigned calculation";
const char kQuotientAliased[] =
    "BigUnsigned::divideWithRemainder: Cannot write quotient and remainder into the same variable";
const char kShiftLeftPathological[] = "BigUnsigned::bitShiftLeft: Pathological shift amount not implemented";
const char kShiftRightPathological[] = "BigUnsigned::bitShiftRight: Pathological shift amount not implemented";
const char kDecrementZero[] = "BigUnsigned::operator --(): Cannot decrement an unsigned zero";
const char kTooBig[] = "BigUnsigned::to<Primitive>: Value is too big to fit in the requested type";
const char kNegativeResult[] = "BigUnsigned::to(Primitive): Value is too big to fit in the requested type";
const char kModuloByZero[] = "BigUnsigned::operator %=: division by zero";

void trim(Blocks& x)
{
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

Blocks blocksOfUnsigned(quint64 value)
{
    Blocks x{Blk(value), Blk(value >> 32)};
    trim(x);
    return x;
}

int compareBlocks(const Blocks& a, const Blocks& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

Blocks addBlocks(const Blocks& a, const Blocks& b)
{
    const Blocks& longer = a.size() >= b.size() ? a : b;
    const Blocks& shorter = a.size() >= b.size() ? b : a;
    Blocks sum(longer.size() + 1, 0);
    quint64 carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const quint64 total = quint64(longer[i]) + (i < shorter.size() ? shorter[i] : 0) + carry;
        sum[i] = Blk(total);
        carry = total >> 32;
    }
    sum[longer.size()] = Blk(carry);
    trim(sum);
    return sum;
}

// a -= b for a >= b.
void subtractInPlace(Blocks& a, const Blocks& b)
{
    qint64 borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        qint64 value = qint64(a[i]) - (i < b.size() ? qint64(b[i]) : 0) - borrow;
        borrow = value < 0 ? 1 : 0;
        if (value < 0)
            value += qint64(kBlockBase);
        a[i] = Blk(value);
    }
    trim(a);
}

// a - b for a >= b.
Blocks subtractBlocks(const Blocks& a, const Blocks& b)
{
    Blocks difference = a;
    subtractInPlace(difference, b);
    return difference;
}

Blocks multiplyBlocks(const Blocks& a, const Blocks& b)
{
    if (a.empty() || b.empty())
        return Blocks();
    Blocks product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        quint64 carry = 0;
        for (std::size_t k = 0; k < b.size(); ++k) {
            const quint64 total = quint64(a[i]) * b[k] + product[i + k] + carry;
            product[i + k] = Blk(total);
            carry = total >> 32;
        }
        product[i + b.size()] = Blk(carry);
    }
    trim(product);
    return product;
}

bool bitOf(const Blocks& x, quint64 i)
{
    const std::size_t block = std::size_t(i / 32);
    return block < x.size() && ((x[block] >> (i % 32)) & 1u);
}

quint64 bitLengthOf(const Blocks& x)
{
    if (x.empty())
        return 0;
    quint64 bits = 32 * quint64(x.size() - 1);
    for (Blk top = x.back(); top != 0; top >>= 1)
        ++bits;
    return bits;
}

Blocks shiftLeftBlocks(const Blocks& x, quint64 bits)
{
    if (x.empty())
        return Blocks();
    const quint64 whole = bits / 32;
    const unsigned part = unsigned(bits % 32);
    if (x.size() + whole + 1 >= kMaxBlocks)
        throw std::bad_alloc();
    Blocks shifted(std::size_t(x.size() + whole + 1), 0);
    for (std::size_t k = 0; k <= x.size(); ++k) {
        const Blk low = k < x.size() ? Blk(x[k] << part) : 0;
        const Blk high = (k > 0 && part > 0) ? Blk(x[k - 1] >> (32 - part)) : 0;
        shifted[std::size_t(whole) + k] = low | high;
    }
    trim(shifted);
    return shifted;
}

Blocks shiftRightBlocks(const Blocks& x, quint64 bits)
{
    const quint64 whole = bits / 32;
    const unsigned part = unsigned(bits % 32);
    if (whole >= x.size())
        return Blocks();
    Blocks shifted(std::size_t(x.size() - whole), 0);
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        const std::size_t k = std::size_t(whole) + i;
        const Blk low = Blk(x[k] >> part);
        const Blk high = (part > 0 && k + 1 < x.size()) ? Blk(x[k + 1] << (32 - part)) : 0;
        shifted[i] = low | high;
    }
    trim(shifted);
    return shifted;
}

// A divisor of one block: 64-bit steps from the top block down.
void divideByBlock(const Blocks& dividend, Blk divisor, Blocks& quotient, Blocks& remainder)
{
    quotient.assign(dividend.size(), 0);
    quint64 rest = 0;
    for (std::size_t i = dividend.size(); i-- > 0;) {
        const quint64 current = (rest << 32) | dividend[i];
        quotient[i] = Blk(current / divisor);
        rest = current % divisor;
    }
    trim(quotient);
    remainder = blocksOfUnsigned(rest);
}

void shiftLeftOneInPlace(Blocks& x, bool lowBit)
{
    Blk carry = lowBit ? 1u : 0u;
    for (Blk& block : x) {
        const Blk out = block >> 31;
        block = Blk(block << 1) | carry;
        carry = out;
    }
    if (carry)
        x.push_back(carry);
}

// Long division one bit at a time: the remainder takes the next bit of the dividend
// and gives up the divisor whenever it can.
void divideBlocks(const Blocks& dividend, const Blocks& divisor, Blocks& quotient, Blocks& remainder)
{
    if (divisor.size() == 1) {
        divideByBlock(dividend, divisor[0], quotient, remainder);
        return;
    }
    quotient.assign(dividend.size(), 0);
    remainder.clear();
    remainder.reserve(divisor.size() + 1);
    for (quint64 bit = bitLengthOf(dividend); bit-- > 0;) {
        shiftLeftOneInPlace(remainder, bitOf(dividend, bit));
        if (compareBlocks(remainder, divisor) >= 0) {
            subtractInPlace(remainder, divisor);
            quotient[std::size_t(bit / 32)] |= Blk(1) << (bit % 32);
        }
    }
    trim(quotient);
}

template <typename Op>
Blocks combineBlocks(const Blocks& a, const Blocks& b, std::size_t length, Op op)
{
    Blocks result(length, 0);
    for (std::size_t i = 0; i < length; ++i)
        result[i] = op(i < a.size() ? a[i] : 0, i < b.size() ? b[i] : 0);
    trim(result);
    return result;
}

} // namespace

BigUnsigned::BigUnsigned(const BigUnsigned& other)
{
    assignBlocks(other.blocks());
}

BigUnsigned& BigUnsigned::operator=(const BigUnsigned& other)
{
    if (this != &other)
        assignBlocks(other.blocks());
    return *this;
}

BigUnsigned::~BigUnsigned() = default;

BigUnsigned::BigUnsigned(const Blk* blocks, Index count)
{
    assignBlocks(Blocks(blocks, blocks + count));
}

BigUnsigned::BigUnsigned(unsigned long value)
{
    assignBlocks(blocksOfUnsigned(value));
}

BigUnsigned::BigUnsigned(long value)
{
    if (value < 0)
        throw kNegativeConstruction;
    assignBlocks(blocksOfUnsigned(quint64(value)));
}

BigUnsigned::BigUnsigned(unsigned int value)
    : BigUnsigned(static_cast<unsigned long>(value))
{
}

BigUnsigned::BigUnsigned(int value)
    : BigUnsigned(static_cast<long>(value))
{
}

BigUnsigned::BigUnsigned(unsigned short value)
    : BigUnsigned(static_cast<unsigned long>(value))
{
}

BigUnsigned::BigUnsigned(short value)
    : BigUnsigned(static_cast<long>(value))
{
}

template <typename T>
T BigUnsigned::toUnsignedPrimitive() const
{
    static_assert(sizeof(T) <= 2 * sizeof(Blk), "at most two blocks");
    if (m_length == 0)
        return 0;
    if (sizeof(T) > sizeof(Blk)) {
        if (m_length <= 2)
            return T(quint64(getBlock(0)) | (quint64(getBlock(1)) << 32));
    } else if (m_length == 1 && Blk(T(m_blocks[0])) == m_blocks[0]) {
        return T(m_blocks[0]);
    }
    throw kTooBig;
}

template <typename T>
T BigUnsigned::toSignedPrimitive() const
{
    T value = 0;
    if (sizeof(T) > sizeof(Blk)) {
        value = T(toUnsignedPrimitive<quint64>());
    } else if (m_length == 1) {
        // The way back sign-extends, so only values the type can hold come through.
        value = T(m_blocks[0]);
        if (Blk(value) != m_blocks[0])
            throw kTooBig;
    } else if (m_length > 1) {
        throw kTooBig;
    }
    if (value < 0)
        throw kNegativeResult;
    return value;
}

unsigned long BigUnsigned::toUnsignedLong() const { return toUnsignedPrimitive<unsigned long>(); }
long BigUnsigned::toLong() const { return toSignedPrimitive<long>(); }
unsigned int BigUnsigned::toUnsignedInt() const { return toUnsignedPrimitive<unsigned int>(); }
int BigUnsigned::toInt() const { return toSignedPrimitive<int>(); }
unsigned short BigUnsigned::toUnsignedShort() const { return toUnsignedPrimitive<unsigned short>(); }
short BigUnsigned::toShort() const { return toSignedPrimitive<short>(); }

void BigUnsigned::setBlock(Index i, Blk value)
{
    if (value != 0 && quint64(i) + 1 >= kMaxBlocks)
        throw std::bad_alloc();
    Blocks x = blocks();
    if (value == 0) {
        if (i < x.size())
            x[i] = 0;
    } else {
        if (i >= x.size())
            x.resize(std::size_t(i) + 1, 0);
        x[i] = value;
    }
    assignBlocks(x);
}

BigUnsigned::Index BigUnsigned::bitLength() const
{
    return Index(bitLengthOf(blocks()));
}

bool BigUnsigned::getBit(Index i) const
{
    return (getBlock(i / kBitsPerBlock) >> (i % kBitsPerBlock)) & 1u;
}

void BigUnsigned::setBit(Index i, bool value)
{
    const Blk mask = Blk(1) << (i % kBitsPerBlock);
    const Blk block = getBlock(i / kBitsPerBlock);
    setBlock(i / kBitsPerBlock, value ? (block | mask) : (block & ~mask));
}

int BigUnsigned::compareTo(const BigUnsigned& x) const
{
    return compareBlocks(blocks(), x.blocks());
}

bool BigUnsigned::operator==(const BigUnsigned& x) const
{
    return m_length == x.m_length && std::equal(m_blocks.get(), m_blocks.get() + m_length, x.m_blocks.get());
}

void BigUnsigned::add(const BigUnsigned& a, const BigUnsigned& b)
{
    assignBlocks(addBlocks(a.blocks(), b.blocks()));
}

void BigUnsigned::subtract(const BigUnsigned& a, const BigUnsigned& b)
{
    if (a.m_length < b.m_length)
        throw kNegativeSubtraction;
    if (compareBlocks(a.blocks(), b.blocks()) < 0) {
        // The borrow ran out of blocks: the result is left at zero.
        assignBlocks(Blocks());
        throw kNegativeSubtraction;
    }
    assignBlocks(subtractBlocks(a.blocks(), b.blocks()));
}

void BigUnsigned::multiply(const BigUnsigned& a, const BigUnsigned& b)
{
    assignBlocks(multiplyBlocks(a.blocks(), b.blocks()));
}

void BigUnsigned::divideWithRemainder(const BigUnsigned& b, BigUnsigned& q)
{
    if (&q == this)
        throw kQuotientAliased;
    const Blocks divisor = b.blocks();
    if (divisor.empty() || m_length < divisor.size()) {
        q.assignBlocks(Blocks());
        return;
    }
    Blocks quotient;
    Blocks remainder;
    divideBlocks(blocks(), divisor, quotient, remainder);
    q.assignBlocks(quotient);
    assignBlocks(remainder);
}

void BigUnsigned::bitAnd(const BigUnsigned& a, const BigUnsigned& b)
{
    assignBlocks(combineBlocks(a.blocks(), b.blocks(), std::min(a.m_length, b.m_length),
                               [](Blk x, Blk y) { return x & y; }));
}

void BigUnsigned::bitOr(const BigUnsigned& a, const BigUnsigned& b)
{
    assignBlocks(combineBlocks(a.blocks(), b.blocks(), std::max(a.m_length, b.m_length),
                               [](Blk x, Blk y) { return x | y; }));
}

void BigUnsigned::bitXor(const BigUnsigned& a, const BigUnsigned& b)
{
    assignBlocks(combineBlocks(a.blocks(), b.blocks(), std::max(a.m_length, b.m_length),
                               [](Blk x, Blk y) { return x ^ y; }));
}

void BigUnsigned::bitShiftLeft(const BigUnsigned& a, int bits)
{
    if (bits == INT_MIN)
        throw kShiftLeftPathological;
    if (bits < 0)
        assignBlocks(shiftRightBlocks(a.blocks(), quint64(-qint64(bits))));
    else
        assignBlocks(shiftLeftBlocks(a.blocks(), quint64(bits)));
}

void BigUnsigned::bitShiftRight(const BigUnsigned& a, int bits)
{
    if (bits == INT_MIN)
        throw kShiftRightPathological;
    if (bits < 0)
        assignBlocks(shiftLeftBlocks(a.blocks(), quint64(-qint64(bits))));
    else
        assignBlocks(shiftRightBlocks(a.blocks(), quint64(bits)));
}

BigUnsigned BigUnsigned::operator+(const BigUnsigned& x) const
{
    BigUnsigned result;
    result.add(*this, x);
    return result;
}

BigUnsigned BigUnsigned::operator-(const BigUnsigned& x) const
{
    BigUnsigned result;
    result.subtract(*this, x);
    return result;
}

BigUnsigned BigUnsigned::operator*(const BigUnsigned& x) const
{
    BigUnsigned result;
    result.multiply(*this, x);
    return result;
}

BigUnsigned BigUnsigned::operator/(const BigUnsigned& x) const
{
    if (x.isZero())
        throw kModuloByZero;
    BigUnsigned remainder(*this);
    BigUnsigned quotient;
    remainder.divideWithRemainder(x, quotient);
    return quotient;
}

BigUnsigned BigUnsigned::operator%(const BigUnsigned& x) const
{
    BigUnsigned remainder(*this);
    remainder %= x;
    return remainder;
}

BigUnsigned& BigUnsigned::operator%=(const BigUnsigned& x)
{
    if (x.isZero())
        throw kModuloByZero;
    BigUnsigned quotient;
    divideWithRemainder(x, quotient);
    return *this;
}

BigUnsigned& BigUnsigned::operator++()
{
    assignBlocks(addBlocks(blocks(), Blocks{1}));
    return *this;
}

BigUnsigned& BigUnsigned::operator--()
{
    if (isZero())
        throw kDecrementZero;
    assignBlocks(subtractBlocks(blocks(), Blocks{1}));
    return *this;
}

BigUnsigned::Blocks BigUnsigned::blocks() const
{
    return Blocks(m_blocks.get(), m_blocks.get() + m_length);
}

void BigUnsigned::assignBlocks(const Blocks& source)
{
    Blocks x = source;
    trim(x);
    if (x.size() >= kMaxBlocks)
        throw std::bad_alloc();
    allocate(Index(x.size()));
    std::copy(x.begin(), x.end(), m_blocks.get());
    m_length = Index(x.size());
}

void BigUnsigned::allocate(Index count)
{
    if (count >= kMaxBlocks)
        throw std::bad_alloc();
    if (m_capacity >= count)
        return;
    m_blocks.reset(new Blk[count]);
    m_capacity = count;
    m_length = 0;
}

} // namespace VynSystem
