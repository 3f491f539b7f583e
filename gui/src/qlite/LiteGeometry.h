// The arithmetic of the frameless window chrome, kept free of widgets so that it can
// be checked in tables: which border a point touches, how an edge drag resizes the
// frame, where a maximized window lands when it is restored under the pointer, and
// which screen a maximize fills. Rectangles are Qt's (right = x + width - 1).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <optional>

namespace QLite {

// Width of the border that resizes a frameless window, in pixels.
constexpr int kResizeBorderPixels = 5;

// The borders under a point; a corner sets its two sides as well.
struct EdgeHit {
    bool onEdge = false;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;
    int borderWidth : 5;

    EdgeHit()
        : borderWidth(kResizeBorderPixels)
    {
    }
    // Clears the flags; the border width stays.
    void clear();
};

// The borders of frame that point lies on. The far edges count up to x + width
// (one past the last column), as the pointer can rest on the frame's outer line.
EdgeHit edgesAt(const QRect& frame, const QPoint& point, int borderWidth = kResizeBorderPixels);

// The frame after dragging the pressed edge to point; nullopt when the drag would
// turn the frame inside out. An edge that would make the frame smaller than
// minimum goes back to where it was.
std::optional<QRect> resizedFrame(const QRect& frame, const EdgeHit& pressed, const QPoint& point,
                                  const QSize& minimum);

// Top-left of a window of normalSize restored from maximized on the screen area
// available, keeping the pointer at its place inside the window where it can and
// the window on the screen.
QPoint restoredTopLeft(const QPoint& pointer, const QRect& available, const QSize& normalSize);

// Index of the screen a frame maximizes on: the first whose right end reaches the
// frame's horizontal centre, else 0; nullopt when there is no screen at all.
std::optional<int> maximizeScreenIndex(const QVector<QRect>& availableAreas, const QRect& frame);

// The screen area of index, the first screen's when the index is past the list
// (a screen went away since); nullopt without screens.
std::optional<QRect> availableAreaAt(const QVector<QRect>& availableAreas, int index);

// Whether a drag starting at a window-local point of a maximized window may restore
// it: only well inside the screen area, so that grabbing near its border does not.
bool startsRestoringDrag(const QPoint& localPointer, const QSize& screenSize,
                         int borderWidth = kResizeBorderPixels);

// The size a frameless window is given when it opens: two thirds of the primary
// screen's area, 100 pixels in from its top-left corner.
QRect defaultNormalGeometry(const QRect& primaryAvailable);

} // namespace QLite
