// Saving and restoring dialog inputs. The widget kinds are tried in a fixed order, so
// a check box is never taken for a plain button and a radio button of an exclusive
// group only ever records being the checked one.
#include "core/DialogState.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

namespace VynSystem {

namespace {

// One store as the saving steps see it: read, write and remove a key.
class Store {
public:
    virtual ~Store() = default;
    virtual void write(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
};

class MemoryStore : public Store {
public:
    explicit MemoryStore(QMap<QString, QVariant>& map)
        : m_map(map)
    {
    }
    void write(const QString& key, const QVariant& value) override { m_map.insert(key, value); }
    void remove(const QString& key) override { m_map.remove(key); }

private:
    QMap<QString, QVariant>& m_map;
};

class SettingsStore : public Store {
public:
    void write(const QString& key, const QVariant& value) override { m_settings.setValue(key, value); }
    void remove(const QString& key) override { m_settings.remove(key); }

private:
    QSettings m_settings;
};

QString keyPrefix(const QDialog& dialog)
{
    return QStringLiteral("panels/") + dialog.objectName() + QLatin1Char('/');
}

void saveWidget(QWidget* widget, const QString& key, Store& store)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        store.write(key, edit->text());
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        store.write(key, spin->value());
    else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(widget))
        store.write(key, doubleSpin->value());
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        store.write(key, check->checkState() == Qt::Checked);
    else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        if (radio->autoExclusive() && !radio->isChecked())
            store.remove(key);
        else
            store.write(key, radio->isChecked());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->isCheckable())
            store.write(key, button->isChecked());
    }
}

void restoreWidget(QWidget* widget, const QVariant& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value.toString());
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        spin->setValue(value.toInt());
    else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(widget))
        doubleSpin->setValue(value.toDouble());
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setChecked(value.toBool());
    else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // The toolkit unchecks the siblings of an exclusive group.
        if (!radio->autoExclusive() || value.toBool())
            radio->setChecked(value.toBool());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->isCheckable())
            button->setChecked(value.toBool());
    }
}

} // namespace

DialogState& DialogState::instance()
{
    static DialogState state;
    return state;
}

void DialogState::saveState(const QDialog& dialog, bool persistent)
{
    MemoryStore memory(m_memory);
    SettingsStore settings;
    Store& store = persistent ? static_cast<Store&>(settings) : memory;
    const QString prefix = keyPrefix(dialog);
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            saveWidget(widget, prefix + widget->objectName(), store);
    }
}

void DialogState::restorePreviousState(QDialog& dialog) const
{
    const QSettings settings;
    const QString prefix = keyPrefix(dialog);
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty())
            continue;
        const QString key = prefix + widget->objectName();
        QVariant value = m_memory.value(key);
        if (!value.isValid())
            value = settings.value(key);
        if (value.isValid())
            restoreWidget(widget, value);
    }
}

} // namespace VynSystem
