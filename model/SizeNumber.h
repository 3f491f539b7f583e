// The number of one size of a grading nest: a signed 32-bit value, with one
// reserved value that marks "no size" where a nest has no desizing size.
#pragma once

#include "model/VynConjoinGlobal.h"

#include <QDataStream>
#include <QHashFunctions>
#include <QMetaType>

namespace VynSystem {

class VYNCONJOIN_EXPORT SizeNumber {
public:
    // FA19BBAA as an unsigned word; stored files carry it, so it never changes.
    static constexpr qint32 kNoSize = -98976854;

    SizeNumber(qint32 value = 0) : m_value(value) {}

    qint32 value() const { return m_value; }
    bool isNoSize() const { return m_value == kNoSize; }

    friend bool operator==(const SizeNumber& a, const SizeNumber& b) { return a.m_value == b.m_value; }
    friend bool operator!=(const SizeNumber& a, const SizeNumber& b) { return a.m_value != b.m_value; }
    friend bool operator<(const SizeNumber& a, const SizeNumber& b) { return a.m_value < b.m_value; }

private:
    qint32 m_value;
};

inline uint qHash(const SizeNumber& number, uint seed = 0) { return ::qHash(number.value(), seed); }

VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const SizeNumber& number);
VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, SizeNumber& number);

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::SizeNumber)
