// The tool box's pages: one grid of buttons per "toolbox" element, tools of one group
// sharing a cell through an alternate button. Every path that reaches into tools or
// factories reports a failure instead of letting it into the event loop.
#include "gui/ToolBox.h"

#include "gui/AbstractTool.h"
#include "gui/AlternateToolButton.h"
#include "gui/DocumentScene.h"
#include "gui/ToolFactory.h"
#include "gui/VynApplication.h"
#include "gui/src/tool/ToolFailure.h"
#include "gui/src/toolbox/ButtonIcons.h"
#include "gui/src/toolbox/ToolBoxPrivate.h"

#include "core/RuntimeConfig.h"
#include "core/ViewFilter.h"
#include "core/VynCoreApplication.h"

#include <QAction>
#include <QCloseEvent>
#include <QDomElement>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSettings>
#include <QShortcut>
#include <QSignalMapper>

#include <algorithm>
#include <set>

namespace VynSystem {

namespace {

const QString kPositionKey = QStringLiteral("panels/toolbars/pos");
constexpr unsigned int kAllModes = ~0u;
constexpr int kDefaultColumns = 2;
const QSize kToolIconSize(30, 30);

int decimalAttribute(const QDomElement& element, const QString& name, int fallback)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : fallback;
}

// Also across window boundaries: popup rows are windows of their own.
bool isWithin(const QObject* object, const QObject* ancestor)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

} // namespace

unsigned int modeMask(const QDomElement& element)
{
    bool ok = false;
    const unsigned int mode = element.attribute(QStringLiteral("mode")).toUInt(&ok, 0);
    return ok ? mode : kAllModes;
}

// ---------------------------------------------------------------------------------
// ToolBoxButton

ToolBoxButton::ToolBoxButton(QWidget* parent, boost::shared_ptr<AbstractTool> tool)
    : QToolButton(parent)
    , m_tool(tool)
{
    setCheckable(tool->isCheckable());
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIcon(iconWithVariants(tool->icon()));
    setIconSize(kToolIconSize);
    setToolTip(tool->name());
    setObjectName(QStringLiteral("tool_") + QString::fromStdString(tool->id()));
}

ToolBoxButton::~ToolBoxButton()
{
    delete m_shortcut.data();
}

boost::shared_ptr<AbstractTool> ToolBoxButton::tool() const
{
    return m_tool;
}

void ToolBoxButton::setTool(boost::shared_ptr<AbstractTool> tool)
{
    m_tool = tool;
}

void ToolBoxButton::initializeToolBoxButtonShortCut(QWidget* widget)
{
    const QKeySequence sequence(shortcutText, QKeySequence::NativeText);
    if (m_shortcut) {
        m_shortcut->setKey(sequence);
        return;
    }
    QWidget* host = widget->parentWidget() ? widget->parentWidget() : widget;
    m_shortcut = new QShortcut(sequence, host);
    m_shortcut->setContext(Qt::WindowShortcut);
    connect(m_shortcut.data(), SIGNAL(activated()), this, SLOT(startTool()));
}

void ToolBoxButton::startTool()
{
    // Reached from a shortcut: a failing tool must not end the program.
    ToolManager* manager = nullptr;
    try {
        manager = &VynApplication::instance().toolManager();
    } catch (...) {
        reportCurrentException();
        return;
    }
    try {
        manager->selectTool(m_tool);
    } catch (...) {
        containToolFailure(m_tool.get());
    }
}

void ToolBoxButton::mousePressEvent(QMouseEvent* event)
{
    setChecked(true);
    emit clicked(true);
    QToolButton::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------
// ToolBox::PrivateImpl

ToolBox::PrivateImpl::PrivateImpl(ToolBox* toolBox)
    : ToolManager(toolBox)
    , mapper(new QSignalMapper(toolBox))
    , owner(toolBox)
{
    connect(mapper, SIGNAL(mapped(QWidget*)), toolBox, SLOT(buttonClicked(QWidget*)));
}

ToolBox::PrivateImpl::~PrivateImpl() = default;

ToolBoxPage* ToolBox::PrivateImpl::page(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= int(pages.size()))
        return nullptr;
    return pages[std::size_t(pageIndex)].get();
}

