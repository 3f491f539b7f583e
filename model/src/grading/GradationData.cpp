// The older size nest: its sizes, medium and desizing indices and the step counts
// that regular grading reads. Also holds the constants of SizeParam, the value that
// names a nest and a size.
#include "model/GradationData.h"
#include "model/SizeParam.h"
#include "model/SizeBreak.h"

#include "core/VynErrors.h"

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
