// Point features: type and attribute rules, notch orientation, punch holes and
// their extents, match links, symmetry and cutter marks, and their JSON forms.
#include "model/PointFeature.h"

#include "core/VynErrors.h"

#include <QCoreApplication>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace VynSystem {

namespace {

constexpr double kTolerance = 1e-5;
// Below this a punch's width sum counts as absent and its length stands in.
constexpr double kNoExtent = 1e-12;
constexpr double kFallbackExtentShare = 0.2;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kStandardPunchCross = 0.5f;
constexpr float kStandardPunchCircle = 1.0f;

bool nearlyZero(double value) { return std::fabs(value) <= kTolerance; }

bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= kTolerance; }

const PointFeature& requireSource(const PointFeature* source)
{
    VYN_REQUIRE(source != nullptr);
    return *source;
}

} // namespace

// --- NotchInside -------------------------------------------------------------

XJsonObject NotchInside::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("depth"), depth);
    json.insert(QStringLiteral("open_width"), open_width);
    json.insert(QStringLiteral("close_width"), close_width);
    json.insert(QStringLiteral("keepori"), keepori);
    return json;
}

NotchInside NotchInside::fromJson(const XJsonObject& json)
{
    NotchInside notch;
    notch.depth = json.value(QStringLiteral("depth")).toDouble(0);
    notch.open_width = json.value(QStringLiteral("open_width")).toDouble(0);
    notch.close_width = json.value(QStringLiteral("close_width")).toDouble(0);
    notch.keepori = json.value(QStringLiteral("keepori")).toBool(false);
    return notch;
}

bool NotchInside::operator==(const NotchInside& other) const
{
    return depth == other.depth && open_width == other.open_width && close_width == other.close_width &&
           keepori == other.keepori;
}

// --- PunchFeature ------------------------------------------------------------

namespace {

// The sixteen sizes in stored order, then the transform: one table for
// comparison and persistence so that no field is forgotten in one of them.
struct PunchFloatField {
    const char* key;
    float PunchFeature::*member;
};

struct PunchDoubleField {
    const char* key;
    double PunchFeature::*member;
};

const PunchFloatField kPunchFloats[] = {
    {"width_left", &PunchFeature::width_left},     {"width_right", &PunchFeature::width_right},
    {"length_upper", &PunchFeature::length_upper}, {"length_down", &PunchFeature::length_down},
    {"cross_y", &PunchFeature::cross_y},           {"cross_x", &PunchFeature::cross_x},
    {"butterfly", &PunchFeature::butterfly},       {"square", &PunchFeature::square},
    {"diamond", &PunchFeature::diamond},           {"circle", &PunchFeature::circle},
    {"triangle_left", &PunchFeature::triangle_left}, {"triangle_right", &PunchFeature::triangle_right},
    {"wind_mill", &PunchFeature::wind_mill},       {"scissors", &PunchFeature::scissors},
    {"half_circle", &PunchFeature::half_circle},   {"step", &PunchFeature::step},
};

const PunchDoubleField kPunchDoubles[] = {
    {"a11", &PunchFeature::a11},
    {"a12", &PunchFeature::a12},
    {"a21", &PunchFeature::a21},
    {"a22", &PunchFeature::a22},
};

} // namespace

bool PunchFeature::operator==(const PunchFeature& other) const
{
    for (const PunchFloatField& field : kPunchFloats) {
        if (!nearlyEqual(double(this->*field.member), double(other.*field.member)))
            return false;
    }
    for (const PunchDoubleField& field : kPunchDoubles) {
        if (!nearlyEqual(this->*field.member, other.*field.member))
            return false;
    }
    return true;
}

void PunchFeature::matrixMultiplyPunchHole(double a, double b, double c, double d)
{
    const double n11 = a11 * a + a12 * c;
    const double n12 = a11 * b + a12 * d;
    const double n21 = a21 * a + a22 * c;
    const double n22 = a21 * b + a22 * d;
    a11 = n11;
    a12 = n12;
    a21 = n21;
    a22 = n22;
}

void PunchFeature::rotationPunchHole(const PunchFeature& punch, double* px, double* py)
{
    VYN_REQUIRE(px != nullptr && py != nullptr);
    const double x = *px;
    const double y = *py;
    *px = x * punch.a11 + y * punch.a21;
    *py = x * punch.a12 + y * punch.a22;
}

