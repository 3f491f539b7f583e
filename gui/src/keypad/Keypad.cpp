// The keypad panel: its private part reads the "keypad" description, makes one button
// per key or group of keys in a grid, and is the panel's keypad manager. A click runs
// the button's key through the manager.
#include "gui/Keypad.h"

#include "gui/KeypadManager.h"
#include "gui/src/toolbox/ButtonIcons.h"
#include "gui/src/tool/ToolFailure.h"

#include "core/RuntimeConfig.h"
#include "core/VynCoreApplication.h"

#include <QAction>
#include <QCloseEvent>
#include <QDomElement>
#include <QGridLayout>
#include <QSettings>
#include <QSignalMapper>

#include <map>

namespace VynSystem {

namespace {

const QString kPositionKey = QStringLiteral("panels/keypad/pos");

// A grid number of the description: an unsigned 16-bit value, 0 when missing or bad.
int gridNumber(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const ushort value = element.attribute(name).toUShort(&ok);
    return ok ? int(value) : 0;
}

int gridSpan(const QDomElement& element, const QString& name)
{
    const int span = gridNumber(element, name);
    return span == 0 ? 1 : span;
}

int layoutNumber(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

class Keypad::PrivateImpl : public KeypadManager {
public:
    explicit PrivateImpl(Keypad* panel)
        : KeypadManager(panel)
        , m_panel(panel)
        , m_grid(new QGridLayout(panel))
        , m_mapper(new QSignalMapper(this))
    {
        m_grid->setSpacing(0);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSizeConstraint(QLayout::SetFixedSize);
        connect(m_mapper, SIGNAL(mapped(QWidget*)), panel, SLOT(keyPressed(QWidget*)));
    }

    void addKey(AbstractKeyPtr key) override
    {
        if (key && !key->iconFile().isEmpty() && m_buttons.count(key) == 0) {
            QAbstractButton* button = buttonOfGroup(key->group());
            if (!button)
                button = makeButton(key);
            m_buttons[key] = button;
        }
        KeypadManager::addKey(key);
    }

    void removeKey(AbstractKeyPtr key) override
    {
        const auto entry = m_buttons.find(key);
        if (entry != m_buttons.end()) {
            QAbstractButton* button = entry->second;
            m_mapper->removeMappings(button);
            disconnect(button, SIGNAL(clicked()), m_mapper, SLOT(map()));
            for (auto other = m_buttons.begin(); other != m_buttons.end();) {
                if (other->second == button)
                    other = m_buttons.erase(other);
                else
                    ++other;
            }
            delete button;
        }
        KeypadManager::removeKey(key);
    }

    virtual void readDescription(const RuntimeConfig& config)
    {
        const QDomElement keypad = config.content().documentElement().firstChildElement(QStringLiteral("keypad"));
        if (keypad.isNull())
            return;
        m_buttonStyle = keypad.attribute(QStringLiteral("button-style"));
        m_grid->setSpacing(layoutNumber(keypad, QStringLiteral("spacing")));
        const int margin = layoutNumber(keypad, QStringLiteral("margin"));
        m_grid->setContentsMargins(margin, margin, margin, margin);
        for (QDomElement element = keypad.firstChildElement(QStringLiteral("key")); !element.isNull();
             element = element.nextSiblingElement(QStringLiteral("key"))) {
            const std::string id = element.attribute(QStringLiteral("id")).toStdString();
            const std::string group = element.attribute(QStringLiteral("group")).toStdString();
            if (id.empty())
                continue;
            KeyFactory* factory = loadKeyFactory(element);
            const AbstractKeyPtr key = factory ? factory->createKey(id, group) : AbstractKeyPtr();
            if (!key)
                continue;
            key->setRow(gridNumber(element, QStringLiteral("row")));
            key->setColumn(gridNumber(element, QStringLiteral("column")));
            key->setRowSpan(gridSpan(element, QStringLiteral("rowSpan")));
            key->setColumnSpan(gridSpan(element, QStringLiteral("columnSpan")));
            addKey(key);
        }
    }

    QAbstractButton* button(const AbstractKeyPtr& key) const
    {
        const auto entry = m_buttons.find(key);
        return entry == m_buttons.end() ? nullptr : entry->second;
    }

private:
    QAbstractButton* buttonOfGroup(const std::string& group) const
    {
        if (group.empty())
            return nullptr;
        for (const auto& entry : m_buttons) {
            if (entry.first->group() == group)
                return entry.second;
        }
        return nullptr;
    }

    QAbstractButton* makeButton(const AbstractKeyPtr& key)
    {
        auto* button = new KeypadButton(m_panel, key);
        button->setStyleSheet(m_buttonStyle);
        button->setAutoExclusive(true);
        connect(button, SIGNAL(clicked()), m_mapper, SLOT(map()));
        m_mapper->setMapping(button, static_cast<QWidget*>(button));
        m_grid->addWidget(button, key->row(), key->column(), key->rowSpan(), key->columnSpan());
        return button;
    }

    Keypad* m_panel;
    QGridLayout* m_grid;
    QSignalMapper* m_mapper;
    QString m_buttonStyle;
    std::map<AbstractKeyPtr, QAbstractButton*> m_buttons;
};

KeypadButton::KeypadButton(QWidget* parent, AbstractKeyPtr key)
    : QToolButton(parent)
    , m_key(key)
{
    connect(key.get(), SIGNAL(click()), this, SLOT(click()));
    connect(key.get(), SIGNAL(setEnabled(bool)), this, SLOT(setEnabled(bool)));
    connect(key.get(), SIGNAL(setVisible(bool)), this, SLOT(setVisible(bool)));
    setCheckable(false);
    setEnabled(false);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // A key spanning several cells is drawn across all of them, as on a keypad.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const QPixmap pixmap(key->iconFile());
    setIconSize(pixmap.size());
    QIcon icon(pixmap);
    addIconVariant(icon, imageVariantPath(key->iconFile(), QStringLiteral("_down.")), pixmap.size(), QIcon::Normal,
                   QIcon::On);
    addIconVariant(icon, imageVariantPath(key->iconFile(), QStringLiteral("_hover.")), pixmap.size(), QIcon::Active,
                   QIcon::Off);
    setIcon(icon);
    setToolTip(key->keyName());
}

KeypadButton::~KeypadButton() = default;

AbstractKeyPtr KeypadButton::key() const
{
    return m_key;
}

void KeypadButton::setKey(AbstractKeyPtr key)
{
    m_key = key;
}

Keypad::Keypad(QWidget* parent)
    : QWidget(parent)
{
    initialize();
    m_private->readDescription(VynCoreApplication::instance().runtimeConfig());
}

Keypad::Keypad(const QByteArray& config, QWidget* parent)
    : QWidget(parent)
{
    initialize();
    m_private->readDescription(RuntimeConfig(config));
}

void Keypad::initialize()
{
    setWindowTitle(tr("Keypad"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    m_private = new PrivateImpl(this);
}

Keypad::~Keypad()
{
    QSettings().setValue(kPositionKey, pos());
}

QAction* Keypad::toggleViewAction() const
{
    return m_toggleViewAction;
}

void Keypad::setToggleViewAction(QAction* action)
{
    if (m_toggleViewAction)
        disconnect(m_toggleViewAction, nullptr, this, nullptr);
    m_toggleViewAction = action;
    if (!action)
        return;
    setVisible(action->isChecked());
    connect(action, SIGNAL(triggered(bool)), this, SLOT(setVisible(bool)));
}

KeypadManager& Keypad::keypadManager()
{
    return *m_private;
}

QAbstractButton* Keypad::getButton(const std::string& id) const
{
    const AbstractKeyPtr key = m_private->getKey(id);
    return key ? m_private->button(key) : nullptr;
}

void Keypad::keyPressed(QWidget* key)
{
    // Reached from a click: a failing key must not end the program.
    try {
        if (auto* button = qobject_cast<KeypadButton*>(key))
            m_private->selectKey(button->key());
    } catch (...) {
        reportCurrentException();
    }
}

void Keypad::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    setWindowTitle(tr("Keypad"));
}

void Keypad::closeEvent(QCloseEvent* event)
{
    if (m_toggleViewAction)
        m_toggleViewAction->setChecked(false);
    QWidget::closeEvent(event);
}

} // namespace VynSystem
