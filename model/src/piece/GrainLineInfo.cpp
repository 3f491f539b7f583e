// The grain line record: comparison and its JSON and stream forms.
#include "model/GrainLineInfo.h"

#include "core/VynErrors.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {

constexpr double kRelativeLengthTolerance = 1e-12;

[[noreturn]] void throwFormatError()
{
    VYN_THROW(FormatError, QCoreApplication::translate("VynSystem::GrainLineInfo", "Invalid grain line record"));
}

bool isArrowValue(qint64 value)
{
    return value >= GrainLineInfo::NoArrow && value <= GrainLineInfo::BothArrows;
}

} // namespace

bool GrainLineInfo::operator==(const GrainLineInfo& other) const
{
    const double scale = std::max(std::fabs(m_length), std::fabs(other.m_length));
    return m_arrow == other.m_arrow && std::fabs(m_length - other.m_length) <= kRelativeLengthTolerance * scale;
}

void GrainLineInfo::setArrowBit(ArrowVisibility bit, bool on)
{
    m_arrow = static_cast<ArrowVisibility>(on ? (m_arrow | bit) : (m_arrow & ~bit));
}

XJsonObject GrainLineInfo::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("arrow"), static_cast<int>(m_arrow));
    json.insert(QStringLiteral("length"), m_length);
    return json;
}

void GrainLineInfo::fromJson(const XJsonObject& json)
{
    const XJsonValue arrow = json.value(QStringLiteral("arrow"));
    const XJsonValue length = json.value(QStringLiteral("length"));
    if (!arrow.isDouble() || !length.isDouble())
        throwFormatError();
    const double arrowValue = arrow.toDouble();
    // Range first: converting a double beyond the integer range is undefined.
    if (arrowValue < NoArrow || arrowValue > BothArrows || arrowValue != std::floor(arrowValue)
        || !std::isfinite(length.toDouble()))
        throwFormatError();
    m_arrow = static_cast<ArrowVisibility>(static_cast<int>(arrowValue));
    m_length = length.toDouble();
}

void GrainLineInfo::write(QDataStream& stream) const
{
    stream << m_length << static_cast<qint8>(m_arrow);
}

void GrainLineInfo::read(QDataStream& stream)
{
    double length = 0;
    qint8 arrow = 0;
    stream >> length >> arrow;
    if (stream.status() != QDataStream::Ok || !isArrowValue(arrow))
        throwFormatError();
    m_length = length;
    m_arrow = static_cast<ArrowVisibility>(arrow);
}

QDataStream& operator<<(QDataStream& stream, const GrainLineInfo& info)
{
    info.write(stream);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, GrainLineInfo& info)
{
    info.read(stream);
    return stream;
}

} // namespace VynSystem