const PunchFeature& PunchFeature::defaultPunchHole()
{
    static const PunchFeature standard = [] {
        PunchFeature punch;
        punch.cross_y = kStandardPunchCross;
        punch.circle = kStandardPunchCircle;
        return punch;
    }();
    return standard;
}

double PunchFeature::theLargestOfPunch(const PunchFeature& punch, short axis)
{
    VYN_REQUIRE(axis == AxisX || axis == AxisY || axis == AxisBoth);
    const bool identity = punch.a11 == 1.0 && punch.a12 == 0.0 && punch.a21 == 0.0 && punch.a22 == 1.0;
    if (!identity)
        axis = AxisBoth;

    const double widths = double(punch.width_left) + double(punch.width_right);
    const double lengths = double(punch.length_upper) + double(punch.length_down);
    double extent = 0.0;
    if (axis == AxisX)
        extent = std::fabs(widths) <= kNoExtent ? kFallbackExtentShare * lengths : widths;
    else if (axis == AxisY)
        extent = std::fabs(lengths) <= kNoExtent ? kFallbackExtentShare * widths : lengths;
    else
        extent = std::max(widths, lengths);

    // Symbols are centred on the point, so half their size reaches out; the step
    // symbol starts at the point and reaches its full size.
    for (float symbol : {punch.cross_y, punch.cross_x, punch.butterfly, punch.square, punch.diamond, punch.circle,
                         punch.triangle_left, punch.triangle_right, punch.wind_mill, punch.scissors,
                         punch.half_circle}) {
        extent = std::max(extent, double(symbol) / 2.0);
    }
    return std::max(extent, double(punch.step));
}

XJsonObject PunchFeature::toJson() const
{
    XJsonObject json;
    for (const PunchFloatField& field : kPunchFloats)
        json.insert(QLatin1String(field.key), double(this->*field.member));
    for (const PunchDoubleField& field : kPunchDoubles)
        json.insert(QLatin1String(field.key), this->*field.member);
    return json;
}

void PunchFeature::fromJson(const XJsonObject& json)
{
    // Read everything first so that a bad value leaves the punch as it was.
    PunchFeature read;
    for (const PunchFloatField& field : kPunchFloats)
        read.*field.member = PointFeature::jsonFloat(json, QLatin1String(field.key));
    for (const PunchDoubleField& field : kPunchDoubles)
        read.*field.member = json.value(QLatin1String(field.key)).toDouble(0);
    *this = read;
}

// --- PointFeature ------------------------------------------------------------

PointFeature::PointFeature() = default;

PointFeature::PointFeature(const CDbID& id) : CDbGeoObjetVYN(id) {}

PointFeature::PointFeature(const PointFeature* source, DbCopy mode)
    : GeoPoint2D(requireSource(source)),
      CDbGeoObjetVYN(source, mode),
      m_pointType(source->m_pointType),
      m_pointAttribute(source->m_pointAttribute),
      m_punchFeature(duplicatePunch(source->m_punchFeature)),
      m_isMatchPoint(source->m_isMatchPoint),
      m_matchLink(source->m_matchLink),
      m_orientationX(source->m_orientationX),
      m_orientationY(source->m_orientationY),
      m_notchLength(source->m_notchLength),
      m_symmetricType(source->m_symmetricType),
      m_customNotch(source->m_customNotch),
      m_inStartPointIndex(source->m_inStartPointIndex),
      m_isUpDown(source->m_isUpDown),
      m_cutPointType(source->m_cutPointType)
{
    setGeoFlags(source->geoFlags());
}

PointFeature::~PointFeature() = default;

std::shared_ptr<PunchFeature> PointFeature::duplicatePunch(const std::shared_ptr<PunchFeature>& punch)
{
    return punch ? std::make_shared<PunchFeature>(*punch) : std::shared_ptr<PunchFeature>();
}

float PointFeature::jsonFloat(const XJsonObject& json, const QString& key)
{
    const double value = json.value(key).toDouble(0);
    // Narrowing a value outside the float range is undefined: refuse the file instead.
    if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX)) {
        VYN_THROW(FormatError,
                  QCoreApplication::translate("Detail", "Invalid file format") + QStringLiteral(": ") + key);
    }
    return static_cast<float>(value);
}

