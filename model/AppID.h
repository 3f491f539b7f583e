// The allocator of object ids: the free values kept as ranges, the lowest free
// value handed out first. One instance serves the application (CDbID::GetManagerID).
#pragma once

#include "model/CDbID.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <map>
#include <mutex>
#include <set>

namespace VynSystem {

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

private:
    void consumeOne(qint32 value);

    mutable std::mutex m_mutex;
    std::map<qint32, qint32> m_freeRanges; // first -> last, inclusive, disjoint
    qint64 m_freeCount;
};

} // namespace VynSystem
