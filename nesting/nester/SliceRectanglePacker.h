// Skyline packing of axis-aligned rectangles into a fixed area: each new
// rectangle goes as low as possible, ties to the left, and placed ones never move.
// The upper outline of everything placed is kept as a list of height slices.
#pragma once

#include "nesting/nester/VynNesterGlobal.h"

#include <QList>
#include <QPointF>

namespace VynSystem {
namespace VynNester {

class VYNNESTER_EXPORT RectanglePacker {
public:
    RectanglePacker(double areaWidth, double areaHeight) : m_areaWidth(areaWidth), m_areaHeight(areaHeight) {}

    // True with the rectangle's lower-left corner in position; false with (0, 0)
    // and nothing recorded when it does not fit.
    virtual bool placeRectangle(double width, double height, QPointF& position) = 0;

    double areaWidth() const { return m_areaWidth; }
    double areaHeight() const { return m_areaHeight; }

protected:
    // Packers are owned by value; nobody deletes one through the base.
    ~RectanglePacker() = default;

private:
    double m_areaWidth;
    double m_areaHeight;
};

// Invariants: slices ascend strictly in x, the first starts at 0, none starts at
// or beyond the area width; equal neighbouring heights are not merged.
class VYNNESTER_EXPORT SliceRectanglePacker : public RectanglePacker {
public:
    SliceRectanglePacker(double areaWidth, double areaHeight);

    bool placeRectangle(double width, double height, QPointF& position) override;

    const QList<QPointF>& slices() const { return m_slices; }

private:
    int findSlice(int start, int count, double x) const;
    bool findPosition(double width, double height, QPointF& position) const;
    void occupy(double left, double width, double top);

    QList<QPointF> m_slices;
};

} // namespace VynNester
} // namespace VynSystem
