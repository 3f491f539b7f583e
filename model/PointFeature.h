// The characteristic data of a piece point: type and attribute, notch orientation
// and shape, punch hole, match links, symmetry marks and cutter role. It is the base
// of every point class of the model (CDbPointVYN and the side-specific points).
#pragma once

#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "model/CDbGeoObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <memory>

namespace VynSystem {

// The user-defined notch shape: widths at the contour (open) and at the bottom (close).
class VYNCONJOIN_EXPORT NotchInside {
public:
    double depth = 0.0;
    double open_width = 0.0;
    double close_width = 0.0;
    bool keepori = false;

    XJsonObject toJson() const;
    // Missing keys read as the defaults.
    static NotchInside fromJson(const XJsonObject& json);

    bool operator==(const NotchInside& other) const;
    bool operator!=(const NotchInside& other) const { return !(*this == other); }
};

// A punch hole: its extents, the sizes of its symbols (0 = symbol absent) and the
// 2 by 2 transform (rotation, mirroring) that orients it.
class VYNCONJOIN_EXPORT PunchFeature {
public:
    enum Axis : qint16 { AxisX = 1, AxisY = 2, AxisBoth = 3 };

    float width_left = 0.0f;
    float width_right = 0.0f;
    float length_upper = 0.0f;
    float length_down = 0.0f;
    float cross_y = 0.0f;
    float cross_x = 0.0f;
    float butterfly = 0.0f;
    float square = 0.0f;
    float diamond = 0.0f;
    float circle = 0.0f;
    float triangle_left = 0.0f;
    float triangle_right = 0.0f;
    float wind_mill = 0.0f;
    float scissors = 0.0f;
    float half_circle = 0.0f;
    float step = 0.0f;
    double a11 = 1.0;
    double a12 = 0.0;
    double a21 = 0.0;
    double a22 = 1.0;

    PunchFeature() = default;
    PunchFeature(const PunchFeature& other) = default;
    PunchFeature& operator=(const PunchFeature& other) = default;

    // Every field within 1e-5.
    bool operator==(const PunchFeature& other) const;
    bool operator!=(const PunchFeature& other) const { return !(*this == other); }

    // M becomes M * [[a, b], [c, d]].
    void matrixMultiplyPunchHole(double a, double b, double c, double d);
    // (px, py) becomes the row vector (px, py) * M.
    static void rotationPunchHole(const PunchFeature& punch, double* px, double* py);
    // The standard punch: a cross of 0.5 and a circle of 1.0.
    static const PunchFeature& defaultPunchHole();
    // Extent along an axis (1 X, 2 Y) used to grow bounding rectangles; a rotated
    // or mirrored punch is measured on both axes.
    static double theLargestOfPunch(const PunchFeature& punch, short axis);

    XJsonObject toJson() const;
    // Missing keys read as the defaults.
    void fromJson(const XJsonObject& json);
};

class VYNCONJOIN_EXPORT PointFeature : public GeoPoint2D, public CDbGeoObjetVYN {
public:
    enum PointType : qint32 {
        TypeOrdinary = 0,
        TypeCorner = 1,
        TypeIntermediate = 2,
        TypeCurve = 3,
        TypeCornerOff = 6,
        TypeIntermediateOff = 7,
        TypeCurveOff = 8,
        TypeOrdinaryOff = 9,
        TypeControl = 11
    };

    enum PointAttribute : qint32 {
        AttributeUnset = 0,
        AttributePlain = 1,
        NotchSimple = 2,
        NotchDouble = 3,
        NotchV = 4,
        PunchHole = 5,
        PunchSymbol = 6,
        NotchCustom = 10
    };

    // The bare position: a plain point without the features, id or grading.
    GeoPoint2D position() const { return GeoPoint2D(x(), y()); }

    enum SymmetricType : qint32 { SymmetricNone = 0, SymmetricFirst = 1, SymmetricEnd = 2 };

    enum CutPointType : qint16 {
        CutNone = 0,
        CutUpDown = 1,
        CutFirstSymmetric = 2,
        CutEndSymmetric = 3,
        CutInternalStart = 4
    };

    enum MatchLinkFlag : qint16 { MatchLinkFirst = 1, MatchLinkSecond = 2 };

    PointFeature();
    // A feature without id: the id must be kIdZero.
    explicit PointFeature(const CDbID& id);
    // Refuses a null source; the punch is duplicated, not shared.
    PointFeature(const PointFeature* source, DbCopy mode);
    // Member-wise, id and extension data included; the punch is shared.
    PointFeature(const PointFeature& other) = default;
    PointFeature(PointFeature&& other) = default;
    PointFeature& operator=(const PointFeature& other) = default;
    PointFeature& operator=(PointFeature&& other) = default;
    ~PointFeature() override;

