// The dash pattern of plotted lines: the standard patterns and the comparison,
// which looks only at the lengths that the style actually draws with.
#include "model/LineTrait.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {

constexpr double kRelativeTolerance = 1e-12;

// Relative: the lengths are in any unit, from fractions of a millimetre to metres.
bool lengthsAgree(double a, double b)
{
    return std::abs(a - b) <= kRelativeTolerance * std::max(std::abs(a), std::abs(b));
}

} // namespace

LineTrait::LineTrait(Style style, double dashLength, double gapLength, double height)
    : m_style(style), m_dashLength(dashLength), m_gapLength(gapLength), m_height(height)
{
}

boost::shared_ptr<LineTrait> LineTrait::createDashLine()
{
    return boost::shared_ptr<LineTrait>(new LineTrait(DashLine, 1.0, 0.4, 0.0));
}

boost::shared_ptr<LineTrait> LineTrait::createDashDotLine()
{
    return boost::shared_ptr<LineTrait>(new LineTrait(DashDotLine, 1.0, 0.25, 0.0));
}

boost::shared_ptr<LineTrait> LineTrait::createDoubleDashLine()
{
    return boost::shared_ptr<LineTrait>(new LineTrait(DoubleDashLine, 1.0, 0.25, 0.5));
}

boost::shared_ptr<LineTrait> LineTrait::createZigZagLine()
{
    return boost::shared_ptr<LineTrait>(new LineTrait(ZigZagLine, 1.0, 0.0, 0.5));
}

boost::shared_ptr<LineTrait> LineTrait::createSinusLine()
{
    return boost::shared_ptr<LineTrait>(new LineTrait(SinusLine, 1.0, 0.0, 0.5));
}

bool LineTrait::operator==(const LineTrait& other) const
{
    if (m_style != other.m_style)
        return false;
    switch (m_style) {
    case PlainLine:
        return true;
    case DashLine:
    case DashDotLine:
        return lengthsAgree(m_dashLength, other.m_dashLength) && lengthsAgree(m_gapLength, other.m_gapLength);
    case DoubleDashLine:
    case ZigZagLine:
    case SinusLine:
        return lengthsAgree(m_dashLength, other.m_dashLength) && lengthsAgree(m_gapLength, other.m_gapLength)
            && lengthsAgree(m_height, other.m_height);
    }
    return false;
}

} // namespace VynSystem