const ToolBoxEntry* ToolBox::PrivateImpl::currentEntry(const ToolPtr& tool) const
{
    if (currentPage < 0 || currentPage >= int(pages.size()) || !tool)
        return nullptr;
    const auto& index = pages[std::size_t(currentPage)]->index;
    const auto entry = index.find(tool);
    return entry == index.end() || !entry->second.button ? nullptr : &entry->second;
}

void ToolBox::PrivateImpl::addTool(ToolPtr tool)
{
    addToolButton(tool, QString(), -1, kAllModes);
}

void ToolBox::PrivateImpl::selectTool(ToolPtr tool)
{
    try {
        ToolManager::selectTool(tool);
    } catch (...) {
        containToolFailure(tool.get());
    }
    if (const ToolBoxEntry* entry = currentEntry(tool)) {
        if (auto* alternate = qobject_cast<AlternateToolButton*>(entry->button))
            alternate->setActiveTool(tool);
        entry->button->setChecked(true);
    }
}

void ToolBox::PrivateImpl::removeTool(ToolPtr tool)
{
    if (const ToolBoxEntry* entry = currentEntry(tool)) {
        QAbstractButton* button = entry->button;
        mapper->removeMappings(button);
        disconnect(button, SIGNAL(clicked()), mapper, SLOT(map()));
        // An alternate button takes its popup buttons with it.
        for (int i = buttons.size() - 1; i >= 0; --i) {
            if (isWithin(buttons[i], button))
                buttons.removeAt(i);
        }
        for (const auto& each : pages) {
            for (auto other = each->index.begin(); other != each->index.end();) {
                if (other->second.button == button)
                    other = each->index.erase(other);
                else
                    ++other;
            }
        }
        delete button;
    }
    try {
        ToolManager::removeTool(tool);
    } catch (...) {
        containToolFailure(tool.get());
    }
}

void ToolBox::PrivateImpl::buildPages(const RuntimeConfig& config)
{
    const QString pageTag = QStringLiteral("toolbox");
    try {
        for (QDomElement element = config.content().documentElement().firstChildElement(pageTag); !element.isNull();
             element = element.nextSiblingElement(pageTag))
            buildPage(element);
    } catch (...) {
        // What was built stays; the list keeps every button made so far.
        reportCurrentException();
        return;
    }
    keepFirstButtonPerTool();
}

void ToolBox::PrivateImpl::buildPage(const QDomElement& element)
{
    auto newPage = std::make_unique<ToolBoxPage>();
    newPage->widget = new QWidget(owner);
    newPage->widget->hide();
    newPage->grid = new QGridLayout(newPage->widget);
    newPage->grid->setContentsMargins(0, 0, 0, 0);
    owner->layout()->addWidget(newPage->widget);
    newPage->columns = decimalAttribute(element, QStringLiteral("columns"), kDefaultColumns);
    newPage->buttonStyle = element.attribute(QStringLiteral("button-style"));
    newPage->grid->setSpacing(decimalAttribute(element, QStringLiteral("spacing"), 0));
    const int margin = decimalAttribute(element, QStringLiteral("margin"), 0);
    newPage->grid->setContentsMargins(margin, margin, margin, margin);
    newPage->mode = modeMask(element);
    pages.push_back(std::move(newPage));
    const int pageIndex = int(pages.size()) - 1;

    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("separator")) {
            addSeparator(child.attribute(QStringLiteral("type")) == QLatin1String("hline"), pageIndex);
            continue;
        }
        if (child.tagName() != QLatin1String("tool"))
            continue;
        const std::string id = child.attribute(QStringLiteral("id")).toStdString();
        if (id.empty())
            continue;
        ToolPtr tool = getTool(id);
        if (!tool) {
            if (ToolFactory* factory = loadToolFactory(child))
                tool = factory->createTool(id);
        }
        if (tool)
            addToolButton(tool, child.attribute(QStringLiteral("group")), pageIndex, modeMask(child));
    }
}

void ToolBox::PrivateImpl::keepFirstButtonPerTool()
{
    std::set<std::string> seen;
    QListEx<ToolBoxButton*> kept;
    for (ToolBoxButton* button : buttons) {
        if (seen.insert(button->tool()->id()).second)
            kept.append(button);
    }
    buttons = kept;
}

