// The key base: enabling and showing go to the key's buttons and actions through its
// signals. Key factories are found like tool factories, per key element.
#include "gui/AbstractKey.h"

#include "gui/src/toolbox/PluginFactory.h"

namespace VynSystem {

AbstractKey::AbstractKey() = default;
AbstractKey::~AbstractKey() = default;

void AbstractKey::setKeyEnable(bool enable)
{
    emit setEnabled(enable);
}

void AbstractKey::setKeyVisible(bool visible)
{
    emit setVisible(visible);
}

KeyFactory::KeyFactory() = default;
KeyFactory::~KeyFactory() = default;

KeyFactory* loadKeyFactory(const QDomElement& element)
{
    return loadPluginFactory<KeyFactory>(element);
}

} // namespace VynSystem
