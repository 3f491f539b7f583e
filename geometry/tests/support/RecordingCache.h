// Test support: a cache that records every point handed to it with its parameter, and
// can answer a chosen status at a chosen point to test how walks stop.
#pragma once

#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"

#include <utility>
#include <vector>

namespace VynSystem::TestSupport {

class RecordingCache : public GeoCache {
public:
    // isStarted: whether the cache already holds a start point, so that a generic walk
    // hands on no start point of its own.
    explicit RecordingCache(bool isStarted = false) : m_started(isStarted) {}

    using GeoCache::accept;
    long accept(const GeoPoint2D& point, double parameter) override
    {
        vertices.emplace_back(point, parameter);
        return static_cast<int>(vertices.size()) == answerAt ? answer : GeoStatus::Success;
    }
    bool started() const override { return m_started; }

    std::vector<std::pair<GeoPoint2D, double>> vertices;
    // The answer to the point of this count (1 for the first); Success to all others.
    int answerAt = 0;
    long answer = GeoStatus::Success;

private:
    bool m_started;
};

} // namespace VynSystem::TestSupport
