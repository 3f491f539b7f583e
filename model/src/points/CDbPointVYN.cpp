// The piece point: factory slots, construction and copying, selection, ownership
// of the grading records and the point's JSON form. The grading operations
// themselves live in PointGrading.cpp.
#include "model/CDbPointVYN.h"

#include "model/AutoGrade.h"

#include "core/VynErrors.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>

namespace VynSystem {

namespace {

// Stored coordinates beyond this are garbage, not geometry.
constexpr double kCoordinateLimit = 1000000.0;
constexpr int kAutoGradingAutomatic = 2;

CDbPointVYN::Implementations& factorySlots()
{
    static CDbPointVYN::Implementations factories;
    return factories;
}

[[noreturn]] void throwNoImplementation()
{
    VYN_THROW(FatalError, QStringLiteral("No implementation has been registered yet"));
}

[[noreturn]] void throwClonesNotBuilt()
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Clone propagation of points is not available"));
}

[[noreturn]] void throwBadFormat(const QString& what)
{
    VYN_THROW(FormatError, QCoreApplication::translate("Detail", "Invalid file format") + QStringLiteral(": ") + what);
}

bool coordinateValid(double value) { return value >= -kCoordinateLimit && value <= kCoordinateLimit; }

XJsonObject regularToJson(const RegularGradation& regular)
{
    XJsonArray increments;
    for (short b = 1; b <= RegularGradation::kBreakCount; ++b)
        increments.append(regular.getGradation(t_1_Based(b)).GeoPoint2D::toJson());
    XJsonObject json;
    json.insert(QStringLiteral("gradation_datas"), increments);
    return json;
}

// Increments without an element keep their values; extra elements are ignored.
void regularFromJson(const XJsonObject& json, RegularGradation& regular)
{
    const XJsonArray increments = json.value(QStringLiteral("gradation_datas")).toArray();
    const int count = std::min<int>(increments.size(), RegularGradation::kBreakCount);
    for (int i = 0; i < count; ++i) {
        GeoPoint2D increment;
        increment.fromJson(increments.at(i).toObject());
        regular.setGradation(t_1_Based(static_cast<short>(i + 1)), increment);
    }
}

XJsonObject irregularToJson(const IrregularGradationData& irregular)
{
    XJsonArray offsets;
    for (short i = 0; i < irregular.size(); ++i)
        offsets.append(irregular.getGradation(t_0_Based(i)).GeoPoint2D::toJson());
    XJsonObject json;
    json.insert(QStringLiteral("medium_index"), irregular.indexMedium().To_Short_1_Based());
    json.insert(QStringLiteral("gradation_datas"), offsets);
    return json;
}

std::unique_ptr<IrregularGradationData> irregularFromJson(const XJsonObject& json)
{
    const XJsonArray offsets = json.value(QStringLiteral("gradation_datas")).toArray();
    if (offsets.size() > std::numeric_limits<short>::max())
        throwBadFormat(QStringLiteral("gradation_datas"));
    const int medium = json.value(QStringLiteral("medium_index")).toInt(0);
    // A record without sizes has no medium to point at; one with sizes must name one of them.
    if (!offsets.isEmpty() && (medium < 1 || medium > offsets.size()))
        throwBadFormat(QStringLiteral("medium_index"));

    std::unique_ptr<IrregularGradationData> irregular(newIrregularGradation(static_cast<short>(offsets.size())));
    if (medium >= 1)
        irregular->setIndexMedium(t_1_Based(static_cast<short>(medium)));
    for (int i = 0; i < offsets.size(); ++i) {
        GeoPoint2D offset;
        offset.fromJson(offsets.at(i).toObject());
        irregular->setGradation(t_0_Based(static_cast<short>(i)), offset);
    }
    return irregular;
}

} // namespace

// --- Factories ---------------------------------------------------------------

void CDbPointVYN::registerImplementationP0(const boost::function<CDbPointVYN*()>& factory) { factorySlots().p0 = factory; }

void CDbPointVYN::registerImplementationP1(const boost::function<CDbPointVYN*(const CDbID&)>& factory)
{
    factorySlots().p1 = factory;
}

void CDbPointVYN::registerImplementationP2(const boost::function<CDbPointVYN*(const CDbPointVYN*, DbCopy)>& factory)
{
    factorySlots().p2 = factory;
}

CDbPointVYN::Implementations CDbPointVYN::implementations() { return factorySlots(); }

void CDbPointVYN::setImplementations(const Implementations& factories) { factorySlots() = factories; }

