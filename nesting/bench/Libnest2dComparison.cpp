// Comparison run on the outside library's no-fit-polygon placer with its
// first-fit selection; its paths are closed and clockwise.
#include "nesting/bench/Libnest2dComparison.h"

#include <libnest2d/libnest2d.hpp>

#include <algorithm>
#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {
constexpr double kUnitsPerLength = 1000.0;
} // namespace

ComparisonLayout nestWithLibnest2d(const QListEx<SimpleInPiece>& pieces, double width, bool halfTurns)
{
    std::vector<libnest2d::Item> items;
    items.reserve(size_t(pieces.size()));
    double totalLength = 0;
    for (const SimpleInPiece& piece : pieces) {
        ClipperLib::Path path;
        double minX = piece.outline.first().x(), maxX = minX;
        for (auto p = piece.outline.crbegin(); p != piece.outline.crend(); ++p) {
            path.emplace_back(ClipperLib::cInt(std::llround(p->x() * kUnitsPerLength)),
                              ClipperLib::cInt(std::llround(p->y() * kUnitsPerLength)));
            minX = std::min(minX, p->x());
            maxX = std::max(maxX, p->x());
        }
        path.push_back(path.front());
        totalLength += maxX - minX;
        items.emplace_back(path);
    }
    const libnest2d::Box box(libnest2d::Point{0, 0},
                             libnest2d::Point{ClipperLib::cInt(std::ceil(totalLength * kUnitsPerLength)) + 1,
                                              ClipperLib::cInt(std::llround(width * kUnitsPerLength))});
    libnest2d::NestConfig<libnest2d::NfpPlacer, libnest2d::FirstFitSelection> config;
    config.placer_config.rotations = halfTurns ? std::vector<libnest2d::Radians>{0.0, libnest2d::Pi}
                                               : std::vector<libnest2d::Radians>{0.0};
    config.placer_config.alignment = libnest2d::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    config.placer_config.starting_point = libnest2d::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    libnest2d::nest(items, box, 0, config);

    ComparisonLayout layout;
    for (int i = 0; i < pieces.size(); ++i) {
        const libnest2d::Item& item = items[size_t(i)];
        if (item.binId() < 0) {
            ++layout.unplaced;
            continue;
        }
        PlacedOutline placed;
        placed.id = pieces[i].id;
        placed.frame = item.binId();
        const ClipperLib::Path& contour = item.transformedShape().Contour;
        for (size_t k = 0; k + 1 < contour.size(); ++k)
            placed.outline.append(QPointF(contour[k].X / kUnitsPerLength, contour[k].Y / kUnitsPerLength));
        while (layout.frameLengths.size() <= placed.frame)
            layout.frameLengths.append(0);
        for (const QPointF& p : placed.outline)
            layout.frameLengths[placed.frame] = std::max(layout.frameLengths[placed.frame], p.x());
        layout.placed.append(placed);
    }
    return layout;
}

} // namespace VynNester
} // namespace VynSystem
