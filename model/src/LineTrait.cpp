// The dash pattern of plotted lines.
#include "model/LineTrait.h"

namespace VynSystem {

LineTrait::LineTrait(Style style, double dashLength, double gapLength, double height)
    : m_style(style), m_dashLength(dashLength), m_gapLength(gapLength), m_height(height)
{
}

} // namespace VynSystem
