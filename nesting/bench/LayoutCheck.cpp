// Layout check with Clipper's integer booleans: outlines are scaled to
// millionths, pairs are pruned by a sweep over their boxes, and the overlap
// of each remaining pair is the area of their intersection.
#include "nesting/bench/LayoutCheck.h"

#include <polyclipping/clipper.hpp>

#include <QHash>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

constexpr double kClipperScale = 1e6;
// Output positions are floats: allow their rounding at the layout's size.
constexpr double kFloatRoundings = 4.0;

struct MovedPiece {
    ClipperLib::Path path;
    QRectF box;
    double perimeter = 0;
};

double perimeterOf(const QListEx<QPointF>& outline)
{
    double sum = 0;
    for (int i = 0; i < outline.size(); ++i) {
        const QPointF d = outline[(i + 1) % outline.size()] - outline[i];
        sum += std::hypot(d.x(), d.y());
    }
    return sum;
}

double intersectionArea(const ClipperLib::Path& a, const ClipperLib::Path& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(a, ClipperLib::ptSubject, true);
    clipper.AddPath(b, ClipperLib::ptClip, true);
    ClipperLib::Paths common;
    clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0;
    for (const ClipperLib::Path& path : common)
        area += ClipperLib::Area(path);
    return std::fabs(area) / (kClipperScale * kClipperScale);
}

int countOverlaps(std::vector<MovedPiece>& moved, double tolerance)
{
    std::sort(moved.begin(), moved.end(),
              [](const MovedPiece& a, const MovedPiece& b) { return a.box.left() < b.box.left(); });
    int overlaps = 0;
    for (size_t i = 0; i < moved.size(); ++i) {
        for (size_t j = i + 1; j < moved.size() && moved[j].box.left() < moved[i].box.right(); ++j) {
            const QRectF& a = moved[i].box;
            const QRectF& b = moved[j].box;
            if (b.top() >= a.bottom() || a.top() >= b.bottom())
                continue;
            const double allowed = tolerance * qMin(moved[i].perimeter, moved[j].perimeter);
            if (intersectionArea(moved[i].path, moved[j].path) > allowed)
                ++overlaps;
        }
    }
    return overlaps;
}

} // namespace

double outlineArea(const QListEx<QPointF>& outline)
{
    double twice = 0;
    for (int i = 0; i < outline.size(); ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[(i + 1) % outline.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::fabs(twice) / 2;
}

LayoutReport checkLayout(const QListEx<SimpleInPiece>& pieces, const SimpleOutput& output, double width,
                         double tolerance)
{
    QHash<qint32, int> pieceOfId;
    for (int i = 0; i < pieces.size(); ++i)
        pieceOfId.insert(pieces[i].id, i);
    QList<PlacedOutline> placed;
    QList<double> frameLengths;
    for (int k = 0; k < output.frames.size(); ++k) {
        const SimpleOutFrame& frame = output.frames[k];
        frameLengths.append(frame.length);
        for (const SimpleOutPiece& placement : frame.pieces) {
            PlacedOutline moved;
            moved.id = placement.id;
            moved.frame = k;
            if (pieceOfId.contains(placement.id)) {
                const QListEx<QPointF>& outline = pieces[pieceOfId.value(placement.id)].outline;
                const QRectF box = QPolygonF(QVector<QPointF>::fromList(outline)).boundingRect();
                const QPointF shift = QPointF(placement.x, placement.y) - box.topLeft();
                for (const QPointF& p : outline)
                    moved.outline.append(p + shift);
            }
            placed.append(moved);
        }
    }
    return checkPlacedOutlines(pieces, placed, frameLengths, width, tolerance);
}

LayoutReport checkPlacedOutlines(const QListEx<SimpleInPiece>& pieces, const QList<PlacedOutline>& placed,
                                 const QList<double>& frameLengths, double width, double tolerance)
{
    LayoutReport report;
    report.frames = frameLengths.size();
    QHash<qint32, int> placedTimes;
    double pieceArea = 0;
    for (const SimpleInPiece& piece : pieces)
        pieceArea += outlineArea(piece.outline);
    for (int k = 0; k < frameLengths.size(); ++k) {
        const double length = frameLengths[k];
        report.length += length;
        const double slack = tolerance + kFloatRoundings * FLT_EPSILON * qMax(length, width);
        std::vector<MovedPiece> moved;
        for (const PlacedOutline& placement : placed) {
            if (placement.frame != k)
                continue;
            ++report.placements;
            ++placedTimes[placement.id];
            if (placement.outline.isEmpty())
                continue;
            MovedPiece piece;
            bool inside = true;
            for (const QPointF& q : placement.outline) {
                inside = inside && q.x() >= -slack && q.x() <= length + slack && q.y() >= -slack
                         && q.y() <= width + slack;
                piece.path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(q.x() * kClipperScale)),
                                                          ClipperLib::cInt(std::llround(q.y() * kClipperScale))));
            }
            if (!inside)
                ++report.outside;
            piece.box = QPolygonF(QVector<QPointF>::fromList(placement.outline)).boundingRect();
            piece.perimeter = perimeterOf(placement.outline);
            moved.push_back(std::move(piece));
        }
        report.overlaps += countOverlaps(moved, tolerance);
    }
    for (const SimpleInPiece& piece : pieces) {
        const int times = placedTimes.value(piece.id);
        if (times == 0)
            ++report.missing;
        else if (times > 1)
            ++report.repeated;
    }
    if (report.length > 0 && width > 0)
        report.density = pieceArea / (width * report.length);
    return report;
}

} // namespace VynNester
} // namespace VynSystem
