// The file-store plug-in registry. A scan opens every candidate library in the
// "io" folder, in name order so that the last library offering a name wins the
// same way on every platform, and notes which library offers which device.
// Scanned libraries stay loaded: what they registered while loading must not dangle.
#include "model/IODevice.h"

#include "core/DefaultLogger.h"
#include "core/VynCoreApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace VynSystem {

namespace {

const char kIODevicesFolder[] = "io";
constexpr LogLevel kMissingDeviceLogLevel = 2;

bool isCandidate(const QFileInfo& file, const QString& plugin)
{
    if (!plugin.isEmpty()) {
        const QString baseName = file.baseName();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // Linux builds name their libraries "lib<name>.so".
        const bool matches = baseName == plugin || baseName == QStringLiteral("lib") + plugin;
#else
        const bool matches = baseName == plugin;
#endif
        if (!matches)
            return false;
    }
    return QLibrary::isLibrary(file.fileName());
}

// The library's factory, the library staying loaded for good; null when it is none.
IODeviceFactory* loadFactoryForGood(const QString& path)
{
    Plugin::Loader loader(path);
    loader.release();
    return qobject_cast<IODeviceFactory*>(loader.load());
}

} // namespace

AbstractIODevice::AbstractIODevice() = default;
AbstractIODevice::~AbstractIODevice() = default;

QString AbstractIODevice::description() const
{
    return m_description;
}

void AbstractIODevice::setDescription(const QString& description)
{
    m_description = description;
}

QString AbstractIODevice::filter() const
{
    return m_filter;
}

void AbstractIODevice::setFilter(const QString& filter)
{
    m_filter = filter;
}

IODeviceFactory::IODeviceFactory() = default;
IODeviceFactory::~IODeviceFactory() = default;

IODeviceLoader::IODeviceLoader() = default;

IODeviceLoader& IODeviceLoader::instance()
{
    static IODeviceLoader loader;
    return loader;
}

QStringList IODeviceLoader::availableIODevices(const QString& plugin)
{
    loadIODevices(plugin);
    QStringList names;
    for (const auto& device : devices)
        names.append(device.first);
    return names;
}

boost::shared_ptr<AbstractIODevice> IODeviceLoader::createIODevice(const QString& device, const QString& plugin)
{
    loadIODevices(plugin);
    const auto found = devices.find(device);
    if (found == devices.end()) {
        DefaultLogger(kMissingDeviceLogLevel) << "No io device for" << device << endLine;
        return boost::shared_ptr<AbstractIODevice>();
    }
    Entry& entry = found->second;
    if (!entry.factory)
        entry.factory = loadFactoryForGood(entry.path);
    if (!entry.factory)
        return boost::shared_ptr<AbstractIODevice>();
    return entry.factory->createDevice(device);
}

void IODeviceLoader::loadIODevices(const QString& plugin)
{
    if (allLoaded && plugin.isEmpty())
        return;
    QDir folder = VynCoreApplication::instance().pluginsDir();
    if (folder.cd(QLatin1String(kIODevicesFolder))) {
        const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            if (!isCandidate(file, plugin))
                continue;
            IODeviceFactory* factory = loadFactoryForGood(file.absoluteFilePath());
            if (!factory)
                continue;
            for (const QString& name : factory->deviceNames())
                devices[name] = Entry{file.absoluteFilePath(), nullptr};
        }
    }
    allLoaded = plugin.isEmpty();
}

} // namespace VynSystem
