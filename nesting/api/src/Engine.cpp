// The engine base: its record and the way to the application's main window.
#include "nesting/api/Engine.h"

#include "core/VynCoreApplication.h"

namespace VynSystem {

Engine::Engine() = default;
Engine::Engine(const Engine& other) = default;
Engine& Engine::operator=(const Engine& other) = default;
Engine::~Engine() = default;

void Engine::setOptimization(OperationMode)
{
}

const Engine::CPlacerInfo& Engine::avoirInfo() const
{
    return m_placerInfo;
}

QWidget* Engine::mainWindow() const
{
    return VynCoreApplication::instance().mainWindow();
}

} // namespace VynSystem
