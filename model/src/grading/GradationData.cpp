// The older size nest: its sizes, medium and desizing indices and the step counts
// that regular grading reads. Also holds the constants of SizeParam, the value that
// names a nest and a size.
#include "model/GradationData.h"
#include "model/SizeParam.h"
#include "model/SizeBreak.h"

#include "core/VynErrors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace VynSystem {

// ---- SizeParam

const short SizeParam::k_index_bidon = -1;
const SizeParam SizeParam::k_Ignore_Gradation;

SizeParam::SizeParam(const GradationData* nestIn, short sizeIn) : nest(nestIn), size(sizeIn)
{
    VYN_REQUIRE(nestIn != nullptr);
}

// ---- GradationSizeInfo

namespace {
constexpr short kFirstBreak = 1;
constexpr short kMediumBreak = 3;
constexpr short kLastBreak = 5;
} // namespace

GradationSizeInfo::GradationSizeInfo(short number, short sizeBreak, const QString& name, bool displayed)
    : m_number(number), m_break(sizeBreak), m_name(name), m_displayed(displayed)
{
    VYN_REQUIRE(sizeBreak >= kFirstBreak && sizeBreak <= kLastBreak);
    m_colour = SizeBreak::all()[static_cast<size_t>(sizeBreak - 1)].color();
}

GradationSizeInfo::GradationSizeInfo(short number, short sizeBreak, const QString& name, bool displayed,
                                     const QColor& colour)
    : m_number(number), m_break(sizeBreak), m_name(name), m_displayed(displayed), m_colour(colour)
{
}

namespace {

// A 16-bit integer of outside JSON; absent keys keep the default.
short readShort(const XJsonObject& json, const QString& key, short fallback)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!value.isDouble() || std::trunc(number) != number || number < std::numeric_limits<short>::min()
        || number > std::numeric_limits<short>::max()) {
        VYN_THROW(FormatError, QStringLiteral("The grading nest value \"%1\" is no 16-bit integer: %2")
                                   .arg(key, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(
                                                 QJsonDocument::Compact))));
    }
    return static_cast<short>(number);
}

bool readBool(const XJsonObject& json, const QString& key, bool fallback)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        VYN_THROW(FormatError, QStringLiteral("The grading nest value \"%1\" is not true or false").arg(key));
    return value.toBool();
}

QString readString(const XJsonObject& json, const QString& key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined())
        return QString();
    if (!value.isString())
        VYN_THROW(FormatError, QStringLiteral("The grading nest value \"%1\" is not a text").arg(key));
    return value.toString();
}

} // namespace

XJsonObject GradationSizeInfo::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("number"), m_number);
    json.insert(QStringLiteral("break"), m_break);
    json.insert(QStringLiteral("name"), m_name);
    json.insert(QStringLiteral("displayed"), m_displayed);
    json.insert(QStringLiteral("color"), m_colour.isValid() ? m_colour.name(QColor::HexArgb) : QString());
    return json;
}

void GradationSizeInfo::fromJson(const XJsonObject& json)
{
    GradationSizeInfo read;
    read.m_number = readShort(json, QStringLiteral("number"), read.m_number);
    read.m_break = readShort(json, QStringLiteral("break"), read.m_break);
    if (read.m_break < kFirstBreak || read.m_break > kLastBreak)
        VYN_THROW(FormatError, QStringLiteral("A grading size has the break %1, not 1 to 5").arg(read.m_break));
    read.m_name = readString(json, QStringLiteral("name"));
    read.m_displayed = readBool(json, QStringLiteral("displayed"), read.m_displayed);
    const QString colour = readString(json, QStringLiteral("color"));
    if (!colour.isEmpty()) {
        read.m_colour = QColor(colour);
        if (!read.m_colour.isValid())
            VYN_THROW(FormatError, QStringLiteral("A grading size has the unreadable colour \"%1\"").arg(colour));
    }
    *this = read;
}

bool GradationSizeInfo::operator==(const GradationSizeInfo& other) const
{
    return m_number == other.m_number && m_break == other.m_break && m_name == other.m_name
        && m_displayed == other.m_displayed && m_colour == other.m_colour;
}

bool NumberBreakIndex::operator==(const NumberBreakIndex& other) const
{
    return sizeIndex == other.sizeIndex && stepsXSmall == other.stepsXSmall && stepsSmall == other.stepsSmall
        && stepsLarge == other.stepsLarge && stepsXLarge == other.stepsXLarge;
}

// ---- GradationData

QVector<QColor> GradationData::s_Pref_Colors;
std::array<QString, GradationData::kBreakCount> GradationData::s_Break_Labels;

GradationData::GradationData(const GradationData* source)
{
    VYN_REQUIRE(source != nullptr);
    *this = *source;
}

GradationData* GradationData::newGradation()
{
    return new GradationData();
}

void GradationData::destroyGradation(GradationData** nest)
{
    VYN_REQUIRE(nest != nullptr && *nest != nullptr);
    delete *nest;
    *nest = nullptr;
}

GradationData* GradationData::copyGradationNest() const
{
    return new GradationData(*this);
}

bool GradationData::operator==(const GradationData& other) const
{
    return m_name == other.m_name && m_mediumIndex == other.m_mediumIndex
        && m_desizingIndex == other.m_desizingIndex && m_sizes == other.m_sizes;
}

XJsonObject GradationData::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("nest_name"), m_name);
    json.insert(QStringLiteral("medium_index"), m_mediumIndex);
    json.insert(QStringLiteral("desizing_index"), m_desizingIndex);
    json.insert(QStringLiteral("lock_medium"), m_mediumLocked);
    QJsonArray sizes;
    for (const GradationSizeInfo& size : m_sizes)
        sizes.append(size.toJson());
    json.insert(QStringLiteral("sizes"), sizes);
    return json;
}

