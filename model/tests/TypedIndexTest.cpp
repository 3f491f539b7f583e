// Typed index arithmetic and refusals, the enumeration walker, and the index
// table's stream form on good, truncated and hostile input.
#include "model/TypedIndex.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

using namespace VynSystem;

TEST(TypedIndexTest, ConversionsAddOrRemoveOne)
{
    EXPECT_EQ(t_1_Based(t_0_Based(0)).To_Short_1_Based(), 1);
    EXPECT_EQ(t_0_Based(t_1_Based(1)).To_Short(), 0);
    EXPECT_EQ(t_1_Based(7).To_Short_0_Based(), 6);
}

TEST(TypedIndexTest, InvalidConstructionIsRefused)
{
    EXPECT_THROW(t_0_Based(-1), AssertionError);
    EXPECT_THROW(t_1_Based(0), AssertionError);
}

TEST(TypedIndexTest, StepsReturnOldValueAndRefusedStepChangesNothing)
{
    t_0_Based zero(5);
    EXPECT_EQ((zero++).To_Short(), 5);
    EXPECT_EQ(zero.To_Short(), 6);
    EXPECT_EQ((zero--).To_Short(), 6);
    EXPECT_EQ(zero.To_Short(), 5);

    struct Case {
        const char* name;
        short start;
        bool oneBased;
        bool up;
    };
    const Case cases[] = {
        {"0-based below 0", 0, false, false},
        {"0-based wraps at the top", 32767, false, true},
        {"1-based below 1", 1, true, false},
        {"1-based wraps at the top", 32767, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oneBased) {
            t_1_Based index(c.start);
            EXPECT_THROW(c.up ? index++ : index--, AssertionError);
            EXPECT_EQ(index.To_Short_1_Based(), c.start);
        } else {
            t_0_Based index(c.start);
            EXPECT_THROW(c.up ? index++ : index--, AssertionError);
            EXPECT_EQ(index.To_Short(), c.start);
        }
    }
}

enum class Shade { Red, Green, Blue };

TEST(TypedIndexTest, IterEnumWalksClosedRangeOnceAndRestarts)
{
    IterEnum<Shade> walk(Shade::Red, Shade::Blue);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Shade> seen;
        Shade s;
        while (walk.next(&s))
            seen.push_back(s);
        EXPECT_EQ(seen, (std::vector<Shade>{Shade::Red, Shade::Green, Shade::Blue}));
        walk.first();
    }
    IterEnum<Shade> single(Shade::Blue, Shade::Blue);
    Shade s;
    EXPECT_TRUE(single.next(&s));
    EXPECT_EQ(s, Shade::Blue);
    EXPECT_FALSE(single.next(&s));
    EXPECT_THROW(IterEnum<Shade>(Shade::Blue, Shade::Red), AssertionError);
    EXPECT_THROW(single.next(nullptr), AssertionError);
}

TEST(TypedIndexTest, SetIndexFillsSlotsAndListsAndIgnoresOtherKinds)
{
    TableIndex table;
    EXPECT_EQ(table.slot(3), 1);
    table.set_index(2, 42);
    table.set_index(4, 100);
    table.set_index(4, 100);
    table.set_index(31, 5);
    table.set_index(0, 5);
    EXPECT_EQ(table.slot(2), 42);
    EXPECT_EQ(table.list(4), (QList<qint32>{100, 100}));
    EXPECT_EQ(table.slot(1), 0);
    for (short kind = 5; kind <= 30; ++kind)
        EXPECT_TRUE(table.list(kind).isEmpty());

    TableIndex* owned = new TableIndex(table);
    EXPECT_EQ(TableIndex::getKeywordsTableIndex(&owned), 42);
    TableIndex::destroyTableIndex(&owned);
    EXPECT_EQ(owned, nullptr);
    EXPECT_THROW(TableIndex::destroyTableIndex(&owned), AssertionError);
    EXPECT_THROW(TableIndex::getLayerNumberTableIndex(&owned), AssertionError);
}

TEST(TypedIndexTest, NewRevisionDefaultsAndEquality)
{
    const QDateTime before = QDateTime::currentDateTime();
    FileRevision a;
    EXPECT_EQ(a.versionPosition(), -1);
    EXPECT_EQ(a.versionLength(), 0);
    EXPECT_GE(a.createTime(), before);
    FileRevision b = a;
    EXPECT_EQ(a, b);
    b.setCreateTime(a.createTime().addSecs(1));
    EXPECT_NE(a, b);
}

