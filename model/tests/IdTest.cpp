// Object ids, the id allocator and the identity rules of the root object.
#include "model/AppID.h"
#include "model/CDbID.h"
#include "model/CDbObjetVYN.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

using namespace VynSystem;

namespace {

qint32 valueOf(const CDbID& id) { return getIdValue(id); }

XJsonObject idJson(const QJsonValue& value)
{
    XJsonObject json;
    json.insert(QStringLiteral("value"), value);
    return json;
}

// A minimal concrete object whose owned objects the test chooses.
class TestObject : public CDbObjetVYN {
public:
    TestObject() = default;
    explicit TestObject(const CDbID& id) : CDbObjetVYN(id) {}
    TestObject(const TestObject* source, DbCopy mode) : CDbObjetVYN(source, mode) {}
    QListEx<CDbObjetVYN*> subObjects() const override { return owned; }
    QListEx<CDbObjetVYN*> owned;
};

} // namespace

TEST(IdTest, FreshAllocatorHandsOutOneTwoThree)
{
    AppID allocator;
    EXPECT_EQ(allocator.ConsumeNextID(), 1);
    EXPECT_EQ(allocator.ConsumeNextID(), 2);
    EXPECT_EQ(allocator.ConsumeNextID(), 3);
}

TEST(IdTest, ConsumedValuesAreSkippedAndOthersIgnored)
{
    const qint32 kMax = std::numeric_limits<qint32>::max();
    struct Case {
        const char* name;
        std::set<CDbID> consumed;
        std::vector<qint32> expectedNext;
        qint64 freeLost; // how many free values the consumption removed
    } cases[] = {
        {"inside the range splits it", {CDbID(2)}, {1, 3, 4}, 1},
        {"the first value shrinks the range", {CDbID(1)}, {2, 3}, 1},
        {"a run of values", {CDbID(1), CDbID(2), CDbID(4)}, {3, 5}, 3},
        {"zero and negative change nothing", {CDbID(0), CDbID(-5)}, {1, 2}, 0},
        {"the last value", {CDbID(kMax)}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppID allocator;
        const qint64 before = allocator.Nb_IDs_Disponibles();
        allocator.ConsumeID(c.consumed);
        allocator.ConsumeID(c.consumed); // a second consumption of the same values is a no-op
        EXPECT_EQ(before - allocator.Nb_IDs_Disponibles(), c.freeLost);
        for (qint32 expected : c.expectedNext)
            EXPECT_EQ(allocator.ConsumeNextID(), expected);
    }
}

TEST(IdTest, ManyThreadsGetDistinctIds)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    AppID allocator;
    std::vector<std::vector<qint32>> fromAllocator(kThreads);
    std::vector<std::vector<qint32>> fromGlobal(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                fromAllocator[t].push_back(allocator.ConsumeNextID());
                fromGlobal[t].push_back(valueOf(CDbID()));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<qint32> local;
    std::set<qint32> global;
    for (int t = 0; t < kThreads; ++t) {
        local.insert(fromAllocator[t].begin(), fromAllocator[t].end());
        global.insert(fromGlobal[t].begin(), fromGlobal[t].end());
    }
    // A fresh allocator must have handed out exactly 1..N, each once.
    ASSERT_EQ(local.size(), size_t(kThreads * kPerThread));
    EXPECT_EQ(*local.begin(), 1);
    EXPECT_EQ(*local.rbegin(), kThreads * kPerThread);
    EXPECT_EQ(global.size(), size_t(kThreads * kPerThread));
}

TEST(IdTest, IdReadFromJsonIsNeverHandedOutAgain)
{
    const qint32 last = valueOf(CDbID());
    CDbID first;
    CDbID second;
    first.fromJson(idJson(QString::number(last + 1)));
    second.fromJson(idJson(QString::number(last + 2)));
    EXPECT_EQ(valueOf(first), last + 1);
    EXPECT_EQ(valueOf(second), last + 2);
    // Both values lie directly above the last handed out: the next skips them.
    EXPECT_EQ(valueOf(CDbID()), last + 3);
}

TEST(IdTest, JsonValueReadingRules)
{
    struct Case {
        const char* name;
        XJsonObject json;
        qint32 expected;
    } cases[] = {
        {"decimal text", idJson(QStringLiteral("17")), 17},
        {"negative text", idJson(QStringLiteral("-17")), -17},
        {"a JSON number is not the stored form", idJson(17), 0},
        {"text that is no number", idJson(QStringLiteral("abc")), 0},
        {"missing key", XJsonObject(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDbID id(99);
        EXPECT_EQ(valueOf(id.fromJson(c.json)), c.expected);
    }
    CDbID id(5);
    EXPECT_EQ(id.toJson().value(QStringLiteral("value")).toString(), QStringLiteral("5"));
}

TEST(IdTest, JsonValueBeyondThirtyTwoBitsIsRefused)
{
    CDbID id(5);
    EXPECT_THROW(id.fromJson(idJson(QStringLiteral("4294967297"))), FormatError);
    EXPECT_EQ(valueOf(id), 5);
}

TEST(IdTest, ZeroSignAndInverse)
{
    struct Case {
        qint32 value;
        bool zero, minus, positive;
    } cases[] = {{0, true, false, false}, {-5, false, true, false}, {5, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const CDbID id(c.value);
        EXPECT_EQ(id.isZero(), c.zero);
        EXPECT_EQ(id.isMinus(), c.minus);
        EXPECT_EQ(id.positive(), c.positive);
        EXPECT_EQ(valueOf(id.Inverse()), -c.value);
    }
    EXPECT_EQ(CDbID(0), CDbID::kIdZero);
    EXPECT_LT(CDbID(-1), CDbID(1));
    // The lowest value has no 32-bit inverse.
    EXPECT_THROW(CDbID(std::numeric_limits<qint32>::min()).Inverse(), AssertionError);
    std::ostringstream text;
    text << CDbID(-42);
    EXPECT_EQ(text.str(), "-42");
}

TEST(IdTest, ObjectWithoutIdCannotBeRenumbered)
{
    EXPECT_THROW(TestObject{CDbID(7)}, AssertionError);
    TestObject object(CDbID::kIdZero);
    EXPECT_TRUE(object.Num_ID().isZero());
    EXPECT_THROW(object.Set_Num_ID(CDbID(9)), AssertionError);
    EXPECT_TRUE(object.Num_ID().isZero());
    object.Create_ID();
    EXPECT_TRUE(object.Num_ID().positive());
    object.Set_Num_ID(CDbID(9));
    EXPECT_EQ(object.Num_ID(), CDbID(9));
}

TEST(IdTest, CopyModesDecideTheId)
{
    TestObject source;
    EXPECT_EQ(TestObject(&source, kKeepId).Num_ID(), source.Num_ID());
    const TestObject fresh(&source, kNewId);
    EXPECT_TRUE(fresh.Num_ID().positive());
    EXPECT_NE(fresh.Num_ID(), source.Num_ID());
    EXPECT_EQ(TestObject(source).Num_ID(), source.Num_ID());
    EXPECT_THROW(TestObject(nullptr, kKeepId), AssertionError);
}

TEST(IdTest, ChangeAllIdRenumbersOnlyListedObjects)
{
    TestObject a, b, c, nested, outsider;
    a.owned = {&nested}; // not listed by the parent: keeps its id
    TestObject parent;
    parent.owned = {&a, &b, &c};
    const CDbID nestedBefore = nested.Num_ID();
    const CDbID outsiderBefore = outsider.Num_ID();
    const std::set<CDbID> before{parent.Num_ID(), a.Num_ID(), b.Num_ID(), c.Num_ID()};

    parent.changeAllID();

    const std::set<CDbID> after{parent.Num_ID(), a.Num_ID(), b.Num_ID(), c.Num_ID()};
    EXPECT_EQ(after.size(), 4u);
    for (const CDbID& id : after)
        EXPECT_EQ(before.count(id), 0u);
    // Fresh ids are consumed in order: the object, then its list.
    EXPECT_LT(parent.Num_ID(), a.Num_ID());
    EXPECT_LT(a.Num_ID(), b.Num_ID());
    EXPECT_LT(b.Num_ID(), c.Num_ID());
    EXPECT_EQ(nested.Num_ID(), nestedBefore);
    EXPECT_EQ(outsider.Num_ID(), outsiderBefore);
}

namespace {

qint64 freeInRanges(const std::vector<BeachID>& ranges)
{
    qint64 count = 0;
    for (const BeachID& range : ranges)
        count += qint64(range.last) - range.first + 1;
    return count;
}

} // namespace

TEST(IdTest, ConsumingOneIdSplitsTheRangeAndIsSkipped)
{
    AppID allocator;
    allocator.ConsumeID({CDbID(5)});
    EXPECT_EQ(allocator.beaches(),
              (std::vector<BeachID>{{1, 4}, {6, std::numeric_limits<qint32>::max()}}));
    for (qint32 expected : {1, 2, 3, 4, 6})
        EXPECT_EQ(allocator.ConsumeNextID(), expected);
}

TEST(IdTest, RebuildKeepsTheGapsBetweenUsedIdsAndCountsEachOnce)
{
    const qint32 kMax = std::numeric_limits<qint32>::max();
    struct Case {
        const char* name;
        std::set<CDbID> used;
        std::vector<BeachID> expected;
    } cases[] = {
        {"gaps before, between and after", {CDbID(2), CDbID(3), CDbID(7)}, {{1, 1}, {4, 6}, {8, kMax}}},
        {"nothing used", {}, {{1, kMax}}},
        {"ids below the first available are passed over", {CDbID(-4), CDbID(0), CDbID(1)}, {{2, kMax}}},
        {"the last id used", {CDbID(kMax)}, {{1, kMax - 1}}},
        {"one used id", {CDbID(1)}, {{2, kMax}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppID allocator;
        allocator.ConsumeNextID();
        allocator.RebuildBeache(c.used);
        EXPECT_EQ(allocator.beaches(), c.expected);
        EXPECT_EQ(allocator.Nb_IDs_Disponibles(), freeInRanges(c.expected));
    }
    AppID allocator;
    allocator.RebuildBeache({CDbID(2), CDbID(3), CDbID(7)});
    // 1 + 3 + (2147483647 - 7)
    EXPECT_EQ(allocator.Nb_IDs_Disponibles(), 2147483644);
}

TEST(IdTest, RebuildNeverHandsOutIdsBelowTheFirstAvailable)
{
    AppID allocator;
    for (int i = 0; i < 99; ++i)
        allocator.ConsumeNextID();
    allocator.InitializeFirstIDAvailable();
    allocator.RebuildBeache({CDbID(150)});
    EXPECT_EQ(allocator.beaches(),
              (std::vector<BeachID>{{100, 149}, {151, std::numeric_limits<qint32>::max()}}));
    EXPECT_EQ(allocator.ConsumeNextID(), 100);
    allocator.RebuildBeache({});
    EXPECT_EQ(allocator.beaches().front().first, 100);
}

TEST(IdTest, ThreadsMixingNextIdsWithConsumedSetsKeepTheRangesTrue)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 10000;
    // Each thread also marks ids far above the handed-out ones, a different set each time.
    constexpr qint32 kConsumedBase = 1000000;
    AppID allocator;
    std::vector<std::vector<qint32>> handedOut(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                handedOut[t].push_back(allocator.ConsumeNextID());
                if (i % 100 == 0)
                    allocator.ConsumeID({CDbID(kConsumedBase + t * kPerThread + i)});
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::set<qint32> all;
    for (const auto& ids : handedOut)
        all.insert(ids.begin(), ids.end());
    EXPECT_EQ(all.size(), size_t(kThreads * kPerThread));
    EXPECT_EQ(*all.rbegin(), kThreads * kPerThread);
    EXPECT_EQ(allocator.Nb_IDs_Disponibles(), freeInRanges(allocator.beaches()));
    EXPECT_EQ(allocator.Nb_IDs_Disponibles(),
              qint64(std::numeric_limits<qint32>::max()) - kThreads * kPerThread - kThreads * (kPerThread / 100));
}
