// The start-up registry: four priority-ordered queues, one per stage, drained as
// the application enters each stage.
#include "core/VynInit.h"

#include "core/VynErrors.h"

#include <limits>
#include <utility>

namespace VynSystem {

namespace {
const int kStageCount = VynInit::StagePastLast;
}

VynInit::VynInit() : m_queues(kStageCount), m_currentStage(-1) {}

VynInit& VynInit::instance()
{
    static VynInit registry;
    return registry;
}

void VynInit::registerRunOnce(boost::function<void()> callback, RunStage stage, int priority)
{
    // Only the four stages have queues; anything else is a caller's mistake.
    VYN_REQUIRE(stage >= 0 && stage < kStageCount);
    if (stage < m_currentStage) {
        callback();
        return;
    }
    // A multimap inserts after equal keys, which keeps registration order.
    m_queues[static_cast<size_t>(stage)].emplace(priority, std::move(callback));
}

void VynInit::nextStage()
{
    // Saturates instead of overflowing; nothing runs past the last stage anyway.
    if (m_currentStage < std::numeric_limits<int>::max())
        ++m_currentStage;
    if (m_currentStage >= kStageCount)
        return;
    StageQueue& queue = m_queues[static_cast<size_t>(m_currentStage)];
    // Re-examined before every call: a callback may queue more for this stage.
    while (!queue.empty()) {
        auto first = queue.begin();
        boost::function<void()> callback = std::move(first->second);
        queue.erase(first);
        callback();
    }
}

VynInit::RunStage VynInit::currentStage() const
{
    return m_currentStage < kStageCount ? m_currentStage : StagePastLast;
}

bool VynInit::hasDone(RunStage stage) const
{
    return stage < m_currentStage;
}

} // namespace VynSystem
