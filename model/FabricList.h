// The user's list of fabric names with their colours, kept in the settings
// under "fabric_list", one "name\ncolour" string per entry.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "core/QListEx.h"

#include <QColor>
#include <QPair>
#include <QString>

namespace VynSystem {

class VYNCONJOIN_EXPORT FabricList {
public:
    using Entry = QPair<QString, QColor>;

    FabricList() = default;
    explicit FabricList(const QListEx<Entry>& entries) : m_entries(entries) {}
    FabricList(const FabricList&) = default;
    FabricList(FabricList&&) = default;
    FabricList& operator=(const FabricList&) = default;
    FabricList& operator=(FabricList&&) = default;
    ~FabricList() = default;

    QListEx<Entry> toList() const { return m_entries; }

    static FabricList loadFromPreferences();
    void saveAsPreferences() const;

    // The first valid colour given to name, else fallback.
    QColor color(const QString& name, const QColor& fallback) const;
    bool contains(const QString& name) const;

private:
    QListEx<Entry> m_entries;
};

} // namespace VynSystem
