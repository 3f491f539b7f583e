// Turning a line and its trait into straight strokes: the output adapter the drawing
// devices derive (CDbTraitParams) and the entry points that draw a line (DrawObject).
#pragma once

#include "geometry/Point2D.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

namespace VynSystem {

class CDbPointVYN;
class LineObject;
struct NumberBreakIndex;

// The output medium an adapter produces; the marker plot adapter answers 2.
enum e_Type_Preference : qint32 { kPreferenceDefault = 0, kPreferenceMarkerPlot = 2 };

// Every stroke goes through here; the devices put it on their medium.
class VYNCONJOIN_EXPORT CDbTraitParams {
public:
    CDbTraitParams() = default;
    CDbTraitParams(const CDbTraitParams&) {}
    CDbTraitParams& operator=(const CDbTraitParams&) { return *this; }
    virtual ~CDbTraitParams();

    // Added to every stroke point.
    virtual GeoPoint2D getTranslation() const;
    virtual e_Type_Preference preferenceOutput() const;
    virtual void drawingSingleLine(const GeoPoint2D& from, const GeoPoint2D& to) = 0;
    // Where a line end or curve point is drawn.
    virtual const GeoPoint2D gradedCoordinate(const CDbPointVYN& point) const;
};

// Advances the pen from `from` by `length` along the unit vector `direction`, stopping
// at `to`; strokes when penDown. Returns the new pen position.
VYNCONJOIN_EXPORT GeoPoint2D drawStraightLine(CDbTraitParams* params, const GeoPoint2D& direction,
                                              const GeoPoint2D& from, const GeoPoint2D& to, double length,
                                              bool penDown);

class VYNCONJOIN_EXPORT DrawObject {
public:
    DrawObject() = default;
    DrawObject(const DrawObject&) = default;
    DrawObject& operator=(const DrawObject&) { return *this; }
    DrawObject& operator=(DrawObject&&) noexcept { return *this; }

    // The third argument is kept for the callers and not read.
    static void drawTrait(LineObject* line, CDbTraitParams* params, double unused);
    // Every point placed at its position in the given size.
    static void drawTraitGradation(LineObject* line, CDbTraitParams* params, const NumberBreakIndex& size);
};

} // namespace VynSystem