CDbPointVYN* CDbPointVYN::create()
{
    if (factorySlots().p0.empty())
        throwNoImplementation();
    return factorySlots().p0();
}

CDbPointVYN* CDbPointVYN::create(const CDbID& id)
{
    if (factorySlots().p1.empty())
        throwNoImplementation();
    return factorySlots().p1(id);
}

CDbPointVYN* CDbPointVYN::create(const CDbPointVYN* source, DbCopy mode)
{
    if (factorySlots().p2.empty())
        throwNoImplementation();
    return factorySlots().p2(source, mode);
}

CDbPointVYN* CDbPointVYN::newVectorObject()
{
    CDbPointVYN* point = create();
    VYN_REQUIRE(point != nullptr);
    return point;
}

CDbPointVYN* CDbPointVYN::newTemporaryVector() { return create(CDbID::kIdZero); }

CDbPointVYN* CDbPointVYN::copyTheVector() const { return create(this, kNewId); }

void CDbPointVYN::destroyVectorObject(CDbPointVYN** point)
{
    VYN_REQUIRE(point != nullptr && *point != nullptr);
    delete *point;
    *point = nullptr;
}

// --- Construction ------------------------------------------------------------

CDbPointVYN::CDbPointVYN() = default;

CDbPointVYN::CDbPointVYN(const CDbID& id) : PointFeature(id) {}

CDbPointVYN::CDbPointVYN(const CDbPointVYN* source, DbCopy mode)
    : PointFeature(source, mode),
      m_regularGradation(source->m_regularGradation),
      m_desizingX(source->m_desizingX),
      m_desizingY(source->m_desizingY),
      m_evolutionX(source->m_evolutionX),
      m_evolutionY(source->m_evolutionY),
      m_gradingLibIndex(source->m_gradingLibIndex),
      m_libA11(source->m_libA11),
      m_libA12(source->m_libA12),
      m_libA21(source->m_libA21),
      m_libA22(source->m_libA22),
      m_selected(source->m_selected),
      m_isAutoGrading(source->m_isAutoGrading),
      m_isCtrlAutoGrade(source->m_isCtrlAutoGrade),
      m_displayMark(source->m_displayMark)
{
    if (source->m_autoGradingInfo)
        m_autoGradingInfo = source->m_autoGradingInfo->clone();
    if (source->m_irregularGradation)
        m_irregularGradation = cloneIrregularGradation(*source->m_irregularGradation);
}

CDbPointVYN::~CDbPointVYN()
{
    if (m_irregularGradation)
        destroyIrregularGradation(&m_irregularGradation);
}

// --- JSON --------------------------------------------------------------------

XJsonObject CDbPointVYN::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("base_data"), CDbObjetVYN::toJson());
    json.insert(QStringLiteral("position"), GeoPoint2D::toJson());
    json.insert(QStringLiteral("feature"), PointFeature::toJson());
    json.insert(QStringLiteral("is_ctrl_auto_grade"), m_isCtrlAutoGrade);
    json.insert(QStringLiteral("is_irregular"), m_irregularGradation != nullptr);
    if (m_irregularGradation)
        json.insert(QStringLiteral("irregular_gradation"), irregularToJson(*m_irregularGradation));
    else
        json.insert(QStringLiteral("regular_gradation"), regularToJson(m_regularGradation));
    json.insert(QStringLiteral("grading_lib_index"), m_gradingLibIndex);
    if (m_gradingLibIndex != -1) {
        json.insert(QStringLiteral("a11"), double(m_libA11));
        json.insert(QStringLiteral("a12"), double(m_libA12));
        json.insert(QStringLiteral("a21"), double(m_libA21));
        json.insert(QStringLiteral("a22"), double(m_libA22));
    }
    json.insert(QStringLiteral("desizing_x"), double(m_desizingX));
    json.insert(QStringLiteral("desizing_y"), double(m_desizingY));
    json.insert(QStringLiteral("evolution_x"), double(m_evolutionX));
    json.insert(QStringLiteral("evolution_y"), double(m_evolutionY));
    json.insert(QStringLiteral("is_auto_grading"), m_isAutoGrading);
    return json;
}