void GradationData::fromJson(const XJsonObject& json)
{
    GradationData read;
    read.m_name = readString(json, QStringLiteral("nest_name"));
    read.m_mediumIndex = readShort(json, QStringLiteral("medium_index"), 0);
    read.m_desizingIndex = readShort(json, QStringLiteral("desizing_index"), 0);
    read.m_mediumLocked = readBool(json, QStringLiteral("lock_medium"), true);
    const QJsonValue sizes = json.value(QStringLiteral("sizes"));
    if (!sizes.isUndefined() && !sizes.isArray())
        VYN_THROW(FormatError, QStringLiteral("The sizes of a grading nest are not a list"));
    const QJsonArray list = sizes.toArray();
    if (list.size() > std::numeric_limits<short>::max())
        VYN_THROW(FormatError, QStringLiteral("A grading nest holds %1 sizes").arg(list.size()));
    for (const QJsonValue& element : list) {
        if (!element.isObject())
            VYN_THROW(FormatError, QStringLiteral("A size of a grading nest is not an object"));
        GradationSizeInfo size;
        size.fromJson(element.toObject());
        read.m_sizes.append(size);
    }
    if (read.m_mediumIndex < 0 || read.m_mediumIndex > read.gradationNum()) {
        VYN_THROW(FormatError, QStringLiteral("The medium index %1 lies outside a grading nest of %2 sizes")
                                   .arg(read.m_mediumIndex)
                                   .arg(read.gradationNum()));
    }
    // A desizing index outside the nest is repaired, as older documents carry them.
    read.validNestReading(false);
    *this = read;
}

bool GradationData::isGradationNestDefined() const
{
    return !m_sizes.isEmpty() && m_mediumIndex != 0;
}

bool GradationData::isGradationNestDefined(const GradationData* nest)
{
    return nest != nullptr && nest->isGradationNestDefined();
}

GradationSizeInfo GradationData::getGradationInfo(short index) const
{
    return sizeAt(t_0_Based(t_1_Based(index)));
}

void GradationData::getGradationInfo(GradationSizeInfo& info, short index) const
{
    info = getGradationInfo(index);
}

const GradationSizeInfo& GradationData::sizeAt(const t_0_Based& position) const
{
    VYN_REQUIRE(position.To_Short() < gradationNum());
    return m_sizes.at(position.To_Short());
}

GradationSizeInfo& GradationData::sizeAt(const t_0_Based& position)
{
    VYN_REQUIRE(position.To_Short() < gradationNum());
    return m_sizes[position.To_Short()];
}

short GradationData::getGradationNum(const t_0_Based& position) const
{
    return sizeAt(position).number();
}

void GradationData::setGradationNum(const t_0_Based& position, short number)
{
    sizeAt(position).setNumber(number);
}

short GradationData::getBreak(const t_0_Based& position) const
{
    return sizeAt(position).sizeBreak();
}

void GradationData::setBreak(const t_0_Based& position, short sizeBreak)
{
    sizeAt(position).setSizeBreak(sizeBreak);
}

QString GradationData::getName(const t_0_Based& position) const
{
    return sizeAt(position).name();
}

void GradationData::setName(const t_0_Based& position, const QString& name)
{
    sizeAt(position).setName(name);
}

QColor GradationData::getColor(const t_0_Based& position) const
{
    return sizeAt(position).color();
}

void GradationData::setColor(const t_0_Based& position, const QColor& colour)
{
    sizeAt(position).setColor(colour);
}

bool GradationData::isGradationDisplay(const t_0_Based& position) const
{
    return sizeAt(position).isDisplayed();
}

void GradationData::addGradationInfo(const GradationSizeInfo& info)
{
    m_sizes.append(info);
}

void GradationData::addFirstGradationInfo(const GradationSizeInfo& info)
{
    m_sizes.prepend(info);
}

void GradationData::insertGradationInfo(short position, const GradationSizeInfo& info)
{
    VYN_REQUIRE(position >= 0 && position <= gradationNum());
    m_sizes.insert(position, info);
}

void GradationData::removeGradationInfo(short position)
{
    if (position >= 0 && position < gradationNum())
        m_sizes.removeAt(position);
}

void GradationData::fillGradationDefault(short count)
{
    for (short i = 0; i < count; ++i)
        m_sizes.append(GradationSizeInfo(0, kMediumBreak, QString(), true));
}

NumberBreakIndex GradationData::getNumberBreakIndex(short index) const
{
    NumberBreakIndex steps;
    steps.sizeIndex = index;
    if (!isGradationNestDefined() || index == m_mediumIndex)
        return steps;
    // An index or a medium outside the nest would walk off the list.
    VYN_REQUIRE(index >= 1 && index <= gradationNum());
    VYN_REQUIRE(m_mediumIndex >= 1 && m_mediumIndex <= gradationNum());
    const short direction = index > m_mediumIndex ? 1 : -1;
    // Going up, entering a smaller break counts -1 and a larger one +1; going down
    // the signs turn.
    for (short i = static_cast<short>(m_mediumIndex + direction);; i = static_cast<short>(i + direction)) {
        switch (m_sizes.at(i - 1).sizeBreak()) {
        case 1: steps.stepsXSmall = static_cast<short>(steps.stepsXSmall - direction); break;
        case 2: steps.stepsSmall = static_cast<short>(steps.stepsSmall - direction); break;
        case 4: steps.stepsLarge = static_cast<short>(steps.stepsLarge + direction); break;
        case 5: steps.stepsXLarge = static_cast<short>(steps.stepsXLarge + direction); break;
        default: break;
        }
        if (i == index)
            break;
    }
    return steps;
}

} // namespace VynSystem
