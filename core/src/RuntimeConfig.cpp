#include "core/RuntimeConfig.h"

#include "core/VynCoreApplication.h"

#include <QCoreApplication>
#include <QFile>

namespace VynSystem {

namespace {
const QString kDocumentType = QStringLiteral("vynconfig");
const QString kModuleTag = QStringLiteral("module");
const QString kReferenceAttribute = QStringLiteral("xlink:href");

bool parseInto(QDomDocument& document, const QByteArray& data)
{
    QDomDocument parsed;
    if (!parsed.setContent(data, /*namespaceProcessing=*/false))
        return false;
    document = parsed;
    return true;
}
} // namespace

RuntimeConfig::RuntimeConfig(const QString& fileName)
    : m_document(std::make_unique<QDomDocument>())
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument parsed;
    if (parseInto(parsed, file.readAll()) && parsed.doctype().name() == kDocumentType)
        *m_document = parsed;
}

RuntimeConfig::RuntimeConfig(const QByteArray& data)
    : m_document(std::make_unique<QDomDocument>())
{
    parseInto(*m_document, data);
}

RuntimeConfig::RuntimeConfig(const RuntimeConfig& other)
    : m_document(std::make_unique<QDomDocument>(*other.m_document))
{
}

RuntimeConfig& RuntimeConfig::operator=(const RuntimeConfig& other)
{
    *m_document = *other.m_document;
    return *this;
}

RuntimeConfig::~RuntimeConfig() = default;

const QDomDocument& RuntimeConfig::content() const
{
    return *m_document;
}

QString RuntimeConfig::expandPath(QString path)
{
    const QString libraryDir = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    const QString pluginsDir = QDir(libraryDir).absoluteFilePath(QStringLiteral("plugins"));
    path.replace(QStringLiteral("%LIBRARY%"), libraryDir);
    path.replace(QStringLiteral("%PLUGIN%"), pluginsDir);
    return path;
}

QString RuntimeConfig::locateModule(const QDomElement& element)
{
    const QString reference = element.attribute(kReferenceAttribute);
    if (!reference.startsWith(QLatin1Char('#')))
        return QString();
    const QString id = reference.mid(1);
    for (QDomElement scope = element.parentNode().toElement(); !scope.isNull();
         scope = scope.parentNode().toElement()) {
        for (QDomElement module = scope.firstChildElement(kModuleTag); !module.isNull();
             module = module.nextSiblingElement(kModuleTag)) {
            if (module.attribute(QStringLiteral("id")) != id)
                continue;
            const QString path = expandPath(module.attribute(QStringLiteral("path")));
            if (!path.isEmpty())
                return path;
        }
    }
    return QString();
}

} // namespace VynSystem
