// The big integers against boost::multiprecision::cpp_int on random operands, and the
// refusals with their exact messages.
#include "gui/BigIntegerAlgorithms.h"
#include "gui/BigUnsignedInABase.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <functional>
#include <random>
#include <sstream>

using namespace VynSystem;
using Reference = boost::multiprecision::cpp_int;

namespace {

constexpr int kRandomRounds = 300;
constexpr int kMaxRandomBlocks = 8;

Reference referenceOf(const BigUnsigned& x)
{
    Reference value = 0;
    for (BigUnsigned::Index i = x.getLength(); i-- > 0;)
        value = (value << 32) + x.getBlock(i);
    return value;
}

Reference referenceOf(const BigInteger& x)
{
    const Reference magnitude = referenceOf(x.getMagnitude());
    return x.getSign() == BigInteger::negative ? Reference(-magnitude) : magnitude;
}

// Blocks that are often zero or all ones, so carries and leading zeros get exercised.
BigUnsigned randomBigUnsigned(std::mt19937& random)
{
    std::vector<BigUnsigned::Blk> blocks(std::uniform_int_distribution<int>(0, kMaxRandomBlocks)(random));
    for (auto& block : blocks) {
        switch (random() % 4) {
        case 0: block = 0; break;
        case 1: block = 0xFFFFFFFFu; break;
        default: block = BigUnsigned::Blk(random());
        }
    }
    return BigUnsigned(blocks.data(), BigUnsigned::Index(blocks.size()));
}

BigInteger randomBigInteger(std::mt19937& random)
{
    const BigUnsigned magnitude = randomBigUnsigned(random);
    return BigInteger(magnitude, random() % 2 ? BigInteger::positive : BigInteger::negative);
}

// Digits of a reference value in `base`, most significant first, 0-9 then A-Z.
std::string referenceText(Reference value, unsigned base)
{
    if (value == 0)
        return "0";
    std::string text;
    while (value != 0) {
        const unsigned digit = static_cast<unsigned>(value % base);
        text.insert(text.begin(), char(digit < 10 ? '0' + digit : 'A' + digit - 10));
        value /= base;
    }
    return text;
}

std::string thrownText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const char* message) {
        return message;
    }
    return "(nothing thrown)";
}

} // namespace

TEST(BigUnsignedTest, ArithmeticAgreesWithTheReferenceOnRandomOperands)
{
    std::mt19937 random(20211);
    for (int round = 0; round < kRandomRounds; ++round) {
        const BigUnsigned a = randomBigUnsigned(random);
        const BigUnsigned b = randomBigUnsigned(random);
        const Reference ra = referenceOf(a), rb = referenceOf(b);
        EXPECT_EQ(referenceOf(a + b), ra + rb);
        EXPECT_EQ(referenceOf(a * b), ra * rb);
        if (ra >= rb)
            EXPECT_EQ(referenceOf(a - b), ra - rb);
        else
            EXPECT_EQ(thrownText([&] { a - b; }), "BigUnsigned::subtract: Negative result in unsigned calculation");
        BigUnsigned remainder = a;
        BigUnsigned quotient;
        remainder.divideWithRemainder(b, quotient);
        if (rb != 0) {
            EXPECT_EQ(referenceOf(quotient), ra / rb);
            EXPECT_EQ(referenceOf(remainder), ra % rb);
        } else {
            EXPECT_EQ(referenceOf(remainder), ra);
            EXPECT_TRUE(quotient.isZero());
        }
        BigUnsigned bits;
        bits.bitAnd(a, b);
        EXPECT_EQ(referenceOf(bits), ra & rb);
        bits.bitOr(a, b);
        EXPECT_EQ(referenceOf(bits), ra | rb);
        bits.bitXor(a, b);
        EXPECT_EQ(referenceOf(bits), ra ^ rb);
        const int shift = int(random() % 100);
        bits.bitShiftLeft(a, shift);
        EXPECT_EQ(referenceOf(bits), ra << shift);
        bits.bitShiftRight(a, shift);
        EXPECT_EQ(referenceOf(bits), ra >> shift);
        EXPECT_EQ(a.compareTo(b), ra < rb ? -1 : (ra > rb ? 1 : 0));
        EXPECT_EQ(a.bitLength(), ra == 0 ? 0u : unsigned(boost::multiprecision::msb(ra) + 1));
        // Normalised: no leading zero block.
        EXPECT_TRUE(a.isZero() || a.getBlock(a.getLength() - 1) != 0);
    }
}

