// A plug-in library built only for the tests: exports the entry the loader looks for.
#include "core/Plugin.h"

namespace {

class TestPlugin final : public VynSystem::Plugin {
public:
    TestPlugin() { setObjectName(QStringLiteral("TestPlugin")); }
};

} // namespace

extern "C" Q_DECL_EXPORT VynSystem::Plugin* vynsystemplugin()
{
    static TestPlugin instance;
    return &instance;
}
