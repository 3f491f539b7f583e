// A drawing target for the tests: it keeps every stroke it is given, in order, so the
// stroke tables of the line styles can be checked exactly.
#pragma once

#include "model/CDbPointVYN.h"
#include "model/TraitDrawing.h"

#include <functional>
#include <utility>
#include <vector>

namespace VynSystem::TestSupport {

class RecordingTarget : public CDbTraitParams {
public:
    using Stroke = std::pair<GeoPoint2D, GeoPoint2D>;

    explicit RecordingTarget(GeoPoint2D translation = GeoPoint2D()) : m_translation(translation) {}

    GeoPoint2D getTranslation() const override { return m_translation; }
    void drawingSingleLine(const GeoPoint2D& from, const GeoPoint2D& to) override { strokes.emplace_back(from, to); }
    const GeoPoint2D gradedCoordinate(const CDbPointVYN& point) const override
    {
        return placement ? placement(point) : CDbTraitParams::gradedCoordinate(point);
    }

    std::vector<Stroke> strokes;
    // When set, where the line's points are drawn instead of their own coordinates.
    std::function<GeoPoint2D(const CDbPointVYN&)> placement;

private:
    GeoPoint2D m_translation;
};

} // namespace VynSystem::TestSupport
