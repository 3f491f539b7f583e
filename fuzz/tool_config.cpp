// The run-time configuration as the tool box, the tool bars and the keypads read it,
// and the merge of plug-in tool layouts into a window's configuration. The first byte
// picks the reader. Module declarations of the input are replaced by the sample
// plug-ins', so references reach the real loader but no input chooses what is loaded.
#include "FuzzSupport.h"

#include "gui/Keypad.h"
#include "gui/KeypadBarManager.h"
#include "gui/MainWindow.h"
#include "gui/ToolBarManager.h"
#include "gui/ToolBox.h"

#include "core/RuntimeConfig.h"

#include <QApplication>
#include <QDomDocument>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>

using namespace VynSystem;

namespace {

enum Reader { ConfigReader, CustomToolsReader, ToolBoxReader, ToolBarReader, KeypadReader, KeypadBarReader, ReaderCount };

const char kCustomFragment[] = "<vynconfig><toolbox><tool id=\"arc\" xlink:href=\"#tools\"/></toolbox>"
                               "<toolbar id=\"extra\"><tool id=\"circle\" xlink:href=\"#tools\"/></toolbar></vynconfig>";

void prepare()
{
    // Panels store their places and bars: never in the user's own settings.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

void addModule(QDomDocument& document, const QString& id, const QString& path)
{
    QDomElement module = document.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("id"), id);
    module.setAttribute(QStringLiteral("path"), path);
    document.documentElement().insertBefore(module, QDomNode());
}

// The input with its own module declarations replaced by the sample plug-ins'.
QByteArray withSampleModules(const QByteArray& bytes)
{
    QDomDocument document;
    if (!document.setContent(bytes, false) || document.documentElement().isNull())
        return bytes;
    const QDomNodeList declared = document.elementsByTagName(QStringLiteral("module"));
    QList<QDomElement> modules;
    for (int i = 0; i < declared.count(); ++i)
        modules.append(declared.at(i).toElement());
    for (QDomElement& module : modules)
        module.parentNode().removeChild(module);
#ifdef VYN_SAMPLE_TOOL_PLUGIN
    addModule(document, QStringLiteral("tools"), QStringLiteral(VYN_SAMPLE_TOOL_PLUGIN));
    addModule(document, QStringLiteral("keys"), QStringLiteral(VYN_SAMPLE_KEY_PLUGIN));
#endif
    return document.toByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    VynFuzz::ensureApplication<QApplication>(prepare);
    static const bool registered = [] {
        MainWindow::registerCustomToolWidgets(QByteArray(kCustomFragment));
        return true;
    }();
    Q_UNUSED(registered);
    const VynFuzz::Input input(data, size);
    VynFuzz::refusalsAllowed([&] {
        switch (input.choice % ReaderCount) {
        case ConfigReader: {
            const RuntimeConfig config(input.bytes);
            for (QDomElement element = config.content().documentElement().firstChildElement(); !element.isNull();
                 element = element.nextSiblingElement())
                RuntimeConfig::locateModule(element.firstChildElement());
            break;
        }
        case CustomToolsReader: {
            QString xml = QString::fromUtf8(input.bytes);
            MainWindow::appendCustomTools(xml);
            break;
        }
        case ToolBoxReader:
            ToolBox(withSampleModules(input.bytes), nullptr);
            break;
        case ToolBarReader: {
            QMainWindow window;
            ToolBarManager bars(withSampleModules(input.bytes), &window);
            break;
        }
        case KeypadReader:
            Keypad(withSampleModules(input.bytes), nullptr);
            break;
        case KeypadBarReader: {
            QMainWindow window;
            KeypadBarManager bars(withSampleModules(input.bytes), &window);
            break;
        }
        }
    });
    return 0;
}
