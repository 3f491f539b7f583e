// Text forms and number theory of the big integers: decimal and hexadecimal text, stream
// output, modular power and inverse, greatest common divisor.
#pragma once

#include "gui/BigInteger.h"

#include <ostream>
#include <string>

namespace VynSystem {

// Decimal text to a number; refusals throw the digit-conversion message.
VYNGUI_EXPORT BigUnsigned parseBigUnsigned(const std::string& text);
VYNGUI_EXPORT std::string formatBigUnsigned(const BigUnsigned& x);
VYNGUI_EXPORT std::string formatBigUnsignedHex(const BigUnsigned& x);
// An optional leading "-" or "+", then decimal digits.
VYNGUI_EXPORT BigInteger parseBigInteger(const std::string& text);
VYNGUI_EXPORT std::string formatBigInteger(const BigInteger& x);

VYNGUI_EXPORT BigUnsigned modpow(const BigInteger& base, const BigUnsigned& exponent, const BigUnsigned& modulus);
VYNGUI_EXPORT BigUnsigned power(const BigInteger& base, const BigUnsigned& exponent);
VYNGUI_EXPORT BigUnsigned greatestCommonDivisor(BigUnsigned a, BigUnsigned b);
// g = gcd(m, n) and r * m + s * n = g.
VYNGUI_EXPORT void extendedEuclidean(BigInteger m, BigInteger n, BigInteger& g, BigInteger& r, BigInteger& s);
VYNGUI_EXPORT BigUnsigned modinv(const BigInteger& x, const BigUnsigned& n);

VYNGUI_EXPORT std::ostream& operator<<(std::ostream& stream, const BigUnsigned& x);
VYNGUI_EXPORT std::ostream& operator<<(std::ostream& stream, const BigInteger& x);

} // namespace VynSystem