TEST(BigUnsignedTest, TextInEveryBaseAgreesWithTheReference)
{
    std::mt19937 random(77);
    for (int round = 0; round < kRandomRounds; ++round) {
        const BigUnsigned x = randomBigUnsigned(random);
        const unsigned base = 2 + unsigned(round % 35);
        const std::string expected = referenceText(referenceOf(x), base);
        EXPECT_EQ(std::string(BigUnsignedInABase(x, BigUnsignedInABase::Base(base))), expected) << base;
        std::string lower = expected;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_EQ(BigUnsigned(BigUnsignedInABase(lower, BigUnsignedInABase::Base(base))), x) << lower;
    }
}

TEST(BigIntegerTest, SignedArithmeticAgreesWithTheReferenceOnRandomOperands)
{
    std::mt19937 random(4242);
    for (int round = 0; round < kRandomRounds; ++round) {
        const BigInteger a = randomBigInteger(random);
        const BigInteger b = randomBigInteger(random);
        const Reference ra = referenceOf(a), rb = referenceOf(b);
        EXPECT_EQ(referenceOf(a + b), ra + rb);
        EXPECT_EQ(referenceOf(a - b), ra - rb);
        EXPECT_EQ(referenceOf(a * b), ra * rb);
        if (rb != 0) {
            // Floored division: the remainder takes the divisor's sign.
            Reference q = ra / rb, r = ra % rb;
            if (r != 0 && ((r < 0) != (rb < 0))) {
                q -= 1;
                r += rb;
            }
            BigInteger remainder = a;
            BigInteger quotient;
            remainder.divideWithRemainder(b, quotient);
            EXPECT_EQ(referenceOf(quotient), q);
            EXPECT_EQ(referenceOf(remainder), r);
        }
        EXPECT_EQ(a.compareTo(b), ra < rb ? -1 : (ra > rb ? 1 : 0));
    }
}

TEST(BigIntegerTest, ModularPowerAgreesWithTheReference)
{
    std::mt19937 random(99);
    for (int round = 0; round < 60; ++round) {
        const BigInteger base = randomBigInteger(random);
        const BigUnsigned exponent = randomBigUnsigned(random) % BigUnsigned(1000u);
        BigUnsigned modulus = randomBigUnsigned(random);
        if (modulus.isZero())
            modulus = BigUnsigned(7u);
        Reference reducedBase = referenceOf(base) % referenceOf(modulus);
        if (reducedBase < 0)
            reducedBase += referenceOf(modulus);
        EXPECT_EQ(referenceOf(modpow(base, exponent, modulus)),
                  boost::multiprecision::powm(reducedBase, referenceOf(exponent), referenceOf(modulus)));
    }
}

