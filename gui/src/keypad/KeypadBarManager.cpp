// Keypad tool bars: one bar per "keypad" element, one action per key id shared by
// every bar that lists it. Bars are held through guarded pointers: a bar its window
// destroyed first is neither touched nor deleted again.
#include "gui/KeypadBarManager.h"

#include "gui/src/toolbox/BarActions.h"

#include "gui/DocumentScene.h"
#include "gui/KeypadManager.h"
#include "gui/src/tool/ToolFailure.h"
#include "gui/src/toolbox/ButtonIcons.h"

#include "core/RuntimeConfig.h"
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

const QString kVisibilityKey = QStringLiteral("panels/keypad");
// The one bar size whose images are used as they are; others take the "32X32." files.
const QSize kBarImageSize(22, 22);

// C conventions: "0x" hexadecimal, a leading 0 octal, else decimal; 0 when bad.
unsigned int barMode(const QDomElement& element)
{
    bool ok = false;
    const unsigned int mode = element.attribute(QStringLiteral("mode")).toUInt(&ok, 0);
    return ok ? mode : 0;
}

QIcon keyIcon(const AbstractKey& key)
{
    const QString path = key.iconFile();
    if (path.isEmpty())
        return QIcon();
    const QPixmap pixmap(path);
    const bool barSized = pixmap.size() == kBarImageSize;
    QIcon icon;
    const QString image = barSized ? path : imageVariantPath(path, QStringLiteral("32X32."));
    const QPixmap shown = barSized ? pixmap : QPixmap(image);
    if (!shown.isNull())
        icon.addPixmap(shown, QIcon::Normal, QIcon::Off);
    const QString down = barSized ? QStringLiteral("_down.") : QStringLiteral("_down32X32.");
    const QString hover = barSized ? QStringLiteral("_hover.") : QStringLiteral("_hover32X32.");
    addIconVariant(icon, imageVariantPath(path, down), pixmap.size(), QIcon::Normal, QIcon::On);
    addIconVariant(icon, imageVariantPath(path, hover), pixmap.size(), QIcon::Active, QIcon::Off);
    return icon;
}

} // namespace

class KeypadBarManager::PrivateData : public KeypadManager {
public:
    struct BarRecord {
        QPointer<QToolBar> bar;
        unsigned int mode = 0;
        bool visible = true;
    };

    explicit PrivateData(KeypadBarManager* owner)
        : KeypadManager(owner)
        , actionGroup(new QActionGroup(owner))
    {
    }

    QAction* actionForKey(const QByteArray& id) const
    {
        for (QAction* action : actionGroup->actions()) {
            if (BarActions::actionId(action) == id)
                return action;
        }
        return nullptr;
    }

    QList<BarRecord> bars;
    QActionGroup* actionGroup;
};

KeypadBarManager::KeypadBarManager(QMainWindow* window)
    : QObject(window)
    , m_private(new PrivateData(this))
{
    initialize(VynCoreApplication::instance().runtimeConfig(), window);
}

KeypadBarManager::KeypadBarManager(const QByteArray& config, QMainWindow* window)
    : QObject(window)
    , m_private(new PrivateData(this))
{
    initialize(RuntimeConfig(config), window);
}

