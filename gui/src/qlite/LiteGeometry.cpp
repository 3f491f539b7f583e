// Edge, resize, restore and screen arithmetic of the frameless window chrome.
#include "gui/src/qlite/LiteGeometry.h"

namespace QLite {

namespace {
constexpr int kDefaultWindowInsetPixels = 100;
}

void EdgeHit::clear()
{
    onEdge = left = right = top = bottom = false;
    topLeft = bottomLeft = topRight = bottomRight = false;
}

EdgeHit edgesAt(const QRect& frame, const QPoint& point, int borderWidth)
{
    EdgeHit hit;
    hit.borderWidth = borderWidth;
    const int farX = frame.x() + frame.width();
    const int farY = frame.y() + frame.height();
    hit.left = point.x() >= frame.x() && point.x() <= frame.x() + borderWidth;
    hit.right = point.x() >= farX - borderWidth && point.x() <= farX;
    hit.top = point.y() >= frame.y() && point.y() <= frame.y() + borderWidth;
    hit.bottom = point.y() >= farY - borderWidth && point.y() <= farY;
    hit.topLeft = hit.left && hit.top;
    hit.bottomLeft = hit.left && hit.bottom;
    hit.topRight = hit.right && hit.top;
    hit.bottomRight = hit.right && hit.bottom;
    hit.onEdge = hit.left || hit.right || hit.top || hit.bottom;
    return hit;
}

std::optional<QRect> resizedFrame(const QRect& frame, const EdgeHit& pressed, const QPoint& point,
                                  const QSize& minimum)
{
    int left = frame.left();
    int top = frame.top();
    int right = frame.right();
    int bottom = frame.bottom();
    // A corner wins over its sides; the order is the order of precedence.
    if (pressed.topLeft) {
        left = point.x();
        top = point.y();
    } else if (pressed.bottomLeft) {
        left = point.x();
        bottom = point.y();
    } else if (pressed.topRight) {
        right = point.x();
        top = point.y();
    } else if (pressed.bottomRight) {
        right = point.x();
        bottom = point.y();
    } else if (pressed.left) {
        left = point.x();
    } else if (pressed.right) {
        right = point.x();
    } else if (pressed.top) {
        top = point.y();
    } else if (pressed.bottom) {
        bottom = point.y();
    }

    QRect result(QPoint(left, top), QPoint(right, bottom));
    if (!result.isValid())
        return std::nullopt;
    if (result.width() < minimum.width()) {
        if (left == frame.left())
            result.setRight(frame.right());
        else
            result.setLeft(frame.left());
    }
    if (result.height() < minimum.height()) {
        if (top == frame.top())
            result.setBottom(frame.bottom());
        else
            result.setTop(frame.top());
    }
    return result;
}

namespace {
// One axis of restoredTopLeft: the window's start along it.
int restoredStart(int pointer, int areaStart, int areaLength, int windowLength)
{
    const int half = windowLength / 2;
    if (pointer - areaStart < half)
        return areaStart;
    if (areaStart + areaLength - pointer < half)
        return areaStart + areaLength - windowLength;
    return pointer - half;
}
} // namespace

QPoint restoredTopLeft(const QPoint& pointer, const QRect& available, const QSize& normalSize)
{
    return QPoint(restoredStart(pointer.x(), available.x(), available.width(), normalSize.width()),
                  restoredStart(pointer.y(), available.y(), available.height(), normalSize.height()));
}

std::optional<int> maximizeScreenIndex(const QVector<QRect>& availableAreas, const QRect& frame)
{
    if (availableAreas.isEmpty())
        return std::nullopt;
    const int centreX = frame.x() + frame.width() / 2;
    for (int i = 0; i < availableAreas.size(); ++i) {
        const QRect& area = availableAreas.at(i);
        if (area.x() + area.width() >= centreX)
            return i;
    }
    return 0;
}

std::optional<QRect> availableAreaAt(const QVector<QRect>& availableAreas, int index)
{
    if (availableAreas.isEmpty())
        return std::nullopt;
    if (index < 0 || index >= availableAreas.size())
        return availableAreas.first();
    return availableAreas.at(index);
}

bool startsRestoringDrag(const QPoint& localPointer, const QSize& screenSize, int borderWidth)
{
    const int margin = 2 * borderWidth;
    return localPointer.x() >= margin && localPointer.x() <= screenSize.width() - margin - 1
           && localPointer.y() >= margin && localPointer.y() <= screenSize.height() - margin - 1;
}

QRect defaultNormalGeometry(const QRect& primaryAvailable)
{
    return QRect(primaryAvailable.x() + kDefaultWindowInsetPixels,
                 primaryAvailable.y() + kDefaultWindowInsetPixels,
                 (2 * primaryAvailable.width()) / 3, (2 * primaryAvailable.height()) / 3);
}

} // namespace QLite
