// 0-based and 1-based 16-bit indices that validate themselves, a walker over an
// enumeration range, and the index table that locates records in binary document
// bodies of older versions, with the counted loops used to read or skip records.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "core/StreamHelpers.h"
#include "core/VynErrors.h"

#include <QDataStream>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

namespace VynSystem {

class t_1_Based;

class VYNCONJOIN_EXPORT t_0_Based {
public:
    explicit t_0_Based(short value);
    // The 1-based value minus one, unchecked: the next validation catches -1.
    t_0_Based(const t_1_Based& index);
    t_0_Based(const t_0_Based& other) = default;
    t_0_Based& operator=(const t_0_Based& other) = default;

    static short Limite_Inferieure() { return 0; }
    short To_Short() const { return m_value; }

    // Postfix steps: the old value back; a step leaving the valid range is refused
    // and leaves the index as it was.
    friend VYNCONJOIN_EXPORT t_0_Based operator++(t_0_Based& index, int);
    friend VYNCONJOIN_EXPORT t_0_Based operator--(t_0_Based& index, int);

private:
    short m_value;
};

class VYNCONJOIN_EXPORT t_1_Based {
public:
    explicit t_1_Based(short value);
    // The 0-based value plus one, unchecked.
    t_1_Based(const t_0_Based& index);
    t_1_Based(const t_1_Based& other) = default;
    t_1_Based& operator=(const t_1_Based& other) = default;

    static short Limite_Inferieure() { return 1; }
    short To_Short_0_Based() const { return static_cast<short>(m_value - 1); }
    short To_Short_1_Based() const { return m_value; }

    friend VYNCONJOIN_EXPORT t_1_Based operator++(t_1_Based& index, int);
    friend VYNCONJOIN_EXPORT t_1_Based operator--(t_1_Based& index, int);

private:
    short m_value;
};

// Walks first, first+1, ..., last, each once.
template <typename E>
class IterEnum {
public:
    IterEnum(E first, E last) : m_first(first), m_last(last), m_current(first)
    {
        VYN_REQUIRE(static_cast<long long>(last) >= static_cast<long long>(first));
    }

    void first()
    {
        m_current = m_first;
        m_exhausted = false;
    }

    bool next(E* out)
    {
        VYN_REQUIRE(out != nullptr);
        if (m_exhausted)
            return false;
        *out = m_current;
        if (m_current == m_last)
            m_exhausted = true;
        else
            m_current = static_cast<E>(static_cast<long long>(m_current) + 1);
        return true;
    }

private:
    E m_first;
    E m_last;
    E m_current;
    bool m_exhausted = false;
};

class VYNCONJOIN_EXPORT FileRevision {
public:
    FileRevision();

    int versionPosition() const { return m_versionPosition; }
    qint64 versionLength() const { return m_versionLength; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QDateTime createTime() const { return m_createTime; }

    void setVersionPosition(const int& position) { m_versionPosition = position; }
    void setVersionLength(const qint64& length) { m_versionLength = length; }
    void setName(const QString& name) { m_name = name; }
    void setDescription(const QString& description) { m_description = description; }
    void setCreateTime(const QDateTime& time) { m_createTime = time; }

    bool operator==(const FileRevision& other) const;
    bool operator!=(const FileRevision& other) const { return !(*this == other); }

private:
    int m_versionPosition = -1;
    qint64 m_versionLength = 0;
    QString m_name;
    QString m_description;
    QDateTime m_createTime;
};

class VYNCONJOIN_EXPORT TableIndex {
public:
    static constexpr short kFirstListKind = 4;
    static constexpr short kLastKind = 30;
    static constexpr int kListCount = kLastKind - kFirstListKind + 1;

    TableIndex() = default;

    // Kinds 1-3 overwrite their slot, 4-30 append to their list, others are ignored.
    void set_index(short kind, long position);

    short header() const { return m_header; }
    qint32 slot(short kind) const; // kinds 1-3
    const QList<qint32>& list(short kind) const; // kinds 4-30
    QList<FileRevision>& revisions() { return m_revisions; }
    const QList<FileRevision>& revisions() const { return m_revisions; }

    static qint32 getKeywordsTableIndex(TableIndex** table);
    static qint32 getLayerNumberTableIndex(TableIndex** table);
    static void destroyTableIndex(TableIndex** table);

    // Counts are read as 32-bit values and checked against what the stream still
    // holds; damaged input raises FormatError and leaves the table unchanged.
    friend VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const TableIndex& table);
    friend VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, TableIndex& table);

private:
    qint16 m_header = 4;
    qint32 m_slot1 = 0;
    qint32 m_slot2 = 0;
    qint32 m_slot3 = 1;
    std::array<QList<qint32>, kListCount> m_lists;
    QList<FileRevision> m_revisions;
};

// An obsolete record kept only to be skipped or written empty.
class VYNCONJOIN_EXPORT PairGeometrical {
public:
    static void skip(QDataStream& stream);
    static void write(QDataStream& stream);
};

// Counted loops for repeated records. A count of 0 or below means no repetition;
// counts read from the stream stop at the first stream failure with FormatError.
namespace IndexLoops {

using VynSystem::requireStreamOk;
using VynSystem::throwInvalidFormat;

VYNCONJOIN_EXPORT qint32 readInt32(QDataStream& stream);
VYNCONJOIN_EXPORT void skipBool(QDataStream& stream);
VYNCONJOIN_EXPORT void skipShort(QDataStream& stream);
VYNCONJOIN_EXPORT void writeShort(QDataStream& stream, qint16 value);

template <typename F>
void repeat32(qint32 count, F&& f)
{
    for (qint32 i = 0; i < count; ++i)
        f();
}

template <typename F>
void repeat16(qint16 count, F&& f)
{
    repeat32(count, f);
}

template <typename C, typename F>
void repeat16(qint16 count, C& context, F&& f)
{
    for (qint16 i = 0; i < count; ++i)
        f(context);
}

template <typename F>
void readRepeatedReads(QDataStream& stream, qint32 count, F&& reader)
{
    for (qint32 i = 0; i < count; ++i) {
        reader(stream);
        requireStreamOk(stream);
    }
}

template <typename F>
void read32ThenRepeat(QDataStream& stream, F&& reader)
{
    const qint32 count = readInt32(stream);
    readRepeatedReads(stream, count, reader);
}

template <typename F>
void read16ThenRepeat(QDataStream& stream, F&& reader)
{
    qint16 count = 0;
    stream >> count;
    requireStreamOk(stream);
    readRepeatedReads(stream, count, reader);
}

template <typename C, typename F>
void read16ThenRepeat(QDataStream& stream, C& context, F&& reader)
{
    qint16 count = 0;
    stream >> count;
    requireStreamOk(stream);
    for (qint16 i = 0; i < count; ++i) {
        reader(stream, context);
        requireStreamOk(stream);
    }
}

} // namespace IndexLoops

} // namespace VynSystem