XJsonObject PointFeature::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("point_type"), qint32(m_pointType));
    json.insert(QStringLiteral("point_attribute"), qint32(m_pointAttribute));
    if (m_punchFeature)
        json.insert(QStringLiteral("punch_feature"), m_punchFeature->toJson());
    json.insert(QStringLiteral("is_match_point"), m_isMatchPoint);
    json.insert(QStringLiteral("match_link"), m_matchLink);
    json.insert(QStringLiteral("orientation_x"), double(m_orientationX));
    json.insert(QStringLiteral("orientation_y"), double(m_orientationY));
    json.insert(QStringLiteral("notch_length"), double(m_notchLength));
    json.insert(QStringLiteral("symmetric_type"), m_symmetricType);
    json.insert(QStringLiteral("custom_notch"), m_customNotch.toJson());
    json.insert(QStringLiteral("in_start_point_index"), m_inStartPointIndex);
    json.insert(QStringLiteral("is_up_down"), m_isUpDown);
    json.insert(QStringLiteral("cut_point_type"), m_cutPointType);
    return json;
}

void PointFeature::fromJson(const XJsonObject& json)
{
    // Parse the values that can fail before changing anything.
    std::shared_ptr<PunchFeature> punch = m_punchFeature;
    if (json.contains(QStringLiteral("punch_feature"))) {
        punch = std::make_shared<PunchFeature>();
        punch->fromJson(json.value(QStringLiteral("punch_feature")).toObject());
    }
    const float orientationX = jsonFloat(json, QStringLiteral("orientation_x"));
    const float orientationY = jsonFloat(json, QStringLiteral("orientation_y"));
    const float length = jsonFloat(json, QStringLiteral("notch_length"));

    m_pointType = static_cast<PointType>(json.value(QStringLiteral("point_type")).toInt(0));
    m_pointAttribute = static_cast<PointAttribute>(json.value(QStringLiteral("point_attribute")).toInt(0));
    m_punchFeature = punch;
    m_isMatchPoint = json.value(QStringLiteral("is_match_point")).toBool(false);
    m_matchLink = static_cast<qint16>(json.value(QStringLiteral("match_link")).toInt(0));
    m_orientationX = orientationX;
    m_orientationY = orientationY;
    m_notchLength = length;
    m_symmetricType = json.value(QStringLiteral("symmetric_type")).toInt(0);
    m_customNotch = NotchInside::fromJson(json.value(QStringLiteral("custom_notch")).toObject());
    m_inStartPointIndex = static_cast<qint16>(json.value(QStringLiteral("in_start_point_index")).toInt(0));
    m_isUpDown = json.value(QStringLiteral("is_up_down")).toBool(false);
    m_cutPointType = static_cast<qint16>(json.value(QStringLiteral("cut_point_type")).toInt(0));
}

void PointFeature::initializesSymmetry() { m_symmetricType = SymmetricNone; }

QListEx<CDbObjetVYN*> PointFeature::subObjects() const { return QListEx<CDbObjetVYN*>(); }

CDbPointVYN* PointFeature::endPoint(e_Cote) const { return nullptr; }

void PointFeature::setEndPoint(e_Cote, CDbPointVYN*) {}

void PointFeature::reverse() {}

qint16 PointFeature::pointNumber() const { return 1; }

void PointFeature::initializePointFeature()
{
    m_pointType = TypeOrdinary;
    m_pointAttribute = AttributePlain;
    m_isMatchPoint = false;
    m_matchLink = 0;
    m_orientationX = 0.0f;
    m_orientationY = 0.0f;
    m_notchLength = 0.0f;
    m_symmetricType = SymmetricNone;
    m_inStartPointIndex = 0;
    m_isUpDown = false;
    m_cutPointType = CutNone;
}

// --- Copying -----------------------------------------------------------------

PointFeature& PointFeature::deepCopy(const PointFeature& source)
{
    if (&source == this)
        return *this;
    setXY(source.x(), source.y());
    m_pointType = source.m_pointType;
    setGeoFlags(source.geoFlags());
    m_pointAttribute = source.m_pointAttribute;
    m_isMatchPoint = source.m_isMatchPoint;
    m_matchLink = source.m_matchLink;
    m_orientationX = source.m_orientationX;
    m_orientationY = source.m_orientationY;
    m_notchLength = source.m_notchLength;
    m_isUpDown = source.m_isUpDown;
    m_symmetricType = source.m_symmetricType;
    m_customNotch = source.m_customNotch;
    m_inStartPointIndex = source.m_inStartPointIndex;
    // Without a source punch the destination keeps its own.
    if (source.m_punchFeature)
        m_punchFeature = duplicatePunch(source.m_punchFeature);
    return *this;
}

