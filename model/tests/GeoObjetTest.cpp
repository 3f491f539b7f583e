// The base of objects with ends: its constructors' id rules, and which copies
// carry the flag word.
#include "model/CDbGeoObjetVYN.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

// A minimal kind with ends; it exposes the flag word to the test.
class TestGeo : public CDbGeoObjetVYN {
public:
    TestGeo() = default;
    explicit TestGeo(const CDbID& id) : CDbGeoObjetVYN(id) {}
    TestGeo(const TestGeo* source, DbCopy mode) : CDbGeoObjetVYN(source, mode) {}
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }
    CDbPointVYN* endPoint(e_Cote) const override { return nullptr; }
    void setEndPoint(e_Cote, CDbPointVYN*) override {}
    void reverse() override {}
    qint16 pointNumber() const override { return 2; }
};

TEST(GeoObjet, EndsAreNumberedBeginZeroEndOne)
{
    EXPECT_EQ(int(CDbGeoObjetVYN::begin), 0);
    EXPECT_EQ(int(CDbGeoObjetVYN::end), 1);
}

TEST(GeoObjet, PublicCopyAndAssignmentCarryIdAndFlags)
{
    TestGeo source;
    source.setGeoFlags(0x5A);
    TestGeo copy(source);
    EXPECT_EQ(copy.Num_ID(), source.Num_ID());
    EXPECT_EQ(copy.geoFlags(), 0x5A);

    TestGeo assigned;
    ASSERT_NE(assigned.Num_ID(), source.Num_ID());
    assigned = source;
    EXPECT_EQ(assigned.Num_ID(), source.Num_ID());
    EXPECT_EQ(assigned.geoFlags(), 0x5A);
}

TEST(GeoObjet, CopyingConstructorFollowsModeAndStartsFlagsAtZero)
{
    TestGeo source;
    source.setGeoFlags(7);
    const TestGeo fresh(&source, kNewId);
    const TestGeo kept(&source, kKeepId);
    EXPECT_NE(fresh.Num_ID(), source.Num_ID());
    EXPECT_TRUE(fresh.Num_ID().positive());
    EXPECT_EQ(kept.Num_ID(), source.Num_ID());
    EXPECT_EQ(fresh.geoFlags(), 0);
    EXPECT_EQ(kept.geoFlags(), 0);
}

TEST(GeoObjet, RefusesNullSourceAndNonZeroIdButBuildsWithoutId)
{
    EXPECT_THROW(TestGeo(static_cast<const TestGeo*>(nullptr), kKeepId), AssertionError);
    EXPECT_THROW(TestGeo(CDbID(7)), AssertionError);

    TestGeo anonymous(CDbID::kIdZero);
    EXPECT_TRUE(anonymous.Num_ID().isZero());
    EXPECT_EQ(anonymous.geoFlags(), 0);
    EXPECT_THROW(anonymous.Set_Num_ID(CDbID(9)), AssertionError);
    EXPECT_TRUE(anonymous.Num_ID().isZero());
}

} // namespace
