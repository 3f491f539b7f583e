// Tool bars from the run-time configuration. The private tool manager checks the
// action of the tool it selects; the action group's triggers select through the base
// manager. Bars are held through guarded pointers: one its window destroyed first is
// neither touched nor deleted again.
#include "gui/ToolBarManager.h"

#include "gui/src/toolbox/BarActions.h"

#include "gui/AbstractTool.h"
#include "gui/DocumentScene.h"
#include "gui/ToolFactory.h"
#include "gui/ToolManager.h"
#include "gui/src/tool/ToolFailure.h"
#include "gui/src/toolbox/ButtonIcons.h"

#include "core/DefaultLogger.h"
#include "core/RuntimeConfig.h"
#include "core/ViewFilter.h"
#include "core/VynCoreApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDomElement>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QToolBar>

namespace VynSystem {

namespace {

const QString kVisibilityKey = QStringLiteral("panels/toolbars");
const QSize kBarIconSize(28, 28);
constexpr unsigned int kAllModes = ~0u;
constexpr LogLevel kNoticeLevel = 3;

unsigned int barMode(const QDomElement& element)
{
    bool ok = false;
    const unsigned int mode = element.attribute(QStringLiteral("mode")).toUInt(&ok, 0);
    return ok ? mode : kAllModes;
}

// Configured titles and the texts shown for them.
struct TitleText {
    const char* configured;
    const char* shown;
};
const TitleText kTitleTexts[] = {
    {"Drawing", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Drawing")},
    {"Point", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Point")},
    {"Segment", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Segment")},
    {"Characteristics", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Characteristics")},
    {"Grading", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Grading")},
    {"Base", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Base")},
    {"Frame", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Frame")},
    {"Selection", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Selection")},
    {"Cut View", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Cut View")},
    {"Trimora View", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Trimora View")},
    {"Tool View", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Tool View")},
    {"Link Piece", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Link Piece")},
    {"Pattern Refreshment", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Pattern Refreshment")},
    {"Changeset", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Changeset")},
    {"AutoShrink", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Shrinkage")},
    {"Projector Modify", QT_TRANSLATE_NOOP("VynSystem::ToolBarManager", "Projector Mode")},
};

QString toolBarTitle(const QString& text)
{
    for (const TitleText& entry : kTitleTexts) {
        if (text == QLatin1String(entry.configured)) {
            const QString translated = QCoreApplication::translate("VynSystem::ToolBarManager", entry.shown);
            return translated.isEmpty() ? text : translated;
        }
    }
    return text;
}

QIcon toolIcon(const AbstractTool& tool)
{
    return iconWithVariants(tool.icon());
}

} // namespace

class ToolBarManager::PrivateData : public ToolManager {
public:
    struct ToolBarEntry {
        QPointer<QToolBar> bar;
        unsigned int mode = kAllModes;
        bool visible = true;
    };

    explicit PrivateData(ToolBarManager* owner)
        : ToolManager(nullptr)
        , actionGroup(new QActionGroup(owner))
    {
        actionGroup->setExclusive(true);
    }

    void addTool(ToolPtr tool) override
    {
        if (!tool->icon().isEmpty())
            DefaultLogger(kNoticeLevel) << "Add new tool to tool bar is not supported yet" << endLine;
        ToolManager::addTool(tool);
    }

    void selectTool(ToolPtr tool) override
    {
        QAction* action = actionForTool(QByteArray::fromStdString(tool->id()));
        if (!action) {
            ToolManager::selectTool(tool);
            return;
        }
        action->setChecked(true);
        if (const ToolPtr found = getTool(BarActions::actionId(action).toStdString()))
            ToolManager::selectTool(found);
    }

    void removeTool(ToolPtr tool) override
    {
        DefaultLogger(kNoticeLevel) << "Remove tool is not supported yet" << endLine;
        ToolManager::removeTool(tool);
    }

    QAction* actionForTool(const QByteArray& id) const
    {
        for (QAction* action : actionGroup->actions()) {
            if (BarActions::actionId(action) == id)
                return action;
        }
        return nullptr;
    }

    QList<ToolBarEntry> entries;
    QActionGroup* actionGroup;
};

ToolBarManager::ToolBarManager(const QByteArray& config, QMainWindow* window)
    : QObject(window)
    , m_private(new PrivateData(this))
{
    initialize(RuntimeConfig(config), window);
}

ToolBarManager::ToolBarManager(QMainWindow* window)
    : QObject(window)
    , m_private(new PrivateData(this))
{
    initialize(VynCoreApplication::instance().runtimeConfig(), window);
}

void ToolBarManager::initialize(const RuntimeConfig& config, QMainWindow* window)
{
    buildToolBars(config, window);
    const QVariantMap remembered = QSettings().value(kVisibilityKey).toMap();
    for (PrivateData::ToolBarEntry& entry : m_private->entries) {
        connect(entry.bar->toggleViewAction(), SIGNAL(triggered(bool)), this, SLOT(onToolBarVisibilityChanged(bool)));
        entry.visible = remembered.value(entry.bar->objectName(), true).toBool();
    }
    connect(m_private->actionGroup, SIGNAL(triggered(QAction*)), this, SLOT(onToolSelected(QAction*)));
    if (const ToolManager::ToolPtr select = m_private->getTool("select")) {
        try {
            m_private->selectTool(select);
        } catch (...) {
            containToolFailure(select.get());
        }
    }
}

void ToolBarManager::buildToolBars(const RuntimeConfig& config, QMainWindow* window)
{
    const QString barTag = QStringLiteral("toolbar");
    int count = 0;
    for (QDomElement element = config.content().documentElement().firstChildElement(barTag); !element.isNull();
         element = element.nextSiblingElement(barTag)) {
        ++count;
        auto* bar = new QToolBar(element.attribute(QStringLiteral("title")), window);
        const QString id = element.attribute(QStringLiteral("id"));
        bar->setObjectName(id.isEmpty() ? QStringLiteral("toolbar__%1").arg(count) : id);
        bar->setIconSize(kBarIconSize);
        bar->toggleViewAction()->setObjectName(QStringLiteral("show_") + bar->objectName());
        PrivateData::ToolBarEntry entry;
        entry.bar = bar;
        entry.mode = barMode(element);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("separator")) {
                bar->addSeparator();
                continue;
            }
            if (child.tagName() != QLatin1String("tool"))
                continue;
            const std::string toolId = child.attribute(QStringLiteral("id")).toStdString();
            if (toolId.empty())
                continue;
            ToolManager::ToolPtr tool = m_private->getTool(toolId);
            if (!tool) {
                if (ToolFactory* factory = loadToolFactory(child)) {
                    tool = factory->createTool(toolId);
                    if (tool)
                        m_private->ToolManager::addTool(tool);
                }
            }
            if (!tool)
                continue;
            const QByteArray idBytes = QByteArray::fromStdString(toolId);
            if (QAction* shared = m_private->actionForTool(idBytes)) {
                bar->addAction(shared);
                continue;
            }
            const QIcon icon = toolIcon(*tool);
            if (icon.isNull())
                continue;
            auto* action = new QAction(icon, tool->name(), m_private->actionGroup);
            action->setToolTip(tool->name());
            action->setData(idBytes);
            action->setObjectName(QString::fromStdString(toolId));
            action->setCheckable(true);
            action->setShortcut(tool->shortcut());
            bar->addAction(action);
        }
        if (element.attribute(QStringLiteral("break")) == QLatin1String("true"))
            window->addToolBarBreak(Qt::TopToolBarArea);
        window->addToolBar(Qt::TopToolBarArea, bar);
        m_private->entries.append(entry);
    }
}

ToolBarManager::~ToolBarManager()
{
    QVariantMap visibility;
    for (const PrivateData::ToolBarEntry& entry : m_private->entries) {
        if (!entry.bar)
            continue;
        visibility.insert(entry.bar->objectName(), entry.visible);
        delete entry.bar.data();
    }
    QSettings().setValue(kVisibilityKey, visibility);
    delete m_private;
}

QListEx<QToolBar*> ToolBarManager::toolBars() const
{
    QListEx<QToolBar*> bars;
    for (const PrivateData::ToolBarEntry& entry : m_private->entries) {
        if (entry.bar)
            bars.append(entry.bar.data());
    }
    return bars;
}

QListEx<QAction*> ToolBarManager::toggleViewActions() const
{
    QListEx<QAction*> actions;
    for (QToolBar* bar : toolBars()) {
        QAction* action = bar->toggleViewAction();
        action->setText(toolBarTitle(action->text()));
        actions.append(action);
    }
    return actions;
}

QAbstractButton* ToolBarManager::getButton(const std::string& id) const
{
    return BarActions::buttonFor(toolBars(), QByteArray::fromStdString(id));
}

ToolManager& ToolBarManager::toolManager()
{
    return *m_private;
}

void ToolBarManager::updateVisibility(const DocumentScene* scene)
{
    if (!scene) {
        for (QToolBar* bar : toolBars()) {
            bar->hide();
            bar->toggleViewAction()->setEnabled(false);
        }
        return;
    }
    bool graded = false;
    scene->getGradingStatus(&graded, nullptr, nullptr, nullptr);
    const ViewFilter* filter = scene->filter();
    // A scene without a filter shows the plain view, mode 0.
    const unsigned int mask = filter ? unsigned(filter->getViewMode(graded)) : 0u;
    for (const PrivateData::ToolBarEntry& entry : m_private->entries) {
        if (!entry.bar)
            continue;
        const bool fits = (entry.mode & mask) == mask;
        entry.bar->setVisible(fits && entry.visible);
        entry.bar->toggleViewAction()->setEnabled(fits);
    }
    QAction* first = nullptr;
    for (QToolBar* bar : toolBars()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            if (!first)
                first = action;
            if (action->isChecked())
                return;
        }
    }
    if (first)
        first->trigger();
}

void ToolBarManager::enabledToolBar(const DocumentScene* scene, bool enabled)
{
    if (scene)
        return;
    for (QToolBar* bar : toolBars()) {
        bar->setEnabled(enabled);
        bar->toggleViewAction()->setEnabled(enabled);
    }
}

void ToolBarManager::removeAllToolbars()
{
    m_private->entries.clear();
}

void ToolBarManager::onToolBarVisibilityChanged(bool visible)
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    for (PrivateData::ToolBarEntry& entry : m_private->entries) {
        if (entry.bar && entry.bar->toggleViewAction() == action) {
            entry.visible = visible;
            return;
        }
    }
}

void ToolBarManager::onToolSelected(QAction* action)
{
    const ToolManager::ToolPtr tool = m_private->getTool(BarActions::actionId(action).toStdString());
    if (!tool)
        return;
    // Reached from a click or a shortcut: a failing tool must not end the program.
    try {
        m_private->ToolManager::selectTool(tool);
    } catch (...) {
        containToolFailure(tool.get());
    }
}

} // namespace VynSystem