void PointFeature::copyPointFeatureAndPunch(PointFeature& destination) const
{
    destination.m_pointAttribute = m_pointAttribute;
    destination.m_punchFeature = duplicatePunch(m_punchFeature);
}

void PointFeature::copyFeatureNotch(PointFeature* destination) const
{
    VYN_REQUIRE(destination != nullptr);
    if (!isNotchOriented())
        return;
    destination->m_pointAttribute = m_pointAttribute;
    destination->m_orientationX = m_orientationX;
    destination->m_orientationY = m_orientationY;
    destination->m_notchLength = m_notchLength;
    destination->m_symmetricType = m_symmetricType;
    destination->m_customNotch = m_customNotch;
}

void PointFeature::copyEndSymmetric(const PointFeature& source) { m_symmetricType = source.m_symmetricType; }

void PointFeature::copyInternalStartPoint(const PointFeature& source)
{
    m_inStartPointIndex = source.m_inStartPointIndex;
}

void PointFeature::copyIsUpDown(const PointFeature& source) { m_isUpDown = source.m_isUpDown; }

// --- Type and attribute ------------------------------------------------------

void PointFeature::setVectorTypeONOrOFF(bool on)
{
    switch (m_pointType) {
    case TypeOrdinary:
    case TypeOrdinaryOff:
        m_pointType = on ? TypeOrdinary : TypeOrdinaryOff;
        break;
    case TypeCorner:
    case TypeCornerOff:
        m_pointType = on ? TypeCorner : TypeCornerOff;
        break;
    case TypeIntermediate:
    case TypeIntermediateOff:
        m_pointType = on ? TypeIntermediate : TypeIntermediateOff;
        break;
    case TypeCurve:
    case TypeCurveOff:
        m_pointType = on ? TypeCurve : TypeCurveOff;
        break;
    default:
        break;
    }
}

bool PointFeature::isTypeOFF() const
{
    return m_pointType == TypeCornerOff || m_pointType == TypeIntermediateOff || m_pointType == TypeCurveOff ||
           m_pointType == TypeOrdinaryOff;
}

bool PointFeature::featureIsNotchOriented(short attribute)
{
    return attribute == NotchSimple || attribute == NotchDouble || attribute == NotchV || attribute == NotchCustom;
}

bool PointFeature::isNotchOriented() const { return featureIsNotchOriented(static_cast<short>(m_pointAttribute)); }

bool PointFeature::vectorIsNotchOriented(const PointFeature* point) { return point && point->isNotchOriented(); }

bool PointFeature::isPunchHole() const { return m_pointAttribute == PunchHole || m_pointAttribute == PunchSymbol; }

bool PointFeature::vectorIsPunchHole(const PointFeature* point) { return point && point->isPunchHole(); }

bool PointFeature::vectorIsNotchOrPunchHole(const PointFeature* point)
{
    return point && point->m_pointAttribute != AttributeUnset && point->m_pointAttribute != AttributePlain;
}

void PointFeature::setFeaturePunch(PointAttribute attribute)
{
    VYN_REQUIRE(attribute == PunchHole || attribute == PunchSymbol);
    m_pointAttribute = attribute;
    m_punchFeature = std::make_shared<PunchFeature>();
}

void PointFeature::adjustsFeaturePunchVYNVector()
{
    // The caller guarantees a punch; refuse rather than dereference null.
    VYN_REQUIRE(m_punchFeature != nullptr);
    PunchFeature& punch = *m_punchFeature;
    for (const PunchFloatField& field : kPunchFloats)
        punch.*field.member = 0.0f;
    punch.cross_y = kStandardPunchCross;
    punch.circle = kStandardPunchCircle;
}

void PointFeature::validateFeatures()
{
    const qint32 attribute = m_pointAttribute;
    const bool valid = (attribute >= AttributePlain && attribute <= PunchSymbol) || attribute == NotchCustom;
    if (!valid)
        m_pointAttribute = AttributePlain;
}

void PointFeature::validateFeaturesVector(bool keep)
{
    if (keep)
        return;
    const bool keepsFeatures = m_pointType == TypeCorner &&
                               (m_pointAttribute == AttributePlain || isPunchHole()) && nearlyZero(m_orientationX) &&
                               nearlyZero(m_orientationY) && nearlyZero(m_notchLength);
    if (keepsFeatures)
        return;
    if (m_pointType == TypeIntermediate)
        m_pointType = TypeCorner;
    m_punchFeature.reset();
    m_pointAttribute = AttributePlain;
    m_orientationX = 0.0f;
    m_orientationY = 0.0f;
    m_notchLength = 0.0f;
}

