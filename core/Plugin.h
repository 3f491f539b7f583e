// Plug-in base: every plug-in library hands out one factory derived from Plugin,
// found through its exported C entry `vynsystemplugin`; Plugin::Loader opens the library.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QLibrary>
#include <QObject>
#include <QString>

namespace VynSystem {

class VYNCORE_EXPORT Plugin : public QObject {
    Q_OBJECT
public:
    Plugin();
    ~Plugin() override;

    // Opens one plug-in library. The factory belongs to the library: never deleted here.
    class VYNCORE_EXPORT Loader {
    public:
        explicit Loader(const QString& fileName);
        ~Loader();
        Loader(const Loader&) = delete;
        Loader& operator=(const Loader&) = delete;

        // The library's factory, or null when the library cannot be loaded or lacks the entry.
        Plugin* load();
        // Keeps the library loaded after this loader is gone.
        void release();

    private:
        QLibrary m_library;
        bool m_unload = true;
    };
};

// Signature of the entry every plug-in library exports with C linkage.
using PluginEntry = Plugin* (*)();

} // namespace VynSystem
