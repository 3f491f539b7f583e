// Digit conversion of big integers: repeated division on the way in, Horner's rule on
// the way out; letters stand for digits 10 to 35 in either case.
#include "gui/BigUnsignedInABase.h"

#include <algorithm>

namespace VynSystem {

namespace {

const char kBaseTooSmallDigits[] =
    "BigUnsignedInABase::BigUnsignedInABase(const Digit *, Index, Base): The base must be at least 2";
const char kDigitTooLarge[] =
    "BigUnsignedInABase::BigUnsignedInABase(const Digit *, Index, Base): A digit is too large for the specified base";
const char kBaseTooSmall[] = "BigUnsignedInABase(BigUnsigned, Base): The base must be at least 2";
const char kTextBaseTooLarge[] =
    "BigUnsignedInABase(std::string, Base): The default string conversion routines use the symbol set 0-9, A-Z and "
    "therefore support only up to base 36.  You tried a conversion with a base over 36; write your own string "
    "conversion routine.";
const char kBadSymbol[] = "BigUnsignedInABase(std::string, Base): Bad symbol in input.  Only 0-9, A-Z, a-z are accepted.";
const char kOutputBaseTooLarge[] =
    "BigUnsignedInABase ==> std::string: The default string conversion routines use the symbol set 0-9, A-Z and "
    "therefore support only up to base 36.  You tried a conversion with a base over 36; write your own string "
    "conversion routine.";

constexpr BigUnsignedInABase::Digit kDecimalDigits = 10;

} // namespace

BigUnsignedInABase::BigUnsignedInABase(const Digit* digits, Index count, Base base)
{
    if (base < 2)
        throw kBaseTooSmallDigits;
    if (std::any_of(digits, digits + count, [base](Digit d) { return d >= base; }))
        throw kDigitTooLarge;
    m_digits.assign(digits, digits + count);
    m_base = base;
    dropLeadingZeros();
}

BigUnsignedInABase::BigUnsignedInABase(const BigUnsigned& x, Base base)
{
    if (base < 2)
        throw kBaseTooSmall;
    m_base = base;
    const BigUnsigned divisor(static_cast<unsigned int>(base));
    BigUnsigned rest = x;
    while (!rest.isZero()) {
        BigUnsigned quotient;
        rest.divideWithRemainder(divisor, quotient);
        m_digits.push_back(Digit(rest.toUnsignedShort()));
        rest = quotient;
    }
}

BigUnsignedInABase::BigUnsignedInABase(const std::string& text, Base base)
{
    if (base > kMaxTextBase)
        throw kTextBaseTooLarge;
    m_base = base;
    m_digits.reserve(text.size());
    for (auto symbol = text.rbegin(); symbol != text.rend(); ++symbol) {
        const char c = *symbol;
        Digit digit = 0;
        if (c >= '0' && c <= '9')
            digit = Digit(c - '0');
        else if (c >= 'A' && c <= 'Z')
            digit = Digit(c - 'A' + kDecimalDigits);
        else if (c >= 'a' && c <= 'z')
            digit = Digit(c - 'a' + kDecimalDigits);
        else
            throw kBadSymbol;
        if (digit >= base)
            throw kDigitTooLarge;
        m_digits.push_back(digit);
    }
    dropLeadingZeros();
}

BigUnsignedInABase::operator BigUnsigned() const
{
    const BigUnsigned base(static_cast<unsigned int>(m_base));
    BigUnsigned value;
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
        value.multiply(value, base);
        value.add(value, BigUnsigned(static_cast<unsigned int>(*digit)));
    }
    return value;
}

BigUnsignedInABase::operator std::string() const
{
    if (m_base > kMaxTextBase)
        throw kOutputBaseTooLarge;
    if (m_digits.empty())
        return "0";
    std::string text;
    text.reserve(m_digits.size());
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit)
        text.push_back(*digit < kDecimalDigits ? char('0' + *digit) : char('A' + *digit - kDecimalDigits));
    return text;
}

void BigUnsignedInABase::dropLeadingZeros()
{
    while (!m_digits.empty() && m_digits.back() == 0)
        m_digits.pop_back();
}

} // namespace VynSystem