void PointFeature::vectorCancelsFeatureNotch()
{
    if (isPunchHole())
        m_punchFeature.reset();
    m_pointAttribute = AttributePlain;
    m_orientationX = 0.0f;
    m_orientationY = 0.0f;
    m_notchLength = 0.0f;
}

// --- Notch orientation -------------------------------------------------------

void PointFeature::setVectorDirectionNotch(float x, float y)
{
    m_orientationX = x;
    m_orientationY = y;
}

bool PointFeature::directionNotch() const { return !(nearlyZero(m_orientationX) && nearlyZero(m_orientationY)); }

double PointFeature::angleOrientationVersusAxisX() const
{
    if (m_orientationX == 0.0f && m_orientationY == 0.0f)
        return 0.0;
    const float radians = static_cast<float>(std::atan2(double(m_orientationY), double(m_orientationX)));
    return double(radians) * kDegreesPerRadian;
}

double PointFeature::haveDepth() const { return std::hypot(double(m_orientationX), double(m_orientationY)); }

// --- Match links -------------------------------------------------------------

void PointFeature::setMatchLinkVector(bool on, bool first)
{
    if (on)
        setMatchLinkVectorON(first);
    else
        setMatchLinkVectorOFF(first);
}

bool PointFeature::stateMatchLinkVectorON(bool first) const
{
    return (m_matchLink & (first ? MatchLinkFirst : MatchLinkSecond)) != 0;
}

void PointFeature::setMatchLinkVectorON(bool first)
{
    m_matchLink = static_cast<qint16>(m_matchLink | (first ? MatchLinkFirst : MatchLinkSecond));
}

void PointFeature::setMatchLinkVectorOFF(bool first)
{
    m_matchLink = static_cast<qint16>(m_matchLink & ~(first ? MatchLinkFirst : MatchLinkSecond));
}

// --- Symmetry and cutter data --------------------------------------------------

void PointFeature::setFirstSymmetric() { m_symmetricType = SymmetricFirst; }

void PointFeature::setEndSymmetric() { m_symmetricType = SymmetricEnd; }

void PointFeature::cancelEndSymmetric() { m_symmetricType = SymmetricNone; }

bool PointFeature::isFirstSymmetric() const { return m_symmetricType == SymmetricFirst; }

bool PointFeature::isEndSymmetric() const { return m_symmetricType == SymmetricEnd; }

void PointFeature::symmetryX()
{
    setY(-y());
    m_orientationY = -m_orientationY;
    if (isPunchHole() && m_punchFeature)
        m_punchFeature->matrixMultiplyPunchHole(1.0, 0.0, 0.0, -1.0);
}

void PointFeature::symmetryY()
{
    setX(-x());
    m_orientationX = -m_orientationX;
    if (isPunchHole() && m_punchFeature)
        m_punchFeature->matrixMultiplyPunchHole(-1.0, 0.0, 0.0, 1.0);
}

void PointFeature::setCutType(short type)
{
    m_cutPointType = type;
    switch (type) {
    case CutNone:
    case CutUpDown:
        m_symmetricType = SymmetricNone;
        m_isUpDown = type == CutUpDown;
        break;
    case CutFirstSymmetric:
        m_symmetricType = SymmetricFirst;
        m_isUpDown = false;
        break;
    case CutEndSymmetric:
        m_symmetricType = SymmetricEnd;
        m_isUpDown = false;
        break;
    default:
        break;
    }
}

void PointFeature::setInternalIndex(int index)
{
    // The index is stored on 16 bits: a wider value would silently become another index.
    VYN_REQUIRE(index >= std::numeric_limits<qint16>::min() && index <= std::numeric_limits<qint16>::max());
    m_inStartPointIndex = static_cast<qint16>(index);
    m_isUpDown = false;
    m_symmetricType = SymmetricNone;
    m_cutPointType = index != 0 ? CutInternalStart : CutNone;
}

void PointFeature::enableIsUpDown() { m_isUpDown = true; }

void PointFeature::disableIsUpDown() { m_isUpDown = false; }

} // namespace VynSystem
