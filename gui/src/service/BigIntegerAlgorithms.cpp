// Text forms and number theory on the big integers. The key agreement uses the decimal
// forms and modpow; the rest completes the family.
#include "gui/BigIntegerAlgorithms.h"

#include "gui/BigUnsignedInABase.h"

namespace VynSystem {

namespace {

const char kAliasedOutputs[] = "BigInteger extendedEuclidean: Outputs are aliased";
const char kCommonFactor[] = "BigInteger modinv: x and n have a common factor";
const char kNoStreamBase[] = "std::ostream << BigUnsigned: Could not determine the desired base from output-stream flags";

constexpr BigUnsignedInABase::Base kDecimal = 10;
constexpr BigUnsignedInABase::Base kHexadecimal = 16;
constexpr BigUnsignedInABase::Base kOctal = 8;

} // namespace

BigUnsigned parseBigUnsigned(const std::string& text)
{
    return BigUnsigned(BigUnsignedInABase(text, kDecimal));
}

std::string formatBigUnsigned(const BigUnsigned& x)
{
    return std::string(BigUnsignedInABase(x, kDecimal));
}

std::string formatBigUnsignedHex(const BigUnsigned& x)
{
    return std::string(BigUnsignedInABase(x, kHexadecimal));
}

BigInteger parseBigInteger(const std::string& text)
{
    if (!text.empty() && text[0] == '-')
        return -BigInteger(parseBigUnsigned(text.substr(1)));
    if (!text.empty() && text[0] == '+')
        return BigInteger(parseBigUnsigned(text.substr(1)));
    return BigInteger(parseBigUnsigned(text));
}

std::string formatBigInteger(const BigInteger& x)
{
    const std::string magnitude = formatBigUnsigned(x.getMagnitude());
    return x.getSign() == BigInteger::negative ? "-" + magnitude : magnitude;
}

BigUnsigned modpow(const BigInteger& base, const BigUnsigned& exponent, const BigUnsigned& modulus)
{
    // The floored remainder of a positive modulus is never negative.
    const BigUnsigned reducedBase = (base % BigInteger(modulus)).getMagnitude();
    BigUnsigned result(1u);
    for (BigUnsigned::Index bit = exponent.bitLength(); bit-- > 0;) {
        result.multiply(result, result);
        result %= modulus;
        if (exponent.getBit(bit)) {
            result.multiply(result, reducedBase);
            result %= modulus;
        }
    }
    return result;
}

BigUnsigned power(const BigInteger& base, const BigUnsigned& exponent)
{
    const BigUnsigned magnitude = base.getMagnitude();
    BigUnsigned result(1u);
    for (BigUnsigned::Index bit = exponent.bitLength(); bit-- > 0;) {
        result.multiply(result, result);
        if (exponent.getBit(bit))
            result.multiply(result, magnitude);
    }
    return result;
}

BigUnsigned greatestCommonDivisor(BigUnsigned a, BigUnsigned b)
{
    for (;;) {
        if (b.isZero())
            return a;
        a %= b;
        if (a.isZero())
            return b;
        b %= a;
    }
}

void extendedEuclidean(BigInteger m, BigInteger n, BigInteger& g, BigInteger& r, BigInteger& s)
{
    if (&g == &r || &g == &s || &r == &s)
        throw kAliasedOutputs;
    // r1 M + s1 N = m and r2 M + s2 N = n hold throughout.
    BigInteger r1(1), s1(0), r2(0), s2(1), q;
    for (;;) {
        if (n.isZero()) {
            g = m;
            r = r1;
            s = s1;
            return;
        }
        m.divideWithRemainder(n, q);
        r1.subtract(r1, q * r2);
        s1.subtract(s1, q * s2);
        if (m.isZero()) {
            g = n;
            r = r2;
            s = s2;
            return;
        }
        n.divideWithRemainder(m, q);
        r2.subtract(r2, q * r1);
        s2.subtract(s2, q * s1);
    }
}

BigUnsigned modinv(const BigInteger& x, const BigUnsigned& n)
{
    BigInteger g, r, s;
    extendedEuclidean(x, BigInteger(n), g, r, s);
    if (g != BigInteger(1))
        throw kCommonFactor;
    return (r % BigInteger(n)).getMagnitude();
}

std::ostream& operator<<(std::ostream& stream, const BigUnsigned& x)
{
    const std::ios_base::fmtflags flags = stream.flags();
    BigUnsignedInABase::Base base = kDecimal;
    const char* prefix = "";
    if (flags & std::ios::dec) {
        base = kDecimal;
    } else if (flags & std::ios::hex) {
        base = kHexadecimal;
        prefix = (flags & std::ios::showbase) ? "0x" : "";
    } else if (flags & std::ios::oct) {
        base = kOctal;
        prefix = (flags & std::ios::showbase) ? "0" : "";
    } else {
        throw kNoStreamBase;
    }
    return stream << prefix + std::string(BigUnsignedInABase(x, base));
}

std::ostream& operator<<(std::ostream& stream, const BigInteger& x)
{
    if (x.getSign() == BigInteger::negative)
        stream << '-';
    return stream << x.getMagnitude();
}

} // namespace VynSystem
