// What the model sets up when the library loads: the null stamp, and the start-up
// work handed to the core's run-once registry (meta types of the size-nest values,
// the break names and colours that the older nest reads from the settings).
#include "model/ModelConstants.h"

#include "model/GradationData.h"
#include "model/GradingNest.h"
#include "model/GrainLineInfo.h"
#include "model/GradingSize.h"
#include "model/Sewing.h"
#include "model/SizeBreak.h"
#include "model/SizeNumber.h"

#include "core/VynInit.h"

#include <QDate>
#include <QMetaType>
#include <QTime>

namespace VynSystem {

namespace {

constexpr int kLoadPriority = 0;

template <typename T>
void registerStreamableType(const char* name)
{
    qRegisterMetaType<T>(name);
    qRegisterMetaTypeStreamOperators<T>(name);
}

// The break table reads the user's settings on first use; the older nest keeps its
// own copies of the outer colours and of the five names.
void loadBreakNamesAndColours()
{
    const std::vector<SizeBreak>& breaks = SizeBreak::all();
    GradationData::s_Pref_Colors = {breaks[0].color(), breaks[1].color(), breaks[3].color(), breaks[4].color()};
    for (size_t i = 0; i < breaks.size(); ++i)
        GradationData::s_Break_Labels[i] = breaks[i].toString();
}

const bool kRegistered = [] {
    VynInit& registry = VynInit::instance();
    registry.registerRunOnce([] { registerStreamableType<GradingNest>("VynSystem::GradingNest"); },
                             VynInit::StageLibraryLoad, kLoadPriority);
    registry.registerRunOnce([] { registerStreamableType<GradingSize>("VynSystem::GradingSize"); },
                             VynInit::StageLibraryLoad, kLoadPriority);
    registry.registerRunOnce([] { registerStreamableType<SizeBreak>("VynSystem::SizeBreak"); },
                             VynInit::StageLibraryLoad, kLoadPriority);
    registry.registerRunOnce([] { registerStreamableType<SizeNumber>("VynSystem::SizeNumber"); },
                             VynInit::StageLibraryLoad, kLoadPriority);
    registry.registerRunOnce([] { registerStreamableType<GrainLineInfo>("VynSystem::GrainLineInfo"); },
                             VynInit::StageLibraryLoad, kLoadPriority);
    registry.registerRunOnce(&loadBreakNamesAndColours, VynInit::StageLibraryLoad, kLoadPriority);
    Sewing::setCreator(&g_Createur_Coutures_Patt); // the pattern side's seams, set at load
    return true;
}();

} // namespace

const QDateTime& nullStampDateTime()
{
    static const QDateTime stamp(QDate(1752, 9, 14), QTime(0, 0));
    return stamp;
}

} // namespace VynSystem