void CDbPointVYN::fromJson(const XJsonObject& json)
{
    CDbObjetVYN::fromJson(json.value(QStringLiteral("base_data")).toObject());
    GeoPoint2D::fromJson(json.value(QStringLiteral("position")).toObject());
    PointFeature::fromJson(json.value(QStringLiteral("feature")).toObject());
    if (!coordinateValid(x()) || !coordinateValid(y()))
        VYN_THROW(AssertionError, QStringLiteral("Invalid coordinates"));

    // Everything that can fail below is parsed before the point changes.
    const bool irregular = json.value(QStringLiteral("is_irregular")).toBool(false);
    std::unique_ptr<IrregularGradationData> readIrregular;
    RegularGradation readRegular = m_regularGradation;
    if (irregular)
        readIrregular = irregularFromJson(json.value(QStringLiteral("irregular_gradation")).toObject());
    else
        regularFromJson(json.value(QStringLiteral("regular_gradation")).toObject(), readRegular);
    const qint16 libIndex = static_cast<qint16>(json.value(QStringLiteral("grading_lib_index")).toInt(0));
    float libMatrix[4] = {m_libA11, m_libA12, m_libA21, m_libA22};
    if (libIndex != -1) {
        libMatrix[0] = jsonFloat(json, QStringLiteral("a11"));
        libMatrix[1] = jsonFloat(json, QStringLiteral("a12"));
        libMatrix[2] = jsonFloat(json, QStringLiteral("a21"));
        libMatrix[3] = jsonFloat(json, QStringLiteral("a22"));
    }
    const float desizingX = jsonFloat(json, QStringLiteral("desizing_x"));
    const float desizingY = jsonFloat(json, QStringLiteral("desizing_y"));
    const float evolutionX = jsonFloat(json, QStringLiteral("evolution_x"));
    const float evolutionY = jsonFloat(json, QStringLiteral("evolution_y"));
    const int autoGradingType = static_cast<qint16>(json.value(QStringLiteral("auto_grading_type")).toInt(0));
    if (autoGradingType == kAutoGradingAutomatic)
        VYN_THROW(UnsupportedFeature, QStringLiteral("Automatic grading records are not available"));

    m_isCtrlAutoGrade = json.contains(QStringLiteral("is_ctrl_auto_grade"))
                             ? json.value(QStringLiteral("is_ctrl_auto_grade")).toBool(false)
                             : true;
    if (irregular) {
        if (m_irregularGradation)
            destroyIrregularGradation(&m_irregularGradation);
        m_irregularGradation = readIrregular.release();
    } else {
        // A record the point already holds stays: only the increments are read.
        m_regularGradation = readRegular;
    }
    m_gradingLibIndex = libIndex;
    m_libA11 = libMatrix[0];
    m_libA12 = libMatrix[1];
    m_libA21 = libMatrix[2];
    m_libA22 = libMatrix[3];
    m_desizingX = desizingX;
    m_desizingY = desizingY;
    m_evolutionX = evolutionX;
    m_evolutionY = evolutionY;
    m_isAutoGrading = json.value(QStringLiteral("is_auto_grading")).toBool(false);
    // Type 1 keeps the record held and any other type leaves none: both mean null today.
}

// --- Clone hooks -------------------------------------------------------------

bool CDbPointVYN::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwClonesNotBuilt();
}

bool CDbPointVYN::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwClonesNotBuilt();
}

bool CDbPointVYN::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    throwClonesNotBuilt();
}

bool CDbPointVYN::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwClonesNotBuilt();
}

bool CDbPointVYN::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                              const CDbProvideParams&)
{
    throwClonesNotBuilt();
}

bool CDbPointVYN::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*,
                                     const CDbProvideParams&)
{
    throwClonesNotBuilt();
}

void CDbPointVYN::destroyCloneElementParamsInstant()
{
    VYN_THROW(FatalError, QStringLiteral("Wrong context"));
}

// --- Copying between points ----------------------------------------------------