ToolBoxButton* ToolBox::PrivateImpl::makeButton(const ToolPtr& tool, const ToolBoxPage& target)
{
    auto* button = new ToolBoxButton(owner, tool);
    button->setStyleSheet(target.buttonStyle);
    buttons.append(button);
    button->shortcutText = tool->shortcut().toString(QKeySequence::NativeText);
    return button;
}

void ToolBox::PrivateImpl::connectButton(QAbstractButton* button)
{
    button->setAutoExclusive(true);
    connect(button, SIGNAL(clicked()), mapper, SLOT(map()));
    mapper->setMapping(button, static_cast<QWidget*>(button));
}

void ToolBox::PrivateImpl::placeInNewCell(ToolBoxPage& target, QAbstractButton* button)
{
    int row = target.grid->rowCount() - 1;
    int column = target.nextColumn++;
    if (target.grid->count() > 0 && column >= target.columns) {
        ++row;
        column = 0;
        target.nextColumn = 1;
    }
    target.grid->addWidget(button, row, column);
}

void ToolBox::PrivateImpl::addToolButton(const ToolPtr& tool, const QString& group, int pageIndex, unsigned int mode)
{
    try {
        ToolBoxPage* target = page(pageIndex);
        if (!target)
            target = page(currentPage);
        if (target && !tool->icon().isEmpty() && target->index.count(tool) == 0) {
            ToolBoxEntry* shared = nullptr;
            if (!group.isEmpty()) {
                for (auto& entry : target->index) {
                    if (entry.second.group == group) {
                        shared = &entry.second;
                        break;
                    }
                }
            }
            QAbstractButton* button = nullptr;
            if (!shared) {
                button = makeButton(tool, *target);
                connectButton(button);
                placeInNewCell(*target, button);
            } else if (auto* alternate = qobject_cast<AlternateToolButton*>(shared->button)) {
                alternate->addButton(tool, &buttons);
                button = alternate;
            } else {
                auto* single = static_cast<ToolBoxButton*>(shared->button);
                auto* replacement = new AlternateToolButton(owner, {single->tool(), tool}, &buttons, false);
                if (!single->shortcutText.isEmpty())
                    replacement->shortcutText = single->shortcutText;
                buttons.removeAll(single);
                replacement->setStyleSheet(target->buttonStyle);
                buttons.append(replacement);
                const int cell = target->grid->indexOf(single);
                int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
                if (cell >= 0)
                    target->grid->getItemPosition(cell, &row, &column, &rowSpan, &columnSpan);
                delete single;
                shared->button = replacement;
                shared->group = group;
                connectButton(replacement);
                if (cell >= 0)
                    target->grid->addWidget(replacement, row, column, rowSpan, columnSpan);
                else
                    placeInNewCell(*target, replacement);
                button = replacement;
            }
            target->index[tool] = ToolBoxEntry{button, mode, group};
        }
    } catch (...) {
        reportCurrentException();
    }
    ToolManager::addTool(tool);
}

void ToolBox::PrivateImpl::addSeparator(bool horizontalLine, int pageIndex)
{
    ToolBoxPage* target = page(pageIndex);
    if (!target)
        target = page(currentPage);
    if (!target || !horizontalLine)
        return;
    auto* line = new QFrame(target->widget);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    target->grid->addWidget(line, target->grid->rowCount(), 0, 1, target->columns);
    target->nextColumn = target->columns;
}

void ToolBox::PrivateImpl::clickFirstButton(const ToolBoxPage& target)
{
    for (QObject* child : target.widget->children()) {
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            button->click();
            return;
        }
    }
}

void ToolBox::PrivateImpl::setCurrentPage(int pageIndex, bool clickFirst)
{
    if (pageIndex == currentPage)
        return;
    if (ToolBoxPage* shown = page(currentPage))
        shown->widget->hide();
    ToolBoxPage* target = page(pageIndex);
    if (!target) {
        currentPage = -1;
        return;
    }
    currentPage = pageIndex;
    target->widget->show();
    if (!clickFirst) {
        const ToolPtr selected = activeTool(true);
        if (const ToolBoxEntry* entry = currentEntry(selected)) {
            if (auto* alternate = qobject_cast<AlternateToolButton*>(entry->button))
                alternate->setActiveTool(selected);
            entry->button->setChecked(true);
            return;
        }
    }
    if (!target->index.empty())
        clickFirstButton(*target);
}

