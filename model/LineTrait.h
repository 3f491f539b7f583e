// The dash pattern of a line in plots (sewing lines): a style and three lengths,
// with the factories of the standard patterns.
#pragma once

#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <boost/shared_ptr.hpp>

namespace VynSystem {

class VYNCONJOIN_EXPORT LineTrait {
public:
    // Fixed underlying type: a stored style outside the list stays a defined value.
    enum Style : qint32 {
        PlainLine = 0,
        DashLine = 1,
        DashDotLine = 2,
        DoubleDashLine = 3,
        ZigZagLine = 4,
        SinusLine = 5,
    };

    LineTrait() = default;
    LineTrait(Style style, double dashLength, double gapLength, double height);
    LineTrait(const LineTrait&) = default;
    LineTrait(LineTrait&&) = default;
    LineTrait& operator=(const LineTrait&) = default;
    LineTrait& operator=(LineTrait&&) = default;

    static boost::shared_ptr<LineTrait> createDashLine();
    static boost::shared_ptr<LineTrait> createDashDotLine();
    static boost::shared_ptr<LineTrait> createDoubleDashLine();
    static boost::shared_ptr<LineTrait> createZigZagLine();
    static boost::shared_ptr<LineTrait> createSinusLine();

    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; }
    double dashLength() const { return m_dashLength; }
    void setDashLength(double length) { m_dashLength = length; }
    double gapLength() const { return m_gapLength; }
    void setGapLength(double length) { m_gapLength = length; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }

    // Compares only the lengths the style draws with, to a relative 1e-12; an
    // unknown style equals nothing.
    bool operator==(const LineTrait& other) const;
    bool operator!=(const LineTrait& other) const { return !(*this == other); }

private:
    Style m_style = PlainLine;
    double m_dashLength = 0.0;
    double m_gapLength = 0.0;
    double m_height = 0.0;
};

} // namespace VynSystem
