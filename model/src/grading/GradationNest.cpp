// The older nest's layout work: growing and shrinking around the medium, the
// default division into breaks, the break arithmetic that orders the reduction of
// per-size grading, drawing order, labels and colours. Breaks run 1..5, 3 Medium;
// size indices are 1-based, positions 0-based.
#include "model/GradationData.h"

#include "model/Colour.h"
#include "model/GradingNest.h"
#include "model/SizeBreak.h"

#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <algorithm>
#include <array>

namespace VynSystem {

namespace {

constexpr short kXSmall = 1;
constexpr short kSmall = 2;
constexpr short kMedium = 3;
constexpr short kLarge = 4;
constexpr short kXLarge = 5;
constexpr short kPrefColourCount = 4;
// New size numbers stay inside these bounds; at a bound the nearest free number is taken.
constexpr short kLowestSizeNumber = -25000;
constexpr short kHighestSizeNumber = 25000;
constexpr short kStandardSizeCount = 5;

bool isBreak(short sizeBreak)
{
    return sizeBreak >= kXSmall && sizeBreak <= kXLarge;
}

QColor breakColour(short sizeBreak)
{
    return SizeBreak::all()[static_cast<size_t>(sizeBreak - 1)].color();
}

const std::array<QString, GradationData::kBreakCount>& translatedBreakLabels()
{
    static const std::array<QString, GradationData::kBreakCount> labels = {
        QCoreApplication::translate("VynSystem::GradationData", "X-Small"),
        QCoreApplication::translate("VynSystem::GradationData", "Small"),
        QCoreApplication::translate("VynSystem::GradationData", "Medium"),
        QCoreApplication::translate("VynSystem::GradationData", "Large"),
        QCoreApplication::translate("VynSystem::GradationData", "X-Large"),
    };
    return labels;
}

} // namespace

GradationData* GradationData::generateStandardNest()
{
    GradationData* nest = newGradation();
    nest->adjustGradationNest(kStandardSizeCount);
    return nest;
}

bool GradationData::isGradationsNestEqual(const GradationData* nest, const GradationData* other)
{
    const bool defined = isGradationNestDefined(nest);
    const bool otherDefined = isGradationNestDefined(other);
    if (!defined || !otherDefined)
        return defined == otherDefined;
    return nest->gradationNum() == other->gradationNum() && nest->m_mediumIndex == other->m_mediumIndex
        && nest->m_desizingIndex == other->m_desizingIndex && nest->m_mediumLocked == other->m_mediumLocked;
}

bool GradationData::isNestWithSameBreak(const GradationData* other) const
{
    VYN_REQUIRE(other != nullptr && other->gradationNum() == gradationNum());
    for (int i = 0; i < m_sizes.size(); ++i) {
        if (m_sizes.at(i).sizeBreak() != other->m_sizes.at(i).sizeBreak())
            return false;
    }
    return true;
}

bool GradationData::isAllGradationUnique() const
{
    for (const GradationSizeInfo& size : m_sizes) {
        if (getGradationNumByGradation(size.number()) != 1)
            return false;
    }
    return true;
}

void GradationData::setGradationDisplay(short position, bool displayed)
{
    sizeAt(t_0_Based(position)).setDisplayed(displayed);
}

GradationSizeInfo& GradationData::sizeAtIndex(short index)
{
    return sizeAt(t_0_Based(t_1_Based(index)));
}

void GradationData::setAppellationByIndex(short index, const QString& name)
{
    sizeAtIndex(index).setName(name);
}

void GradationData::setGradationByIndex(short index, short number)
{
    sizeAtIndex(index).setNumber(number);
}

void GradationData::setBreakByIndex(short index, short sizeBreak)
{
    sizeAtIndex(index).setSizeBreak(sizeBreak);
}

// ---- growing and shrinking around the medium

void GradationData::adjustGradationNest(short count)
{
    VYN_REQUIRE(count >= 0);
    const short before = gradationNum();
    // The medium must name a size for the sides to be counted.
    VYN_REQUIRE(before == 0 || (m_mediumIndex >= 1 && m_mediumIndex <= before));
    short below = before == 0 ? 0 : static_cast<short>(m_mediumIndex - 1);
    short above = before == 0 ? 0 : static_cast<short>(before - m_mediumIndex);
    const bool redivide = below == 0 && above == 0;

    while (gradationNum() < count) {
        if (m_sizes.isEmpty()) {
            m_sizes.append(GradationSizeInfo(0, kMedium, QString(), true));
            m_mediumIndex = 1;
        } else if (above > below) {
            short smallest = 0;
            getSmallestGradation(&smallest);
            short number = static_cast<short>(smallest - 1);
            if (smallest == kLowestSizeNumber) {
                number = kLowestSizeNumber + 1;
                while (getIndexAccordingGradation(number) != 0)
                    ++number;
            }
            const short sizeBreak = below == 0 ? kSmall : m_sizes.first().sizeBreak();
            m_sizes.prepend(GradationSizeInfo(number, sizeBreak, QString(), true));
            ++m_mediumIndex;
            ++below;
        } else {
            short largest = 0;
            getLargestGradation(&largest);
            short number = static_cast<short>(largest + 1);
            if (largest == kHighestSizeNumber) {
                number = kHighestSizeNumber - 1;
                while (getIndexAccordingGradation(number) != 0)
                    --number;
            }
            const short sizeBreak = above == 0 ? kLarge : m_sizes.last().sizeBreak();
            m_sizes.append(GradationSizeInfo(number, sizeBreak, QString(), true));
            ++above;
        }
    }
    while (gradationNum() > count) {
        if (below == 0 && above == 0) {
            m_sizes.removeFirst();
            --m_mediumIndex;
        } else if (above < below) {
            m_sizes.removeFirst();
            --m_mediumIndex;
            --below;
        } else {
            m_sizes.removeLast();
            --above;
        }
    }
    if (redivide)
        divideBreaks();
    if (count != before) {
        for (GradationSizeInfo& size : m_sizes)
            size.setDisplayed(true);
    }
}

void GradationData::divideBreaks()
{
    const short count = gradationNum();
    const short below = count == 0 ? 0 : static_cast<short>(m_mediumIndex - 1);
    const short above = count == 0 ? 0 : static_cast<short>(count - m_mediumIndex);
    VYN_REQUIRE(below >= 0 && above >= 0);
    for (short i = 1; i <= below; ++i)
        m_sizes[i - 1].setSizeBreak(i <= below / 2 ? kXSmall : kSmall);
    const short largeCount = static_cast<short>((above + 1) / 2);
    for (short i = 1; i <= above; ++i)
        m_sizes[m_mediumIndex + i - 1].setSizeBreak(i <= largeCount ? kLarge : kXLarge);
    for (GradationSizeInfo& size : m_sizes)
        size.setDisplayed(true);
}

// ---- queries

QListEx<short> GradationData::sizeList() const
{
    QListEx<short> numbers;
    for (const GradationSizeInfo& size : m_sizes)
        numbers.append(size.number());
    return numbers;
}

void GradationData::copyNestGradation(QListEx<int>& out) const
{
    for (const GradationSizeInfo& size : m_sizes)
        out.append(size.number());
}

short GradationData::getIndexAccordingGradation(short number) const
{
    for (int i = 0; i < m_sizes.size(); ++i) {
        if (m_sizes.at(i).number() == number)
            return static_cast<short>(i + 1);
    }
    return 0;
}

short GradationData::getGradationNumByGradation(short number) const
{
    return static_cast<short>(std::count_if(m_sizes.begin(), m_sizes.end(),
                                            [number](const GradationSizeInfo& s) { return s.number() == number; }));
}

short GradationData::getGradationNumByBreak(short sizeBreak) const
{
    return static_cast<short>(std::count_if(
        m_sizes.begin(), m_sizes.end(), [sizeBreak](const GradationSizeInfo& s) { return s.sizeBreak() == sizeBreak; }));
}

void GradationData::getLargestGradation(short* out) const
{
    VYN_REQUIRE(out != nullptr && !m_sizes.isEmpty());
    *out = std::max_element(m_sizes.begin(), m_sizes.end(), [](const GradationSizeInfo& a, const GradationSizeInfo& b) {
               return a.number() < b.number();
           })->number();
}

void GradationData::getSmallestGradation(short* out) const
{
    VYN_REQUIRE(out != nullptr && !m_sizes.isEmpty());
    *out = std::min_element(m_sizes.begin(), m_sizes.end(), [](const GradationSizeInfo& a, const GradationSizeInfo& b) {
               return a.number() < b.number();
           })->number();
}

// ---- break arithmetic

void GradationData::estimateBreaksFromNest(short* xsmall, short* small, short* large, short* xlarge) const
{
    VYN_REQUIRE(xsmall != nullptr && small != nullptr && large != nullptr && xlarge != nullptr);
    *xsmall = *small = *large = *xlarge = 0;
    short* outputs[kXLarge + 1] = {nullptr, xsmall, small, nullptr, large, xlarge};
    const short count = gradationNum();
    for (short i = static_cast<short>(m_mediumIndex + 1); i <= count; ++i) {
        const short b = m_sizes.at(i - 1).sizeBreak();
        if (isBreak(b) && b != kMedium)
            *outputs[b] = i;
    }
    // Below the medium the smaller breaks end at the lowest index; a larger break
    // there counts only when none lies above the medium.
    for (short i = static_cast<short>(std::min<short>(m_mediumIndex, static_cast<short>(count + 1)) - 1); i >= 1; --i) {
        const short b = m_sizes.at(i - 1).sizeBreak();
        if (b == kXSmall || b == kSmall)
            *outputs[b] = i;
        else if ((b == kLarge || b == kXLarge) && *outputs[b] == 0)
            *outputs[b] = i;
    }
}

short GradationData::getNextCalculateBreakIndex(bool xsmallDone, bool smallDone, bool largeDone, bool xlargeDone,
                                                bool* alone, short* breakOut) const
{
    VYN_REQUIRE(alone != nullptr && breakOut != nullptr);
    short outermost[kXLarge + 1] = {0, 0, 0, 0, 0, 0};
    estimateBreaksFromNest(&outermost[kXSmall], &outermost[kSmall], &outermost[kLarge], &outermost[kXLarge]);
    bool done[kXLarge + 1] = {false, xsmallDone, smallDone, false, largeDone, xlargeDone};
    *alone = false;

    for (short b : {kLarge, kSmall, kXLarge, kXSmall}) {
        if (done[b] || outermost[b] == 0)
            continue;
        *breakOut = b;
        *alone = Cassure_Peut_Etre_Calculee(this, outermost[b], b == kXSmall ? false : xsmallDone,
                                            b == kSmall ? false : smallDone, b == kLarge ? false : largeDone,
                                            b == kXLarge ? false : xlargeDone);
        if (*alone)
            return outermost[b];
    }
    *alone = false;
    for (short b : {kLarge, kSmall, kXSmall, kXLarge}) {
        if (!done[b]) {
            *breakOut = b;
            return outermost[b];
        }
    }
    return -1;
}

bool Cassure_Peut_Etre_Calculee(const GradationData* nest, short index, bool xsmallKnown, bool smallKnown,
                                bool largeKnown, bool xlargeKnown)
{
    VYN_REQUIRE(nest != nullptr && index >= 1 && index <= nest->gradationNum());
    const bool known[kXLarge + 1] = {false, xsmallKnown, smallKnown, false, largeKnown, xlargeKnown};
    const short own = nest->getBreak(t_0_Based(t_1_Based(index)));
    const short medium = nest->mediumIndex();
    const short step = index <= medium ? 1 : -1;
    for (short i = static_cast<short>(index + step); step > 0 ? i < medium : i > medium;
         i = static_cast<short>(i + step)) {
        const short b = nest->getBreak(t_0_Based(t_1_Based(i)));
        if (b == kMedium || !isBreak(b))
            return false;
        if (b != own && !known[b])
            return false;
    }
    return true;
}

bool GradationData::isGradationNestIrregular() const
{
    short highestSeen = 0;
    for (const GradationSizeInfo& size : m_sizes) {
        if (size.sizeBreak() < highestSeen)
            return true;
        highestSeen = std::max(highestSeen, size.sizeBreak());
    }
    return false;
}

bool GradationData::isGradationNestRegular() const
{
    for (short b : {kXSmall, kSmall, kLarge, kXLarge}) {
        if (getGradationNumByBreak(b) > 1)
            return false;
    }
    return true;
}

// ---- colours

QColor GradationData::getColorAccordingPreferences(const t_0_Based& position) const
{
    const GradationSizeInfo& size = sizeAt(position);
    if (GradingNest::useBreakSizeColor() && isBreak(size.sizeBreak()))
        return breakColour(size.sizeBreak());
    return size.color();
}

void GradationData::adjustBreaksColor()
{
    for (GradationSizeInfo& size : m_sizes) {
        if (isBreak(size.sizeBreak()))
            size.setColor(breakColour(size.sizeBreak()));
    }
}

void GradationData::initializesPrefColour()
{
    s_Pref_Colors.clear();
    for (const char* hex : {"#FF81BF", "#FFA64A", "#00CC99", "#036ACC"})
        s_Pref_Colors.append(QColor(hex));
}

const QColor& GradationData::getPrefColorAccordingIndex(short index)
{
    VYN_REQUIRE(index >= 0 && index < kPrefColourCount);
    if (s_Pref_Colors.size() < kPrefColourCount)
        initializesPrefColour();
    return s_Pref_Colors.at(index);
}

const QColor& GradationData::getPrefColorAccordingBreak(short sizeBreak)
{
    switch (sizeBreak) {
    case kXSmall: return getPrefColorAccordingIndex(0);
    case kSmall: return getPrefColorAccordingIndex(1);
    case kMedium: return Colour::s_noir;
    case kLarge: return getPrefColorAccordingIndex(2);
    case kXLarge: return getPrefColorAccordingIndex(3);
    default: VYN_THROW(UnsupportedFeature, QStringLiteral("Operation invalide!"));
    }
}

// ---- labels

void GradationData::getBreakdownLabel(short sizeBreak, e_CHOIX_CASSURE choice, QString& out)
{
    if (!isBreak(sizeBreak))
        return;
    const size_t slot = static_cast<size_t>(sizeBreak - 1);
    out = choice == e_Cassure_Traduite ? translatedBreakLabels()[slot] : s_Break_Labels[slot];
}

void GradationData::getGradationAndNameAccordingIndex(const t_1_Based& index, QString& number, QString& name) const
{
    if (index.To_Short_1_Based() > gradationNum())
        VYN_THROW(FatalError, tr("Invalid index."));
    const GradationSizeInfo& size = m_sizes.at(index.To_Short_0_Based());
    number = QString::number(size.number());
    name = size.name();
}

void GradationData::getTripletGrBreakNameAccordingIndex(const t_1_Based& index, QString& number, QString& breakLabel,
                                                       QString& name) const
{
    getGradationAndNameAccordingIndex(index, number, name);
    s_Break_Labels = translatedBreakLabels();
    getBreakdownLabel(m_sizes.at(index.To_Short_0_Based()).sizeBreak(), e_Cassure_Memorisee, breakLabel);
}

// ---- drawing and reading checks

QListEx<short> GradationData::getSizeIndicesForDrawing() const
{
    const short count = gradationNum();
    QListEx<short> order;
    if (m_mediumIndex < 1 || m_mediumIndex > count) {
        for (short i = 1; i <= count; ++i)
            order.append(i);
        return order;
    }
    for (short distance = 1; distance < count; ++distance) {
        if (m_mediumIndex - distance >= 1)
            order.append(static_cast<short>(m_mediumIndex - distance));
        if (m_mediumIndex + distance <= count)
            order.append(static_cast<short>(m_mediumIndex + distance));
    }
    return order;
}

void GradationData::validNestReading(bool report)
{
    if (m_desizingIndex >= 0 && m_desizingIndex <= gradationNum())
        return;
    m_desizingIndex = m_desizingIndex < 0 ? static_cast<short>(1) : gradationNum();
    if (report) {
        VynCoreApplication::instance().displayError(
            QCoreApplication::translate("VynSystem::GradingNest", "The grading nest in this document is invalid."),
            QString(), nullptr);
    }
}

} // namespace VynSystem