void ToolBox::PrivateImpl::setViewMode(const DocumentScene& scene)
{
    bool graded = false;
    scene.getGradingStatus(&graded, nullptr, nullptr, nullptr);
    const ViewFilter* filter = scene.filter();
    // A scene without a filter shows the plain view, mode 0.
    const unsigned int mask = filter ? unsigned(filter->getViewMode(graded)) : 0u;
    int fitting = -1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if ((pages[i]->mode & mask) == mask) {
            fitting = int(i);
            break;
        }
    }
    setCurrentPage(fitting, false);
    ToolBoxPage* target = page(currentPage);
    if (!target)
        return;
    bool checkedDisabled = false;
    for (const auto& entry : target->index) {
        const bool enabled = (entry.second.mode & mask) == mask;
        if (!enabled && entry.second.button->isChecked())
            checkedDisabled = true;
        entry.second.button->setEnabled(enabled);
    }
    if (checkedDisabled && !target->index.empty())
        clickFirstButton(*target);
}

void ToolBox::PrivateImpl::refreshToolTips()
{
    for (const auto& each : pages) {
        for (const auto& entry : each->index) {
            if (auto* button = qobject_cast<ToolBoxButton*>(entry.second.button))
                button->setToolTip(button->tool()->name());
        }
    }
}

// ---------------------------------------------------------------------------------
// ToolBox

ToolBox::ToolBox(const QByteArray& config, QWidget* parent)
    : QWidget(parent)
{
    initialize();
    m_private->buildPages(RuntimeConfig(config));
    m_private->setCurrentPage(0, true);
}

ToolBox::ToolBox(QWidget* parent)
    : QWidget(parent)
{
    initialize();
    m_private->buildPages(VynCoreApplication::instance().runtimeConfig());
    m_private->setCurrentPage(0, true);
}

void ToolBox::initialize()
{
    setWindowTitle(tr("Tool Box"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_private = new PrivateImpl(this);
}

ToolBox::~ToolBox()
{
    QSettings().setValue(kPositionKey, pos());
}

ToolManager& ToolBox::toolManager()
{
    return *m_private;
}

void ToolBox::setToggleViewAction(QAction* action)
{
    if (m_toggleViewAction)
        disconnect(m_toggleViewAction, nullptr, this, nullptr);
    m_toggleViewAction = action;
    if (action)
        connect(action, SIGNAL(triggered(bool)), this, SLOT(setVisible(bool)));
}

QAction* ToolBox::toggleViewAction() const
{
    return m_toggleViewAction;
}

QAbstractButton* ToolBox::getButton(const std::string& id) const
{
    try {
        const ToolBoxEntry* entry = m_private->currentEntry(m_private->getTool(id));
        return entry ? entry->button : nullptr;
    } catch (...) {
        reportCurrentException();
        return nullptr;
    }
}

ToolBoxButton* ToolBox::getToolBoxButton(const QString& id) const
{
    const std::string wanted = id.toStdString();
    for (ToolBoxButton* button : m_private->buttons) {
        if (button->tool()->id() == wanted)
            return button;
    }
    return nullptr;
}

void ToolBox::setViewMode(const DocumentScene& scene)
{
    try {
        m_private->setViewMode(scene);
    } catch (...) {
        reportCurrentException();
    }
}

void ToolBox::buttonClicked(QWidget* button)
{
    auto* toolButton = qobject_cast<ToolBoxButton*>(button);
    if (!toolButton)
        return;
    // The clicked button has checked itself: the base manager's selection suffices.
    const boost::shared_ptr<AbstractTool> tool = toolButton->tool();
    try {
        m_private->ToolManager::selectTool(tool);
    } catch (...) {
        containToolFailure(tool.get());
    }
}

void ToolBox::closeEvent(QCloseEvent* event)
{
    if (m_toggleViewAction)
        m_toggleViewAction->setChecked(false);
    QWidget::closeEvent(event);
}

void ToolBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    setWindowTitle(tr("Tool Box"));
    if (event->type() == QEvent::LanguageChange && m_private)
        m_private->refreshToolTips();
}

} // namespace VynSystem
