// The run-time configuration: one XML document naming the installed modules
// ("module" elements with "id" and "path") that tool boxes, tool bars and
// loaders refer to by "xlink:href" = "#id".
#pragma once

#include "core/VynCoreGlobal.h"

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QString>

#include <memory>

namespace VynSystem {

class VYNCORE_EXPORT RuntimeConfig {
public:
    // Reads a configuration file; one that cannot be read, does not parse or is not
    // of the document type "vynconfig" leaves the document empty.
    explicit RuntimeConfig(const QString& fileName);
    // Parses configuration bytes of any document type; empty when they do not parse.
    explicit RuntimeConfig(const QByteArray& data);
    // Copies share one tree, as Qt's DOM handles do.
    RuntimeConfig(const RuntimeConfig& other);
    RuntimeConfig& operator=(const RuntimeConfig& other);
    ~RuntimeConfig();

    const QDomDocument& content() const;

    // The library path of the module `element` refers to, the nearest declaration
    // outwards from its parent winning; a null string when there is none.
    static QString locateModule(const QDomElement& element);
    // "%LIBRARY%" and "%PLUGIN%" replaced by the program's and the plug-ins folder.
    static QString expandPath(QString path);

private:
    std::unique_ptr<QDomDocument> m_document;
};

} // namespace VynSystem