void KeypadBarManager::initialize(const RuntimeConfig& config, QMainWindow* window)
{
    qRegisterMetaType<AbstractKeyPtr>();
    const QString keypadTag = QStringLiteral("keypad");
    int count = 0;
    for (QDomElement element = config.content().documentElement().firstChildElement(keypadTag); !element.isNull();
         element = element.nextSiblingElement(keypadTag)) {
        ++count;
        auto* bar = new QToolBar(QCoreApplication::translate("VynSystem::KeypadManager", "Keypad"), window);
        const QString id = element.attribute(QStringLiteral("id"));
        bar->setObjectName(id.isEmpty() ? QStringLiteral("toolbar__%1").arg(count) : id);
        bar->toggleViewAction()->setObjectName(QStringLiteral("show_") + bar->objectName());
        PrivateData::BarRecord record;
        record.bar = bar;
        record.mode = barMode(element);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("separator")) {
                bar->addSeparator();
                continue;
            }
            if (child.tagName() != QLatin1String("key"))
                continue;
            const QString keyId = child.attribute(QStringLiteral("id"));
            if (keyId.isEmpty())
                continue;
            AbstractKeyPtr key = m_private->getKey(keyId.toStdString());
            if (!key) {
                if (KeyFactory* factory = loadKeyFactory(child))
                    key = factory->createKey(keyId.toStdString(), std::string());
                if (!key)
                    continue;
                m_private->addKey(key);
            }
            const QByteArray idBytes = keyId.toUtf8();
            if (QAction* shared = m_private->actionForKey(idBytes)) {
                bar->addAction(shared);
                continue;
            }
            const QIcon icon = keyIcon(*key);
            if (icon.isNull())
                continue;
            auto* action = new QAction(icon, key->keyName(), m_private->actionGroup);
            action->setData(idBytes);
            action->setToolTip(key->keyName());
            connect(key.get(), SIGNAL(setEnabled(bool)), action, SLOT(setEnabled(bool)));
            connect(key.get(), SIGNAL(setVisible(bool)), action, SLOT(setVisible(bool)));
            bar->addAction(action);
        }
        if (element.attribute(QStringLiteral("break")) == QLatin1String("true"))
            window->addToolBarBreak(Qt::TopToolBarArea);
        window->addToolBar(Qt::TopToolBarArea, bar);
        m_private->bars.append(record);
    }
    const QVariantMap remembered = QSettings().value(kVisibilityKey).toMap();
    for (PrivateData::BarRecord& record : m_private->bars) {
        connect(record.bar->toggleViewAction(), SIGNAL(triggered(bool)), this,
                SLOT(onKeypadBarVisibilityChanged(bool)));
        record.visible = remembered.value(record.bar->objectName(), true).toBool();
    }
    connect(m_private->actionGroup, SIGNAL(triggered(QAction*)), this, SLOT(onKeypadSelected(QAction*)));
}

KeypadBarManager::~KeypadBarManager()
{
    QVariantMap visibility;
    for (const PrivateData::BarRecord& record : m_private->bars) {
        if (!record.bar)
            continue;
        visibility.insert(record.bar->objectName(), record.visible);
        delete record.bar.data();
    }
    QSettings().setValue(kVisibilityKey, visibility);
    delete m_private;
}

KeypadManager& KeypadBarManager::keypadManager()
{
    return *m_private;
}

QAbstractButton* KeypadBarManager::getButton(const std::string& id) const
{
    return BarActions::buttonFor(toolBars(), QByteArray::fromStdString(id));
}

QListEx<QToolBar*> KeypadBarManager::toolBars() const
{
    QListEx<QToolBar*> bars;
    for (const PrivateData::BarRecord& record : m_private->bars) {
        if (record.bar)
            bars.append(record.bar.data());
    }
    return bars;
}

QListEx<QAction*> KeypadBarManager::toggleViewActions() const
{
    QListEx<QAction*> actions;
    for (QToolBar* bar : toolBars()) {
        QAction* action = bar->toggleViewAction();
        if (action->text() == QLatin1String("Keypad"))
            action->setText(tr("Keypad"));
        actions.append(action);
    }
    return actions;
}

void KeypadBarManager::updateVisibility(const DocumentScene* scene)
{
    // Keypad bars follow the user's choice alone, whatever the document's view mode.
    for (const PrivateData::BarRecord& record : m_private->bars) {
        if (!record.bar)
            continue;
        record.bar->setVisible(scene && record.visible);
        record.bar->toggleViewAction()->setEnabled(scene != nullptr);
    }
}

void KeypadBarManager::enabledKeypadBar(const DocumentScene* scene, bool enabled)
{
    if (scene)
        return;
    for (QToolBar* bar : toolBars()) {
        bar->setEnabled(enabled);
        bar->toggleViewAction()->setEnabled(enabled);
    }
}

void KeypadBarManager::removeAllToolbars()
{
    m_private->bars.clear();
}

void KeypadBarManager::onKeypadBarVisibilityChanged(bool visible)
{
    for (PrivateData::BarRecord& record : m_private->bars) {
        if (record.bar && record.bar->toggleViewAction() == sender()) {
            record.visible = visible;
            return;
        }
    }
}

void KeypadBarManager::onKeypadSelected(QAction* action)
{
    // Reached from a click or a shortcut: a failing key must not end the program.
    try {
        QByteArray id = BarActions::actionId(action);
        const int end = id.indexOf('\0');
        if (end >= 0)
            id.truncate(end);
        const AbstractKeyPtr key = m_private->getKey(id.toStdString());
        if (key && m_private->selectKey(key))
            emit keySelected(key);
    } catch (...) {
        reportCurrentException();
    }
}

} // namespace VynSystem
