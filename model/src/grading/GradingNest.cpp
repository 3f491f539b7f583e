// The grading nest and its sizes: building a nest from a size list (choosing the
// medium), inserting and removing sizes, their stream form, and the conversions to
// and from the older nest.
#include "model/GradingNest.h"
#include "model/GradationData.h"

#include "core/DefaultLogger.h"
#include "core/StreamHelpers.h"
#include "core/VariantStream.h"
#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QIODevice>
#include <QSettings>

#include <algorithm>
#include <limits>

namespace VynSystem {

namespace {

constexpr LogLevel kNestLogLevel = 2;

const char* const kUseBreakColorsKey = "grading/use_break_colors";

// Smallest stored size: number (4), break (1), null text (4), colour (11), flag (1).
constexpr qint64 kMinStoredSizeBytes = 21;

// A hostile count must not drive a long loop over data that is not there.
void requireRoomForSizes(const QDataStream& stream, quint32 count)
{
    const QIODevice* device = stream.device();
    if (device && !device->isSequential() && qint64(count) > device->bytesAvailable() / kMinStoredSizeBytes)
        throwInvalidFormat();
}

static_assert(QColor::ExtendedRgb == 5, "the checked colour reader knows specs up to 5");

// Qt's colour reader takes any spec byte as a QColor::Spec: checked first.
QColor readStoredColour(QDataStream& stream)
{
    const QByteArray record = readCheckedColourRecord(stream);
    QDataStream recordStream(record);
    recordStream.setVersion(stream.version());
    recordStream.setByteOrder(stream.byteOrder());
    QColor colour;
    recordStream >> colour;
    return colour;
}

// A size of the older nest keeps its number in 16 bits and its break as 1..5.
bool fitsOlderSize(const GradingSize& size)
{
    const qint32 number = size.sizeNumber().value();
    return number >= std::numeric_limits<short>::min() && number <= std::numeric_limits<short>::max();
}

bool isOlderBreak(short sizeBreak)
{
    return sizeBreak >= 1 && sizeBreak <= SizeBreak::kBreakCount;
}

// 1-based position of the first size of that number, 0 when none has it.
short olderIndexOf(const std::list<GradingSize>& sizes, const SizeNumber& number)
{
    short index = 1;
    for (const GradingSize& size : sizes) {
        if (size.sizeNumber() == number)
            return index;
        ++index;
    }
    return 0;
}

} // namespace

GradingSize::GradingSize()
    : GradingSize(SizeNumber(0), SizeBreak::medium, QString())
{
}

GradingSize::GradingSize(const SizeNumber& number, const SizeBreak& sizeBreak, const QString& special)
    : GradingSize(number, sizeBreak, special, sizeBreak.color())
{
}

GradingSize::GradingSize(const SizeNumber& number, const SizeBreak& sizeBreak, const QString& special,
                         const QColor& color)
    : m_sizeNumber(number), m_sizeBreak(sizeBreak), m_special(special), m_color(color), m_visible(true)
{
}

bool operator==(const GradingSize& a, const GradingSize& b)
{
    return a.m_sizeNumber == b.m_sizeNumber && a.m_sizeBreak == b.m_sizeBreak && a.m_special == b.m_special
        && a.m_color == b.m_color && a.m_visible == b.m_visible;
}

QDataStream& operator<<(QDataStream& stream, const GradingSize& size)
{
    return stream << size.sizeNumber() << size.sizeBreak() << size.special() << size.color()
                  << size.visible();
}

QDataStream& operator>>(QDataStream& stream, GradingSize& size)
{
    SizeNumber number;
    SizeBreak sizeBreak;
    stream >> number >> sizeBreak;
    const QString special = readString(stream, kUnicodeStringVersion);
    requireStreamOk(stream);
    const QColor color = readStoredColour(stream);
    bool visible = true;
    stream >> visible;
    requireStreamOk(stream);

    size = GradingSize(number, sizeBreak, special, color);
    size.setVisible(visible);
    return stream;
}

GradingNest::GradingNest(SizeNumber medium)
    : m_mediumSize(medium), m_desizingSize(SizeNumber::kNoSize), m_mediumLocked(true)
{
    m_sizes.emplace_back(medium, SizeBreak::medium, QString());
}

GradingNest::GradingNest(const std::vector<GradingSize>& sizes)
    : GradingNest(sizes, WarningRoute::Dialog)
{
}

GradingNest::GradingNest(const std::vector<GradingSize>& sizes, WarningRoute route)
    : GradingNest(SizeNumber(0))
{
    if (sizes.empty())
        return;
    m_sizes.assign(sizes.begin(), sizes.end());
    if (sizes.size() == 1) {
        m_mediumSize = sizes.front().sizeNumber();
        return;
    }

    int mediumCount = 0;
    for (const GradingSize& size : sizes) {
        if (size.sizeBreak() == SizeBreak::medium) {
            ++mediumCount;
            m_mediumSize = size.sizeNumber();
        }
    }
    if (mediumCount == 1)
        return;

    QString warning;
    if (mediumCount > 1) {
        warning = tr("Size list with more than one medium sizes, use size %1 as medium.");
    } else {
        m_mediumSize = sizes[sizes.size() / 2].sizeNumber();
        warning = tr("Size list without medium, use size %1 as medium.");
    }
    warning = warning.arg(m_mediumSize.value());
    // A dialog in the middle of reading a document would stall batch and worker reads.
    if (route == WarningRoute::Log)
        DefaultLogger(kNestLogLevel) << warning << endLine;
    else
        VynCoreApplication::instance().displayWarning(warning, QString(), nullptr);
}

bool GradingNest::sizeExist(const SizeNumber& number) const
{
    return std::any_of(m_sizes.begin(), m_sizes.end(),
                       [&](const GradingSize& size) { return size.sizeNumber() == number; });
}

QListEx<GradingSize> GradingNest::sizeList() const
{
    QListEx<GradingSize> list;
    for (const GradingSize& size : m_sizes)
        list.append(size);
    return list;
}

QListEx<SizeNumber> GradingNest::sizeNumberList() const
{
    QListEx<SizeNumber> list;
    for (const GradingSize& size : m_sizes)
        list.append(size.sizeNumber());
    return list;
}

GradingSize GradingNest::getSize(const SizeNumber& number) const
{
    for (const GradingSize& size : m_sizes) {
        if (size.sizeNumber() == number)
            return size;
    }
    VYN_THROW(IndexError, tr("Size %1 doesn't exist.").arg(number.value()));
}

void GradingNest::insertSize(const GradingSize& size, bool atFront)
{
    if (size.sizeBreak() == SizeBreak::medium) {
        const SizeNumber oldMedium = m_mediumSize;
        const auto found = std::find_if(m_sizes.begin(), m_sizes.end(),
                                        [&](const GradingSize& s) { return s.sizeNumber() == oldMedium; });
        if (found != m_sizes.end())
            m_sizes.erase(found);
        m_mediumSize = size.sizeNumber();
    }
    if (atFront)
        m_sizes.push_front(size);
    else
        m_sizes.push_back(size);
}

void GradingNest::removeSize(const SizeNumber& number)
{
    if (number == m_mediumSize) {
        if (m_sizes.size() == 1) {
            DefaultLogger(kNestLogLevel) << "Cannot remove, grading nest should have at least one medium size"
                                         << endLine;
            return;
        }
        const auto medium = std::find_if(m_sizes.begin(), m_sizes.end(),
                                         [&](const GradingSize& s) { return s.sizeNumber() == number; });
        if (medium != m_sizes.end()) {
            const std::ptrdiff_t position = std::distance(m_sizes.begin(), medium);
            const std::ptrdiff_t half = std::ptrdiff_t(m_sizes.size() / 2);
            m_mediumSize = position < half ? std::next(medium)->sizeNumber() : std::prev(medium)->sizeNumber();
        }
    }
    const auto found = std::find_if(m_sizes.begin(), m_sizes.end(),
                                    [&](const GradingSize& s) { return s.sizeNumber() == number; });
    if (found != m_sizes.end())
        m_sizes.erase(found);
}

GradingNest GradingNest::convertFrom(const GradationData* data)
{
    VYN_REQUIRE(data != nullptr);
    const QList<GradationSizeInfo>& olderSizes = data->sizes();
    const short count = data->gradationNum();
    const short medium = data->mediumIndex();
    const short desizing = data->desizingIndex();
    VYN_REQUIRE(medium >= 1 && medium <= count);
    // A desizing index past the last size names nothing to convert.
    VYN_REQUIRE(desizing <= count);
    // A break outside 1..5 would index past the break table.
    VYN_REQUIRE(std::all_of(olderSizes.begin(), olderSizes.end(),
                            [](const GradationSizeInfo& info) { return isOlderBreak(info.sizeBreak()); }));

    GradingNest nest;
    nest.m_name = data->name();
    nest.m_mediumSize = SizeNumber(olderSizes.at(medium - 1).number());
    nest.m_desizingSize =
        desizing >= 1 ? SizeNumber(olderSizes.at(desizing - 1).number()) : SizeNumber(SizeNumber::kNoSize);
    nest.m_mediumLocked = data->isMediumLocked();
    nest.m_sizes.clear();
    for (const GradationSizeInfo& info : olderSizes) {
        GradingSize size(SizeNumber(info.number()), SizeBreak::all()[size_t(info.sizeBreak() - 1)], info.name(),
                         info.color());
        size.setVisible(info.isDisplayed());
        nest.m_sizes.push_back(size);
    }
    return nest;
}

void GradingNest::convertTo(GradationData& data) const
{
    // The older nest counts and numbers its sizes in 16 bits: refuse what would wrap.
    VYN_REQUIRE(m_sizes.size() <= size_t(std::numeric_limits<short>::max()));
    VYN_REQUIRE(std::all_of(m_sizes.begin(), m_sizes.end(), fitsOlderSize));

    GradationData converted;
    converted.setName(m_name);
    converted.Set_Nid_Index_Medium(olderIndexOf(m_sizes, m_mediumSize));
    if (!m_desizingSize.isNoSize())
        converted.Set_Nid_Index_Desizing(olderIndexOf(m_sizes, m_desizingSize));
    converted.setMediumLock(m_mediumLocked);
    for (const GradingSize& size : m_sizes) {
        converted.addGradationInfo(GradationSizeInfo(short(size.sizeNumber().value()),
                                                     short(size.sizeBreak().index() + 1), size.special(),
                                                     size.visible(), size.color()));
    }
    // Assignment carries exactly the name, the indices, the sizes and the lock.
    data = converted;
}

// Read on every call: another program sharing the settings may change it.
bool GradingNest::useBreakSizeColor()
{
    return QSettings().value(kUseBreakColorsKey, false).toBool();
}

void GradingNest::setUseBreakSizeColor(bool use)
{
    QSettings().setValue(kUseBreakColorsKey, use);
}

bool operator==(const GradingNest& a, const GradingNest& b)
{
    return a.m_name == b.m_name && a.m_mediumSize == b.m_mediumSize && a.m_desizingSize == b.m_desizingSize
        && a.m_mediumLocked == b.m_mediumLocked && a.m_sizes == b.m_sizes;
}

QDataStream& operator<<(QDataStream& stream, const GradingNest& nest)
{
    stream << nest.name() << nest.mediumSize() << nest.desizingSize() << nest.mediumLocked()
           << quint32(nest.sizeCount());
    for (const GradingSize& size : nest.sizeList())
        stream << size;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, GradingNest& nest)
{
    const QString name = readString(stream, kUnicodeStringVersion);
    requireStreamOk(stream);
    SizeNumber storedMedium;
    SizeNumber desizing;
    stream >> storedMedium >> desizing;
    bool locked = true;
    quint32 count = 0;
    stream >> locked >> count;
    requireStreamOk(stream);
    requireRoomForSizes(stream, count);

    std::vector<GradingSize> sizes;
    for (quint32 i = 0; i < count; ++i) {
        GradingSize size;
        stream >> size;
        sizes.push_back(size);
    }

    // The stored medium is the user's choice; derive one only when it names no size.
    const bool storedMediumExists = std::any_of(sizes.begin(), sizes.end(), [&](const GradingSize& size) {
        return size.sizeNumber() == storedMedium;
    });
    GradingNest result(SizeNumber(0));
    if (storedMediumExists) {
        result.m_sizes.assign(sizes.begin(), sizes.end());
        result.m_mediumSize = storedMedium;
    } else {
        result = GradingNest(sizes, GradingNest::WarningRoute::Log);
    }
    result.m_name = name;
    result.m_desizingSize = desizing;
    result.m_mediumLocked = locked;
    nest = std::move(result);
    return stream;
}

} // namespace VynSystem
