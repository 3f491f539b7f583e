// The five size groups of a grading nest (X-Small to X-Large), each with a display
// name and colour kept in one process-wide table that the user's settings override.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "core/QListEx.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <vector>

namespace VynSystem {

class VYNCONJOIN_EXPORT SizeBreak {
    Q_DECLARE_TR_FUNCTIONS(VynSystem::SizeBreak)
public:
    static const SizeBreak xsmall;
    static const SizeBreak small;
    static const SizeBreak medium;
    static const SizeBreak large;
    static const SizeBreak xlarge;

    static constexpr int kBreakCount = 5;

    SizeBreak() : m_index(0) {}

    signed char index() const { return m_index; }

    QString toString() const;
    QColor color() const;
    QString defaultToString() const;
    QColor defaultColor() const;

    static const std::vector<SizeBreak>& all();
    static void setNames(const QStringList& names);
    static void setColors(const QListEx<QColor>& colors);

    // One signed byte; an index outside 0..4 from data raises FormatError.
    void read(QDataStream& stream);
    void write(QDataStream& stream) const;


    friend bool operator==(const SizeBreak& a, const SizeBreak& b) { return a.m_index == b.m_index; }
    friend bool operator!=(const SizeBreak& a, const SizeBreak& b) { return a.m_index != b.m_index; }
    friend bool operator<(const SizeBreak& a, const SizeBreak& b) { return a.m_index < b.m_index; }

private:
    explicit SizeBreak(signed char index) : m_index(index) {}

    signed char m_index;
};

VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const SizeBreak& sizeBreak);
VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, SizeBreak& sizeBreak);

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::SizeBreak)
