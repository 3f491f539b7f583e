// Colour and cursor helpers of the drawing surface.
#include "core/VynColor.h"
#include "core/VynCursor.h"

#include <atomic>

namespace VynSystem {

namespace {

constexpr int kFullIntensity = 255;
constexpr int kMinimumContrast = 105;

std::atomic<bool> colorInverted{false};
std::atomic<bool> cursorInverted{false};

} // namespace

QColor VynColor::chooseForegroundColor(const QColor& background)
{
    if (!background.isValid())
        return QColor(Qt::black);
    const double luminance = background.green() * 0.587 + background.red() * 0.299 + background.blue() * 0.114;
    return kFullIntensity - int(luminance) >= kMinimumContrast ? QColor(Qt::white) : QColor(Qt::black);
}

bool VynColor::isInverted()
{
    return colorInverted;
}

void VynColor::setInverted(bool inverted)
{
    colorInverted = inverted;
}

QCursor VynCursor::option()
{
    return QCursor(Qt::DragCopyCursor);
}

bool VynCursor::isInverted()
{
    return cursorInverted;
}

void VynCursor::setInverted(bool inverted)
{
    cursorInverted = inverted;
}

} // namespace VynSystem