TEST(BigIntegerTest, CasesAndRefusalsGiveTheirExactResults)
{
    EXPECT_EQ(modpow(BigInteger(4), BigUnsigned(13u), BigUnsigned(497u)), BigUnsigned(445u));
    EXPECT_EQ(modpow(BigInteger(4), BigUnsigned(0u), BigUnsigned(1u)), BigUnsigned(1u));
    EXPECT_EQ(modpow(BigInteger(-2), BigUnsigned(3u), BigUnsigned(5u)), BigUnsigned(2u));
    EXPECT_EQ(modinv(BigInteger(3), BigUnsigned(11u)), BigUnsigned(4u));
    EXPECT_EQ(greatestCommonDivisor(BigUnsigned(0u), BigUnsigned(5u)), BigUnsigned(5u));
    EXPECT_EQ(greatestCommonDivisor(BigUnsigned(12u), BigUnsigned(18u)), BigUnsigned(6u));
    EXPECT_EQ(parseBigUnsigned(""), BigUnsigned());
    EXPECT_EQ(parseBigUnsigned("007"), BigUnsigned(7u));
    EXPECT_EQ(formatBigUnsigned(BigUnsigned()), "0");
    EXPECT_EQ(formatBigUnsignedHex(BigUnsigned(255u)), "FF");
    EXPECT_EQ(formatBigUnsignedHex(BigUnsigned(1ul << 32)), "100000000");
    EXPECT_EQ(parseBigInteger("-0").getSign(), BigInteger::zero);
    EXPECT_EQ(parseBigInteger("+5"), BigInteger(5));
    EXPECT_EQ(formatBigInteger(BigInteger(-5)), "-5");
    EXPECT_EQ(BigUnsigned(65535u).toUnsignedShort(), 65535);
    EXPECT_EQ(BigInteger(-32768).toShort(), -32768);
    EXPECT_EQ(BigInteger(int(INT_MIN)).toInt(), INT_MIN);
    // long is 64 bits: its forms keep two blocks both ways.
    EXPECT_EQ(BigUnsigned(0x123456789ABCDEF0ul).getLength(), 2u);
    EXPECT_EQ(BigUnsigned(0x123456789ABCDEF0ul).toUnsignedLong(), 0x123456789ABCDEF0ul);
    EXPECT_EQ(BigInteger(long(LONG_MIN)).toLong(), LONG_MIN);

    BigInteger remainder(-7), quotient;
    remainder.divideWithRemainder(BigInteger(2), quotient);
    EXPECT_EQ(quotient, BigInteger(-4));
    EXPECT_EQ(remainder, BigInteger(1));
    remainder = BigInteger(7);
    remainder.divideWithRemainder(BigInteger(-2), quotient);
    EXPECT_EQ(quotient, BigInteger(-4));
    EXPECT_EQ(remainder, BigInteger(-1));

    const struct {
        const char* what;
        std::function<void()> action;
        const char* message;
    } refusals[] = {
        {"12a", [] { parseBigUnsigned("12a"); },
         "BigUnsignedInABase::BigUnsignedInABase(const Digit *, Index, Base): A digit is too large for the specified base"},
        {"-a", [] { parseBigUnsigned("-a"); },
         "BigUnsignedInABase::BigUnsignedInABase(const Digit *, Index, Base): A digit is too large for the specified base"},
        {"a-1", [] { parseBigUnsigned("a-1"); },
         "BigUnsignedInABase(std::string, Base): Bad symbol in input.  Only 0-9, A-Z, a-z are accepted."},
        {" 1", [] { parseBigUnsigned(" 1"); },
         "BigUnsignedInABase(std::string, Base): Bad symbol in input.  Only 0-9, A-Z, a-z are accepted."},
        {"toShort(40000)", [] { BigUnsigned(40000u).toShort(); },
         "BigUnsigned::to<Primitive>: Value is too big to fit in the requested type"},
        {"toInt(3000000000)", [] { BigUnsigned(3000000000u).toInt(); },
         "BigUnsigned::to(Primitive): Value is too big to fit in the requested type"},
        {"BigInteger(32768).toShort", [] { BigInteger(32768).toShort(); },
         "BigInteger::to<Primitive>: Value is too big to fit in the requested type"},
        {"BigInteger(-1).toUnsignedInt", [] { BigInteger(-1).toUnsignedInt(); },
         "BigInteger::to<Primitive>: Cannot convert a negative integer to an unsigned type"},
        {"3 - 5", [] { BigUnsigned(3u) - BigUnsigned(5u); },
         "BigUnsigned::subtract: Negative result in unsigned calculation"},
        {"--0", [] { BigUnsigned zero; --zero; }, "BigUnsigned::operator --(): Cannot decrement an unsigned zero"},
        {"modpow mod 0", [] { modpow(BigInteger(2), BigUnsigned(3u), BigUnsigned()); },
         "BigInteger::operator %: division by zero"},
        {"modinv(6, 9)", [] { modinv(BigInteger(6), BigUnsigned(9u)); },
         "BigInteger modinv: x and n have a common factor"},
        {"shift by INT_MIN", [] { BigUnsigned x(1u); x.bitShiftLeft(x, INT_MIN); },
         "BigUnsigned::bitShiftLeft: Pathological shift amount not implemented"},
        {"negative construction", [] { BigUnsigned(-1); },
         "BigUnsigned constructor: Cannot construct a BigUnsigned from a negative number"},
        {"base 37 text", [] { BigUnsignedInABase(std::string("1"), 37); },
         "BigUnsignedInABase(std::string, Base): The default string conversion routines use the symbol set 0-9, A-Z and "
         "therefore support only up to base 36.  You tried a conversion with a base over 36; write your own string "
         "conversion routine."},
        {"quotient aliased", [] { BigUnsigned x(5u); x.divideWithRemainder(BigUnsigned(2u), x); },
         "BigUnsigned::divideWithRemainder: Cannot write quotient and remainder into the same variable"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(thrownText(refusal.action), refusal.message) << refusal.what;
}

TEST(BigUnsignedTest, BlocksStayNormalisedAtTheEdges)
{
    BigUnsigned x(0xFFFFFFFFu);
    ++x;
    EXPECT_EQ(x.getLength(), 2u);
    EXPECT_EQ(x.getBlock(0), 0u);
    EXPECT_EQ(x.getBlock(1), 1u);
    --x;
    EXPECT_EQ(x.getLength(), 1u);
    EXPECT_EQ(x.getBlock(0), 0xFFFFFFFFu);
    EXPECT_EQ(BigUnsigned().getCapacity(), 0u);
    EXPECT_EQ((BigUnsigned(5u) * BigUnsigned()).getLength(), 0u);
    BigUnsigned shifted;
    shifted.bitShiftLeft(BigUnsigned(), 64);
    EXPECT_TRUE(shifted.isZero());
    shifted.bitShiftLeft(BigUnsigned(1u), -1);
    EXPECT_TRUE(shifted.isZero());
    x = BigUnsigned(21u);
    x.add(x, x);
    EXPECT_EQ(x, BigUnsigned(42u));
    x.setBlock(3, 0);
    EXPECT_EQ(x.getLength(), 1u);
    x.setBit(40, true);
    EXPECT_EQ(x.getLength(), 2u);
    x.setBit(40, false);
    EXPECT_EQ(x.getLength(), 1u);
}

TEST(BigUnsignedTest, ImpossibleSizesAreRefusedWithBadAlloc)
{
    BigUnsigned x;
    EXPECT_THROW(x.setBlock((1u << 30) - 1, 1), std::bad_alloc);
    EXPECT_TRUE(x.isZero());
}

TEST(BigUnsignedTest, StreamOutputFollowsTheBaseFlags)
{
    std::ostringstream hex;
    hex << std::hex << std::showbase << BigUnsigned(255u);
    EXPECT_EQ(hex.str(), "0xFF");
    std::ostringstream octal;
    octal << std::oct << std::showbase << BigUnsigned(255u);
    EXPECT_EQ(octal.str(), "0377");
    std::ostringstream negative;
    negative << BigInteger(-12);
    EXPECT_EQ(negative.str(), "-12");
    std::ostringstream none;
    none.flags(std::ios::fmtflags());
    EXPECT_EQ(thrownText([&] { none << BigUnsigned(1u); }),
              "std::ostream << BigUnsigned: Could not determine the desired base from output-stream flags");
}
