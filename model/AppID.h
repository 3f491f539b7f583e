// The allocator of object ids: the free values kept as ranges, the lowest free
// value handed out first. One instance serves the application (CDbID::GetManagerID).
#pragma once

#include "model/CDbID.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace VynSystem {

// One range of free ids, both ends included.
struct VYNCONJOIN_EXPORT BeachID {
    qint32 first = 0;
    qint32 last = 0;

    BeachID() = default;
    BeachID(qint32 firstId, qint32 lastId) : first(firstId), last(lastId) {}
    bool operator==(const BeachID& other) const { return first == other.first && last == other.last; }
};

class VYNCONJOIN_EXPORT AppID {
public:
    // Starts with the single free range 1 to the largest 32-bit value.
    AppID();
    AppID(const AppID&) = delete;
    AppID& operator=(const AppID&) = delete;

    // Withdraws the given values from the free ranges; values already taken,
    // zero and negative values change nothing.
    void ConsumeID(const std::set<CDbID>& ids);
    // The lowest free value; throws FatalError when none is left.
    qint32 ConsumeNextID();
    qint64 Nb_IDs_Disponibles() const;
    // Replaces the free ranges by the gaps between the used ids, within the ids a
    // rebuild may hand out.
    void RebuildBeache(const std::set<CDbID>& used);
    // The smallest free id becomes the lowest one a rebuild may hand out.
    void InitializeFirstIDAvailable();
    // The free ranges in ascending order.
    std::vector<BeachID> beaches() const;

private:
    void consumeOne(qint32 value);
    void AddBeach(const BeachID& range);
    void EmptyBeach();

    mutable std::mutex m_mutex;
    std::map<qint32, qint32> m_freeRanges; // first -> last, inclusive, disjoint
    qint64 m_freeCount;
    qint32 m_firstAvailable;
    qint32 m_lastAvailable;
};

} // namespace VynSystem
