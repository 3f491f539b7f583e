// The start-up registry: modules hand it callbacks that must run once at a given
// stage of the application's life; the application advances the stages one by one.
#pragma once

#include "core/VynCoreGlobal.h"

#include <boost/function.hpp>

#include <map>
#include <vector>

namespace VynSystem {

class VYNCORE_EXPORT VynInit {
public:
    // Stages travel as plain integers: callers pass literals such as 2.
    using RunStage = int;
    enum : int {
        StageLibraryLoad = 0,
        StageApplicationStart = 1,
        StageMainWindowReady = 2,
        StageApplicationExit = 3,
        StagePastLast = 4
    };

    VynInit();

    static VynInit& instance();

    // Runs the callback now when its stage was already left, else queues it;
    // equal priorities keep their order of registration.
    void registerRunOnce(boost::function<void()> callback, RunStage stage, int priority);
    void nextStage();
    RunStage currentStage() const;
    bool hasDone(RunStage stage) const;

private:
    using StageQueue = std::multimap<int, boost::function<void()>>;

    std::vector<StageQueue> m_queues;
    int m_currentStage;
};

} // namespace VynSystem
