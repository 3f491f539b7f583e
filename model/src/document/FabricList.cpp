// The fabric list and its settings form: one "name\ncolour" string per entry.
#include "model/FabricList.h"

#include <QSettings>
#include <QStringList>

namespace VynSystem {

namespace {

const char kFabricListKey[] = "fabric_list";
const QChar kSeparator = QLatin1Char('\n');

FabricList::Entry entryOf(const QString& text)
{
    // The last line break splits: a name may itself hold line breaks.
    const int split = text.lastIndexOf(kSeparator);
    if (split < 0)
        return {text, QColor(text)};
    return {text.left(split), QColor(text.mid(split + 1))};
}

} // namespace

FabricList FabricList::loadFromPreferences()
{
    const QStringList texts = QSettings().value(QLatin1String(kFabricListKey), QVariant()).toStringList();
    QListEx<Entry> entries;
    for (const QString& text : texts)
        entries.append(entryOf(text));
    return FabricList(entries);
}

void FabricList::saveAsPreferences() const
{
    QStringList texts;
    for (const Entry& entry : m_entries)
        texts.append(entry.first + kSeparator + (entry.second.isValid() ? entry.second.name() : QString()));
    QSettings().setValue(QLatin1String(kFabricListKey), texts);
}

QColor FabricList::color(const QString& name, const QColor& fallback) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == name && entry.second.isValid())
            return entry.second;
    }
    return fallback;
}

bool FabricList::contains(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == name)
            return true;
    }
    return false;
}

} // namespace VynSystem
