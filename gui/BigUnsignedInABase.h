// A non-negative integer as digits in a base of 2 or more, least significant first: the
// bridge between BigUnsigned and text in bases up to 36.
#pragma once

#include "gui/BigUnsigned.h"

#include <string>
#include <vector>

namespace VynSystem {

class VYNGUI_EXPORT BigUnsignedInABase {
public:
    using Digit = quint16;
    using Base = quint16;
    using Index = BigUnsigned::Index;
    static constexpr Base kMaxTextBase = 36;

    BigUnsignedInABase(const Digit* digits, Index count, Base base);
    BigUnsignedInABase(const BigUnsigned& x, Base base);
    // Reads text from its last character; the first offending character decides the refusal.
    BigUnsignedInABase(const std::string& text, Base base);

    operator BigUnsigned() const;
    operator std::string() const;

    Base getBase() const { return m_base; }
    Index getLength() const { return Index(m_digits.size()); }
    Digit getDigit(Index i) const { return i < m_digits.size() ? m_digits[i] : 0; }

private:
    void dropLeadingZeros();

    std::vector<Digit> m_digits;
    Base m_base = 2;
};

} // namespace VynSystem
