// Point grading rules of the newer model: offsets keyed by the break index
// (regular) or the size number (irregular).
#include "model/PointGradingRule.h"

#include "core/DefaultLogger.h"

namespace VynSystem {

namespace {

constexpr LogLevel kModeLogLevel = 2;
constexpr LogLevel kMissingSizeLogLevel = 3;

void logLine(LogLevel level, const char* text)
{
    DefaultLogger(level) << text << endLine;
}

const char kBreakInIrregular[] = "Access by SizeBreak is not allowed in irregular grading";
const char kNumberInRegular[] = "Access by SizeNumber is not allowed in regular grading";

} // namespace

PointGradingRule::PointGradingRule(bool regular) : m_regular(regular)
{
    if (!regular)
        return;
    for (const SizeBreak& sizeBreak : SizeBreak::all())
        m_offsets[sizeBreak.index()] = GeoPoint2D();
}

PointGradingRule::PointGradingRule(const QListEx<SizeNumber>& sizes) : m_regular(false)
{
    for (const SizeNumber& size : sizes)
        m_offsets[size.value()] = GeoPoint2D();
}

int PointGradingRule::count() const
{
    return m_regular ? SizeBreak::kBreakCount : static_cast<int>(m_offsets.size());
}

GeoPoint2D PointGradingRule::offset(const SizeBreak& sizeBreak) const
{
    if (!m_regular) {
        logLine(kModeLogLevel, kBreakInIrregular);
        return GeoPoint2D();
    }
    const auto it = m_offsets.find(sizeBreak.index());
    return it == m_offsets.end() ? GeoPoint2D() : it->second;
}

GeoPoint2D PointGradingRule::offset(const SizeNumber& size) const
{
    if (m_regular) {
        logLine(kModeLogLevel, kNumberInRegular);
        return GeoPoint2D();
    }
    const auto it = m_offsets.find(size.value());
    if (it == m_offsets.end()) {
        DefaultLogger(kMissingSizeLogLevel) << "No size:" << size.value() << endLine;
        return GeoPoint2D();
    }
    return it->second;
}

void PointGradingRule::setOffset(const SizeBreak& sizeBreak, const GeoPoint2D& offset)
{
    if (!m_regular) {
        logLine(kModeLogLevel, kBreakInIrregular);
        return;
    }
    // A break read from a stream may lie outside the five; the rule keeps exactly five.
    const auto it = m_offsets.find(sizeBreak.index());
    if (it != m_offsets.end())
        it->second = offset;
}

void PointGradingRule::setOffset(const SizeNumber& size, const GeoPoint2D& offset)
{
    if (m_regular) {
        logLine(kModeLogLevel, kNumberInRegular);
        return;
    }
    m_offsets[size.value()] = offset;
}

void PointGradingRule::removeOffset(const SizeNumber& size)
{
    if (m_regular) {
        logLine(kModeLogLevel, "Remove size is not allowed in regular grading");
        return;
    }
    m_offsets.erase(size.value());
}

QListEx<SizeNumber> PointGradingRule::sizeNumberList() const
{
    QListEx<SizeNumber> sizes;
    if (m_regular)
        return sizes;
    for (const auto& entry : m_offsets)
        sizes.append(SizeNumber(entry.first));
    return sizes;
}

PointGradingRule& PointGradingRule::operator+=(const PointGradingRule& other)
{
    const char* const incompatible = "Failed to add grading rules: rules are incompatile";
    if (m_regular != other.m_regular || count() != other.count()) {
        logLine(kModeLogLevel, incompatible);
        return *this;
    }
    std::map<qint32, GeoPoint2D> sum = m_offsets;
    for (const auto& entry : other.m_offsets)
        sum[entry.first] += entry.second;
    if (sum.size() != m_offsets.size()) {
        logLine(kModeLogLevel, incompatible);
        return *this;
    }
    m_offsets.swap(sum);
    return *this;
}

PointGradingRule PointGradingRule::operator+(const PointGradingRule& other) const
{
    PointGradingRule sum(*this);
    sum += other;
    return sum;
}

bool PointGradingRule::operator==(const PointGradingRule& other) const
{
    if (m_regular != other.m_regular || m_offsets.size() != other.m_offsets.size())
        return false;
    for (auto a = m_offsets.begin(), b = other.m_offsets.begin(); a != m_offsets.end(); ++a, ++b) {
        if (a->first != b->first || !(a->second == b->second))
            return false;
    }
    return true;
}

} // namespace VynSystem
