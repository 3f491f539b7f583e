// Id allocation. Every entry point takes the lock: documents may be read on one
// thread while another creates objects, and both touch the free ranges.
#include "model/AppID.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <limits>

namespace VynSystem {

namespace {
constexpr qint32 kFirstId = 1;
constexpr qint32 kLastId = std::numeric_limits<qint32>::max();
} // namespace

AppID::AppID()
    : m_freeRanges{{kFirstId, kLastId}}
    , m_freeCount(qint64(kLastId) - kFirstId + 1)
    , m_firstAvailable(kFirstId)
    , m_lastAvailable(kLastId)
{
}

void AppID::ConsumeID(const std::set<CDbID>& ids)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const CDbID& id : ids)
        consumeOne(getIdValue(id));
}

void AppID::consumeOne(qint32 value)
{
    auto it = m_freeRanges.upper_bound(value);
    if (it == m_freeRanges.begin())
        return;
    --it;
    const qint32 first = it->first;
    const qint32 last = it->second;
    if (value > last)
        return;
    m_freeRanges.erase(it);
    if (first < value)
        m_freeRanges.emplace(first, value - 1);
    if (value < last)
        m_freeRanges.emplace(value + 1, last);
    --m_freeCount;
}

qint32 AppID::ConsumeNextID()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_freeRanges.empty())
        VYN_THROW(FatalError, "No free object id left");
    const qint32 value = m_freeRanges.begin()->first;
    consumeOne(value);
    return value;
}

void AppID::AddBeach(const BeachID& range)
{
    m_freeRanges.emplace(range.first, range.last);
    m_freeCount += qint64(range.last) - range.first + 1;
}

void AppID::EmptyBeach()
{
    m_freeRanges.clear();
    m_freeCount = 0;
}

void AppID::RebuildBeache(const std::set<CDbID>& used)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EmptyBeach();
    const qint32 first = m_firstAvailable;
    const qint32 last = m_lastAvailable;
    // Each gap is counted once, by AddBeach.
    auto valueOf = [](const CDbID& id) -> qint32 { return getIdValue(id); };
    auto it = std::find_if(used.begin(), used.end(), [&](const CDbID& id) { return valueOf(id) >= first; });
    if (it != used.end()) {
        qint32 previous = valueOf(*it);
        if (first < previous && previous <= last)
            AddBeach(BeachID(first, previous - 1));
        for (++it; it != used.end() && valueOf(*it) <= last; ++it) {
            const qint32 next = valueOf(*it);
            if (qint64(next) - previous > 1)
                AddBeach(BeachID(previous + 1, next - 1));
            previous = next;
        }
        if (first <= previous && previous < last)
            AddBeach(BeachID(previous + 1, last));
    }
    if (m_freeRanges.empty())
        AddBeach(BeachID(first, last));
}

void AppID::InitializeFirstIDAvailable()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_freeRanges.empty())
        m_firstAvailable = m_freeRanges.begin()->first;
}

std::vector<BeachID> AppID::beaches() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<BeachID> ranges;
    ranges.reserve(m_freeRanges.size());
    for (const auto& range : m_freeRanges)
        ranges.emplace_back(range.first, range.second);
    return ranges;
}

qint64 AppID::Nb_IDs_Disponibles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_freeCount;
}

} // namespace VynSystem
