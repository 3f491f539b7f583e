// File-store plug-ins: the factory interface a store library offers, the base of the
// devices it creates, and the process-wide registry that finds the libraries in the
// "io" folder under the plug-ins folder and creates devices by name.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "core/Plugin.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace VynSystem {

// Subclasses in the document libraries declare the reading and writing operations.
class VYNCONJOIN_EXPORT AbstractIODevice : public QObject {
public:
    AbstractIODevice();
    ~AbstractIODevice() override;

    // The name under which the device was created.
    QString description() const;
    void setDescription(const QString& description);
    // The file-dialog filter of the device.
    QString filter() const;
    void setFilter(const QString& filter);

private:
    QString m_description;
    QString m_filter;
};

// What a store library's entry returns: one function-static object, never deleted by the registry.
class VYNCONJOIN_EXPORT IODeviceFactory : public Plugin {
    Q_OBJECT
public:
    IODeviceFactory();
    ~IODeviceFactory() override;

    virtual std::vector<QString> deviceNames() const = 0;
    // An empty pointer when the plug-in has no device of that name.
    virtual boost::shared_ptr<AbstractIODevice> createDevice(const QString& name) = 0;
};

class VYNCONJOIN_EXPORT IODeviceLoader {
public:
    IODeviceLoader();

    static IODeviceLoader& instance();

    // Every device name known after the scan, sorted, whatever the plug-in given.
    QStringList availableIODevices(const QString& plugin);
    // `plugin` is the store library's base name ("DraftStore", "LayStore"); an empty
    // name scans every library. An unknown device is logged and gives an empty pointer.
    boost::shared_ptr<AbstractIODevice> createIODevice(const QString& device, const QString& plugin);

private:
    struct Entry {
        QString path;
        // Null until the library has been asked for a device since its last scan.
        IODeviceFactory* factory = nullptr;
    };

    void loadIODevices(const QString& plugin);

    std::map<QString, Entry> devices;
    bool allLoaded = false;
};

} // namespace VynSystem
