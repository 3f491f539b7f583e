// The keypad manager's base: it follows no selection until the keypads exist.
#include "gui/KeypadManager.h"

namespace VynSystem {

KeypadManager::KeypadManager(QObject* parent)
    : QObject(parent)
{
}

KeypadManager::~KeypadManager() = default;

void KeypadManager::handleSelectionChanged(DocumentStateChange) {}

} // namespace VynSystem