void CDbPointVYN::copyVector(CDbPointVYN* destination) const
{
    VYN_REQUIRE(destination != nullptr);
    if (destination == this)
        return;
    // The only step that allocates comes first, so a failure leaves dst unchanged.
    std::unique_ptr<IrregularGradationData> replacement;
    if (m_irregularGradation &&
        (!destination->m_irregularGradation || destination->m_irregularGradation->size() != m_irregularGradation->size()))
        replacement.reset(newIrregularGradation(m_irregularGradation->size()));
    std::shared_ptr<PunchFeature> punch = duplicatePunch(m_punchFeature);

    CDbPointVYN& dst = *destination;
    dst.setXY(x(), y());
    dst.m_pointType = m_pointType;
    dst.setGeoFlags(geoFlags());
    dst.storeSelection(m_selected);
    dst.m_pointAttribute = m_pointAttribute;
    dst.m_isMatchPoint = m_isMatchPoint;
    dst.m_matchLink = m_matchLink;
    dst.m_desizingX = m_desizingX;
    dst.m_desizingY = m_desizingY;
    dst.m_orientationX = m_orientationX;
    dst.m_orientationY = m_orientationY;
    dst.m_notchLength = m_notchLength;
    dst.m_isUpDown = m_isUpDown;
    dst.m_symmetricType = m_symmetricType;
    dst.m_evolutionX = m_evolutionX;
    dst.m_evolutionY = m_evolutionY;
    dst.m_gradingLibIndex = m_gradingLibIndex;
    dst.m_libA11 = m_libA11;
    dst.m_libA12 = m_libA12;
    dst.m_libA21 = m_libA21;
    dst.m_libA22 = m_libA22;
    dst.m_customNotch = m_customNotch;
    dst.m_regularGradation = m_regularGradation;
    dst.m_punchFeature = punch;

    if (!m_irregularGradation) {
        if (dst.m_irregularGradation)
            destroyIrregularGradation(&dst.m_irregularGradation);
        return;
    }
    if (replacement) {
        if (dst.m_irregularGradation)
            destroyIrregularGradation(&dst.m_irregularGradation);
        dst.m_irregularGradation = replacement.release();
    }
    copyIrregularGradation(*m_irregularGradation, dst.m_irregularGradation);
}

void CDbPointVYN::copyVectorTypeAndFeature(CDbPointVYN* destination) const
{
    VYN_REQUIRE(destination != nullptr);
    if (destination == this)
        return;
    CDbPointVYN& dst = *destination;
    dst.m_pointType = m_pointType;
    dst.setGeoFlags(geoFlags());
    dst.m_pointAttribute = m_pointAttribute;
    dst.m_punchFeature = isPunchHole() ? duplicatePunch(m_punchFeature) : std::shared_ptr<PunchFeature>();
    dst.m_isMatchPoint = m_isMatchPoint;
    dst.setCutType(m_cutPointType);
    if (m_inStartPointIndex > 0)
        dst.setInternalIndex(m_inStartPointIndex);
    dst.m_matchLink = m_matchLink;
    dst.m_orientationX = m_orientationX;
    dst.m_orientationY = m_orientationY;
    dst.m_notchLength = m_notchLength;
    dst.m_customNotch = m_customNotch;
    dst.m_isUpDown = m_isUpDown;
    dst.m_symmetricType = m_symmetricType;
}

// --- Position ----------------------------------------------------------------

CDbPointVYN& CDbPointVYN::operator=(const GeoPoint2D& position)
{
    setXY(position.x(), position.y());
    return *this;
}

CDbPointVYN& CDbPointVYN::operator+=(const GeoPoint2D& offset)
{
    setXY(x() + offset.x(), y() + offset.y());
    return *this;
}

// --- Selection ---------------------------------------------------------------

void CDbPointVYN::storeSelection(bool on)
{
    if (m_selected != on)
        m_displayMark = 0;
    m_selected = on;
}

void CDbPointVYN::setSelected(bool on)
{
    if (isTypeOFF())
        return;
    storeSelection(on);
}

void CDbPointVYN::setSelection(bool on) { storeSelection(on); }

void CDbPointVYN::setVectorSelection(bool on)
{
    if (on && isTypeOFF())
        return;
    storeSelection(on);
}

bool CDbPointVYN::isControlPointSelectAble() const { return m_pointType == TypeControl; }

// --- Automatic grading record -------------------------------------------------

void CDbPointVYN::setAutomaticGradingInfo(std::unique_ptr<AutoGrade> record)
{
    m_autoGradingInfo = std::move(record);
}

bool CDbPointVYN::hasThisVectorAsVectorRef(const CDbID&) const
{
    // Without a record the point refers to nothing.
    return false;
}

bool CDbPointVYN::isInvolvedInAutomaticGrading() const { return m_autoGradingInfo != nullptr || m_isAutoGrading; }

void CDbPointVYN::purgeIrregGrading()
{
    if (m_irregularGradation)
        destroyIrregularGradation(&m_irregularGradation);
}

void CDbPointVYN::setLibTransform(float m11, float m12, float m21, float m22)
{
    m_libA11 = m11;
    m_libA12 = m12;
    m_libA21 = m21;
    m_libA22 = m22;
}

} // namespace VynSystem