namespace {

QByteArray serialised(const TableIndex& table)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << table;
    return bytes;
}

void readTable(const QByteArray& bytes, TableIndex& table)
{
    QDataStream in(bytes);
    in >> table;
}

} // namespace

TEST(TypedIndexTest, TableStreamRoundTrip)
{
    TableIndex table;
    table.set_index(1, 11);
    table.set_index(2, 22);
    table.set_index(3, 33);
    table.set_index(4, 400);
    table.set_index(30, 3000);
    table.set_index(30, 3001);
    FileRevision revision;
    revision.setVersionPosition(7);
    revision.setVersionLength(qint64(1) << 40);
    revision.setName(QStringLiteral("base"));
    revision.setDescription(QStringLiteral("first cut"));
    table.revisions().append(revision);

    TableIndex read;
    readTable(serialised(table), read);
    for (short kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(read.slot(kind), table.slot(kind));
    for (short kind = 4; kind <= 30; ++kind)
        EXPECT_EQ(read.list(kind), table.list(kind));
    ASSERT_EQ(read.revisions().size(), 1);
    EXPECT_EQ(read.revisions().first(), revision);
}

TEST(TypedIndexTest, DamagedTableStreamRaisesFormatErrorAndKeepsTarget)
{
    TableIndex table;
    table.set_index(4, 1);
    table.revisions().append(FileRevision());
    const QByteArray good = serialised(table);

    // Header (2) and three slots (12) precede the kind-4 count.
    QByteArray hostile = good;
    const char huge[4] = {0x7f, 0x7f, 0x7f, 0x7f};
    hostile.replace(14, 4, huge, 4);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated in the slots", good.left(9)},
        {"truncated in the revisions", good.left(good.size() - 3)},
        {"count larger than the stream", hostile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableIndex target;
        target.set_index(2, 99);
        EXPECT_THROW(readTable(c.bytes, target), FormatError);
        EXPECT_EQ(target.slot(2), 99);
    }
}

TEST(TypedIndexTest, PairGeometricalSkipsExactlyWhatItWrites)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        PairGeometrical::write(out);
        out << qint16(0x1234);
    }
    QDataStream in(bytes);
    PairGeometrical::skip(in);
    qint16 marker = 0;
    in >> marker;
    EXPECT_EQ(marker, 0x1234);
}

TEST(TypedIndexTest, PairGeometricalSkipsFilledRecordAndRefusesDamage)
{
    // One block with one item of two points in the first group; the second empty.
    QByteArray filled;
    {
        QDataStream out(&filled, QIODevice::WriteOnly);
        out << qint16(1) << qint32(1) << qint16(1) << qint16(2);
        for (int i = 0; i < 4; ++i)
            out << double(i);
        out << qint16(0) << qint16(0x55);
    }
    QDataStream in(filled);
    PairGeometrical::skip(in);
    qint16 marker = 0;
    in >> marker;
    EXPECT_EQ(marker, 0x55);

    const QByteArray truncated = filled.left(20);
    QDataStream cut(truncated);
    EXPECT_THROW(PairGeometrical::skip(cut), FormatError);

    QByteArray hostile;
    {
        QDataStream out(&hostile, QIODevice::WriteOnly);
        out << qint16(1) << qint32(0x7fffffff);
    }
    QDataStream bad(hostile);
    EXPECT_THROW(PairGeometrical::skip(bad), FormatError);
}

TEST(TypedIndexTest, CountedReadStopsAtStreamFailure)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint16(30000) << qint32(1);
    }
    QDataStream in(bytes);
    int calls = 0;
    EXPECT_THROW(IndexLoops::read16ThenRepeat(in, [&](QDataStream& s) { ++calls; IndexLoops::readInt32(s); }),
                 FormatError);
    EXPECT_EQ(calls, 2);

    int repeated = 0;
    IndexLoops::repeat16(-3, [&] { ++repeated; });
    IndexLoops::repeat32(4, [&] { ++repeated; });
    EXPECT_EQ(repeated, 4);
}
