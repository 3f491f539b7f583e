// A file-store plug-in built only for the registry tests. Each device it makes is
// named after the library file that made it, so a test can tell two copies apart.
#include "model/IODevice.h"

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

#include <QFile>

namespace {

const char kDeviceFilter[] = "Test store files (*.tst)";

class TestIoDevice final : public VynSystem::AbstractIODevice {
};

QString thisLibraryPath();

class TestIoFactory final : public VynSystem::IODeviceFactory {
public:
    std::vector<QString> deviceNames() const override
    {
        return {QStringLiteral("TestStoreDevice"), QStringLiteral("TestStoreOther")};
    }

    boost::shared_ptr<VynSystem::AbstractIODevice> createDevice(const QString& name) override
    {
        const std::vector<QString> names = deviceNames();
        if (std::find(names.begin(), names.end(), name) == names.end())
            return boost::shared_ptr<VynSystem::AbstractIODevice>();
        boost::shared_ptr<VynSystem::AbstractIODevice> device(new TestIoDevice);
        device->setDescription(name);
        device->setFilter(QString::fromLatin1(kDeviceFilter));
        device->setObjectName(thisLibraryPath());
        return device;
    }
};

VynSystem::Plugin* entryOfThisLibrary();

QString thisLibraryPath()
{
#if defined(Q_OS_UNIX)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&entryOfThisLibrary), &info) && info.dli_fname)
        return QFile::decodeName(info.dli_fname);
#endif
    return QString();
}

VynSystem::Plugin* entryOfThisLibrary()
{
    static TestIoFactory instance;
    return &instance;
}

} // namespace

extern "C" Q_DECL_EXPORT VynSystem::Plugin* vynsystemplugin()
{
    return entryOfThisLibrary();
}