    // One override serves both bases. The feature fields only: the point classes
    // store position and base data beside this object.
    XJsonObject toJson() const override;
    void fromJson(const XJsonObject& json) override;
    void initializesSymmetry() override;

    QListEx<CDbObjetVYN*> subObjects() const override;
    CDbPointVYN* endPoint(e_Cote side) const override;
    void setEndPoint(e_Cote side, CDbPointVYN* point) override;
    void reverse() override;
    qint16 pointNumber() const override;

    // Copying.
    PointFeature& deepCopy(const PointFeature& source);
    void copyPointFeatureAndPunch(PointFeature& destination) const;
    void copyFeatureNotch(PointFeature* destination) const;
    void copyEndSymmetric(const PointFeature& source);
    void copyInternalStartPoint(const PointFeature& source);
    void copyIsUpDown(const PointFeature& source);

    // Type and attribute.
    PointType type() const { return m_pointType; }
    PointType getVectorType() const { return m_pointType; }
    void setType(PointType type) { m_pointType = type; }
    void setVectorType(PointType type) { m_pointType = type; }
    void setVectorTypeONOrOFF(bool on);
    bool isTypeOFF() const;

    PointAttribute attribute() const { return m_pointAttribute; }
    void setAttribute(PointAttribute attribute) { m_pointAttribute = attribute; }
    bool isNotchOriented() const;
    static bool featureIsNotchOriented(short attribute);
    static bool vectorIsNotchOriented(const PointFeature* point);
    bool isPunchHole() const;
    static bool vectorIsPunchHole(const PointFeature* point);
    static bool vectorIsNotchOrPunchHole(const PointFeature* point);

    // Punch.
    const std::shared_ptr<PunchFeature>& punchFeature() const { return m_punchFeature; }
    void setFeaturePunch(PointAttribute attribute);
    void dropFeaturePunch() { m_punchFeature.reset(); }
    void adjustsFeaturePunchVYNVector();
    void validateFeatures();
    void validateFeaturesVector(bool keep);
    void vectorCancelsFeatureNotch();

    // Notch orientation.
    float orientationX() const { return m_orientationX; }
    float orientationY() const { return m_orientationY; }
    void setVectorDirectionNotch(float x, float y);
    bool directionNotch() const;
    double angleOrientationVersusAxisX() const;
    double haveDepth() const;
    float notchLength() const { return m_notchLength; }
    void setNotchLength(float length) { m_notchLength = length; }
    const NotchInside& customNotch() const { return m_customNotch; }
    void setCustomNotch(const NotchInside& notch) { m_customNotch = notch; }

    // Match point and match links.
    bool isMatchPoint() const { return m_isMatchPoint; }
    void setMatchPoint(bool on) { m_isMatchPoint = on; }
    qint16 matchLink() const { return m_matchLink; }
    void setMatchLinkVector(bool on, bool first);
    bool stateMatchLinkVectorON(bool first) const;

    // Symmetry.
    qint32 symmetricType() const { return m_symmetricType; }
    void setFirstSymmetric();
    void setEndSymmetric();
    void cancelEndSymmetric();
    bool isFirstSymmetric() const;
    bool isEndSymmetric() const;
    void symmetryX();
    void symmetryY();

    // Cutter data.
    qint16 cutType() const { return m_cutPointType; }
    void setCutType(short type);
    qint16 internalIndex() const { return m_inStartPointIndex; }
    void setInternalIndex(int index);
    void enableIsUpDown();
    void disableIsUpDown();
    bool getIsUpdown() const { return m_isUpDown; }

    // A JSON number narrowed to float; a value outside the float range is a FormatError.
    static float jsonFloat(const XJsonObject& json, const QString& key);

protected:
    void initializePointFeature();
    // A new copy of the source's punch, or none.
    static std::shared_ptr<PunchFeature> duplicatePunch(const std::shared_ptr<PunchFeature>& punch);

    PointType m_pointType = TypeOrdinary;
    PointAttribute m_pointAttribute = AttributePlain;
    std::shared_ptr<PunchFeature> m_punchFeature;
    bool m_isMatchPoint = false;
    qint16 m_matchLink = 0;
    float m_orientationX = 0.0f;
    float m_orientationY = 0.0f;
    float m_notchLength = 0.0f;
    qint32 m_symmetricType = SymmetricNone;
    NotchInside m_customNotch;
    qint16 m_inStartPointIndex = 0;
    bool m_isUpDown = false;
    qint16 m_cutPointType = CutNone;

private:
    void setMatchLinkVectorON(bool first);
    void setMatchLinkVectorOFF(bool first);
};

} // namespace VynSystem
