// Typed index validation, the index table and its stream form, and the obsolete
// record skipper. Every count read from a stream is checked against the bytes left.
#include "model/TypedIndex.h"

#include "core/StreamHelpers.h"

#include <QIODevice>

#include <climits>

namespace VynSystem {

namespace {

// Smallest stored sizes, used to refuse counts the stream cannot hold.
const qint64 kPositionBytes = 4;
// Position, length, two empty strings (4 bytes each) and an invalid date-time.
const qint64 kMinRevisionBytes = 4 + 8 + 4 + 4 + 8;
const qint64 kStoredPointBytes = 16;
const qint64 kMinPairItemBytes = 2 + 2;
const qint64 kMinPairBlockBytes = 4;

short checkedStep(short value, int step, short lowerBound)
{
    const int stepped = value + step;
    VYN_REQUIRE(stepped >= lowerBound && stepped <= SHRT_MAX);
    return static_cast<short>(stepped);
}

// A count read from the stream: negative means none; more items than the
// remaining bytes could hold is damaged input.
qint64 checkedCount(QDataStream& stream, qint64 count, qint64 minItemBytes)
{
    IndexLoops::requireStreamOk(stream);
    if (count <= 0)
        return 0;
    QIODevice* device = stream.device();
    if (!device || count > device->bytesAvailable() / minItemBytes)
        IndexLoops::throwInvalidFormat();
    return count;
}

} // namespace

t_0_Based::t_0_Based(short value) : m_value(value)
{
    VYN_REQUIRE(value >= Limite_Inferieure());
}

t_0_Based::t_0_Based(const t_1_Based& index) : m_value(index.To_Short_0_Based()) {}

t_0_Based operator++(t_0_Based& index, int)
{
    const t_0_Based old = index;
    index.m_value = checkedStep(index.m_value, 1, t_0_Based::Limite_Inferieure());
    return old;
}

t_0_Based operator--(t_0_Based& index, int)
{
    const t_0_Based old = index;
    index.m_value = checkedStep(index.m_value, -1, t_0_Based::Limite_Inferieure());
    return old;
}

t_1_Based::t_1_Based(short value) : m_value(value)
{
    VYN_REQUIRE(value >= Limite_Inferieure());
}

t_1_Based::t_1_Based(const t_0_Based& index) : m_value(static_cast<short>(index.To_Short() + 1)) {}

t_1_Based operator++(t_1_Based& index, int)
{
    const t_1_Based old = index;
    index.m_value = checkedStep(index.m_value, 1, t_1_Based::Limite_Inferieure());
    return old;
}

t_1_Based operator--(t_1_Based& index, int)
{
    const t_1_Based old = index;
    index.m_value = checkedStep(index.m_value, -1, t_1_Based::Limite_Inferieure());
    return old;
}

FileRevision::FileRevision() : m_createTime(QDateTime::currentDateTime()) {}

bool FileRevision::operator==(const FileRevision& other) const
{
    return m_versionPosition == other.m_versionPosition && m_versionLength == other.m_versionLength
        && m_name == other.m_name && m_description == other.m_description && m_createTime == other.m_createTime;
}

void TableIndex::set_index(short kind, long position)
{
    const qint32 stored = static_cast<qint32>(position);
    switch (kind) {
    case 1: m_slot1 = stored; break;
    case 2: m_slot2 = stored; break;
    case 3: m_slot3 = stored; break;
    default:
        if (kind >= kFirstListKind && kind <= kLastKind)
            m_lists[static_cast<size_t>(kind - kFirstListKind)].append(stored);
        break;
    }
}

qint32 TableIndex::slot(short kind) const
{
    VYN_REQUIRE(kind >= 1 && kind <= 3);
    return kind == 1 ? m_slot1 : kind == 2 ? m_slot2 : m_slot3;
}

const QList<qint32>& TableIndex::list(short kind) const
{
    VYN_REQUIRE(kind >= kFirstListKind && kind <= kLastKind);
    return m_lists[static_cast<size_t>(kind - kFirstListKind)];
}

qint32 TableIndex::getKeywordsTableIndex(TableIndex** table)
{
    VYN_REQUIRE(table != nullptr && *table != nullptr);
    return (*table)->m_slot2;
}

qint32 TableIndex::getLayerNumberTableIndex(TableIndex** table)
{
    VYN_REQUIRE(table != nullptr && *table != nullptr);
    return (*table)->m_slot3;
}

void TableIndex::destroyTableIndex(TableIndex** table)
{
    VYN_REQUIRE(table != nullptr && *table != nullptr);
    delete *table;
    *table = nullptr;
}

QDataStream& operator<<(QDataStream& stream, const TableIndex& table)
{
    stream << table.m_header << table.m_slot1 << table.m_slot2 << table.m_slot3;
    for (const QList<qint32>& positions : table.m_lists) {
        stream << static_cast<qint32>(positions.size());
        for (qint32 position : positions)
            stream << position;
    }
    stream << static_cast<qint32>(table.m_revisions.size());
    for (const FileRevision& revision : table.m_revisions) {
        stream << static_cast<qint32>(revision.versionPosition()) << revision.versionLength() << revision.name()
               << revision.description() << revision.createTime();
    }
    return stream;
}

QDataStream& operator>>(QDataStream& stream, TableIndex& table)
{
    // Read into a fresh table so damaged input leaves the target untouched.
    TableIndex read;
    stream >> read.m_header >> read.m_slot1 >> read.m_slot2 >> read.m_slot3;
    for (QList<qint32>& positions : read.m_lists) {
        const qint64 count = checkedCount(stream, IndexLoops::readInt32(stream), kPositionBytes);
        positions.reserve(static_cast<int>(count));
        for (qint64 i = 0; i < count; ++i)
            positions.append(IndexLoops::readInt32(stream));
    }
    const qint64 count = checkedCount(stream, IndexLoops::readInt32(stream), kMinRevisionBytes);
    for (qint64 i = 0; i < count; ++i) {
        qint32 position = 0;
        qint64 length = 0;
        QString name, description;
        QDateTime createTime;
        stream >> position >> length >> name >> description >> createTime;
        IndexLoops::requireStreamOk(stream);
        FileRevision revision;
        revision.setVersionPosition(position);
        revision.setVersionLength(length);
        revision.setName(name);
        revision.setDescription(description);
        revision.setCreateTime(createTime);
        read.m_revisions.append(revision);
    }
    IndexLoops::requireStreamOk(stream);
    table = read;
    return stream;
}

void PairGeometrical::skip(QDataStream& stream)
{
    for (int group = 0; group < 2; ++group) {
        qint16 blocks = 0;
        stream >> blocks;
        const qint64 blockCount = checkedCount(stream, blocks, kMinPairBlockBytes);
        for (qint64 b = 0; b < blockCount; ++b) {
            const qint64 itemCount = checkedCount(stream, IndexLoops::readInt32(stream), kMinPairItemBytes);
            for (qint64 i = 0; i < itemCount; ++i) {
                IndexLoops::skipBool(stream);
                qint16 points = 0;
                stream >> points;
                const qint64 pointCount = checkedCount(stream, points, kStoredPointBytes);
                const qint64 bytes = pointCount * kStoredPointBytes;
                if (bytes > 0 && stream.skipRawData(static_cast<int>(bytes)) != bytes)
                    IndexLoops::throwInvalidFormat();
            }
        }
    }
}

void PairGeometrical::write(QDataStream& stream)
{
    stream << qint16(0) << qint16(0);
}

namespace IndexLoops {

qint32 readInt32(QDataStream& stream)
{
    qint32 value = 0;
    stream >> value;
    requireStreamOk(stream);
    return value;
}

void skipBool(QDataStream& stream)
{
    ValueSkipper<bool>()(stream);
    requireStreamOk(stream);
}

void skipShort(QDataStream& stream)
{
    if (stream.skipRawData(2) != 2)
        throwInvalidFormat();
}

void writeShort(QDataStream& stream, qint16 value)
{
    stream << value;
}

} // namespace IndexLoops

} // namespace VynSystem
