// Id allocation. Every entry point takes the lock: documents may be read on one
// thread while another creates objects, and both touch the free ranges.
#include "model/AppID.h"

#include "core/VynErrors.h"

#include <limits>

namespace VynSystem {

namespace {
constexpr qint32 kFirstId = 1;
constexpr qint32 kLastId = std::numeric_limits<qint32>::max();
} // namespace

AppID::AppID()
    : m_freeRanges{{kFirstId, kLastId}}
    , m_freeCount(qint64(kLastId) - kFirstId + 1)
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

qint64 AppID::Nb_IDs_Disponibles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_freeCount;
}

} // namespace VynSystem
