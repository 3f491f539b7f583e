// Extension data: neutral answers, handler forwarding, value equality, the JSON
// form, and how model objects store and copy their data.
#include "model/CDbObjetVYN.h"
#include "model/ExtData.h"

#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"

#include <QDataStream>
#include <QMetaType>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

// Two members: equality must look past the first 32-bit word.
struct TwoWords {
    qint32 first = 0;
    qint32 second = 0;
};
QDataStream& operator<<(QDataStream& s, const TwoWords& v) { return s << v.first << v.second; }
QDataStream& operator>>(QDataStream& s, TwoWords& v) { return s >> v.first >> v.second; }

// Holds a pointer internally: equal values need not be equal bytes.
struct Label {
    QString text;
};
QDataStream& operator<<(QDataStream& s, const Label& v) { return s << v.text; }
QDataStream& operator>>(QDataStream& s, Label& v) { return s >> v.text; }

// A handled type whose value is a point moved by the callbacks.
struct Marker {
    double x = 0;
    double y = 0;
};
QDataStream& operator<<(QDataStream& s, const Marker& v) { return s << v.x << v.y; }
QDataStream& operator>>(QDataStream& s, Marker& v) { return s >> v.x >> v.y; }

} // namespace

Q_DECLARE_METATYPE(TwoWords)
Q_DECLARE_METATYPE(Label)
Q_DECLARE_METATYPE(Marker)

namespace {

int registerTypes()
{
    qRegisterMetaTypeStreamOperators<TwoWords>("TwoWords");
    qRegisterMetaTypeStreamOperators<Label>("Label");
    return qRegisterMetaTypeStreamOperators<Marker>("Marker"), qMetaTypeId<Marker>();
}
const int kMarkerType = registerTypes();

Marker markerOf(const AbstractExtData& data) { return data.value().value<Marker>(); }

int drawCalls = 0;
void countDraw(QPainter*, const ViewFilter*, const QVariant&, const QVariant&, GeoPoint2D&, bool) { ++drawCalls; }
void drawNothing(QPainter*, const ViewFilter*, const QVariant&, const QVariant&, GeoPoint2D&, bool) {}

void translateMarker(QVariant& value, const GeoPoint2D& offset)
{
    Marker m = value.value<Marker>();
    m.x += offset.x();
    m.y += offset.y();
    value = QVariant::fromValue(m);
}

// Rotation by 90 degrees about the origin only, enough to see the change land.
void quarterTurn(QVariant& value, double, const GeoPoint2D&)
{
    const Marker m = value.value<Marker>();
    value = QVariant::fromValue(Marker{-m.y, m.x});
}

void mirrorX(QVariant& value)
{
    Marker m = value.value<Marker>();
    m.y = -m.y;
    value = QVariant::fromValue(m);
}

constexpr double kQuarterTurnRadians = 1.5707963267948966;

bool alwaysEqual(const QVariant&, const QVariant&) { return true; }

class TestObject : public CDbObjetVYN {
public:
    TestObject() = default;
    TestObject(const TestObject* source, DbCopy mode) : CDbObjetVYN(source, mode) {}
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }
};

} // namespace

TEST(ExtDataTest, ValueWithoutHandlerGivesNeutralAnswers)
{
    AbstractExtData data(QVariant(42));
    EXPECT_TRUE(data.isValid());
    EXPECT_EQ(data.valueType(), int(QMetaType::Int));
    EXPECT_FALSE(data.pick(GeoPoint2D(0, 0), 1.0));
    EXPECT_FALSE(data.pick(GeoRectangle(0, 1, 0, 1), 1.0));
    EXPECT_FALSE(data.selected());
    EXPECT_TRUE(data.boundingRect(QVariant()).isNULL());
    EXPECT_EQ(data.graphicsItem(), nullptr);
    EXPECT_EQ(data.document(), nullptr);
    EXPECT_FALSE(data.gatherInfo());
    data.translation(GeoPoint2D(1, 1));
    EXPECT_EQ(data.value().toInt(), 42);
    EXPECT_FALSE(AbstractExtData().isValid());
}

TEST(ExtDataTest, EqualityComparesWholeValues)
{
    struct Case {
        const char* name;
        QVariant a, b;
        bool equal;
    } cases[] = {
        {"equal integers", 7, 7, true},
        {"different integers", 7, 8, false},
        {"same first word, different second",
         QVariant::fromValue(TwoWords{1, 2}), QVariant::fromValue(TwoWords{1, 3}), false},
        {"equal two-word values", QVariant::fromValue(TwoWords{1, 2}), QVariant::fromValue(TwoWords{1, 2}), true},
        // Separately built strings: different buffers, same value.
        {"equal labels", QVariant::fromValue(Label{QString("ab") + "cd"}),
         QVariant::fromValue(Label{QString("abc") + "d"}), true},
        {"different labels", QVariant::fromValue(Label{"abcd"}), QVariant::fromValue(Label{"abce"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AbstractExtData(c.a) == AbstractExtData(c.b), c.equal);
        EXPECT_EQ(AbstractExtData(c.a) != AbstractExtData(c.b), !c.equal);
    }
}

TEST(ExtDataTest, HandlerCallbacksChangeTheValueInPlace)
{
    static AbstractExtData::Handler handler{};
    handler.translation = translateMarker;
    handler.rotation = quarterTurn;
    handler.symmetryX = mirrorX;
    AbstractExtData::registerVariantHandler(kMarkerType, &handler);

    AbstractExtData data(QVariant::fromValue(Marker{1, 2}));
    data.translation(GeoPoint2D(10, 20)); // (11, 22)
    data.rotation(kQuarterTurnRadians, GeoPoint2D(0, 0)); // (-22, 11)
    data.symmetryX(); // (-22, -11)
    EXPECT_DOUBLE_EQ(markerOf(data).x, -22);
    EXPECT_DOUBLE_EQ(markerOf(data).y, -11);
}

TEST(ExtDataTest, LaterHandlerReplacesEarlierAndNullCallbacksAreNeutral)
{
    static AbstractExtData::Handler first{};
    static AbstractExtData::Handler second{};
    first.draw = drawNothing;
    second.draw = countDraw; // visible stays null
    second.equal = alwaysEqual;
    AbstractExtData::registerVariantHandler(kMarkerType, &first);
    AbstractExtData::registerVariantHandler(kMarkerType, &second);

    const AbstractExtData data(QVariant::fromValue(Marker{1, 2}));
    GeoPoint2D point;
    drawCalls = 0;
    data.draw(nullptr, nullptr, QVariant(), point, false);
    EXPECT_EQ(drawCalls, 1);
    EXPECT_TRUE(data == AbstractExtData(QVariant::fromValue(Marker{5, 6})));
    AbstractExtData::registerVariantHandler(kMarkerType, nullptr);
}

TEST(ExtDataTest, JsonRoundTripKeepsTheValue)
{
    const AbstractExtData data(QVariant::fromValue(TwoWords{3, 4}));
    AbstractExtData read;
    read.fromJson(data.toJson());
    EXPECT_TRUE(read == data);

    AbstractExtData damaged(7);
    XJsonObject json;
    json.insert(QStringLiteral("value"), QStringLiteral("AAAA"));
    damaged.fromJson(json);
    EXPECT_FALSE(damaged.isValid());
}

TEST(ExtDataTest, ObjectKeepsOneDatumPerTypeAndCopiesThem)
{
    TestObject object;
    object.addExtData(AbstractExtData(1));
    object.addExtData(AbstractExtData(2)); // same type: replaces
    object.addExtData(AbstractExtData(QVariant::fromValue(TwoWords{5, 6})));
    ASSERT_EQ(object.extDatas().size(), 2);
    EXPECT_EQ(object.extData(QMetaType::Int).value().toInt(), 2);
    EXPECT_FALSE(object.extData(QMetaType::Double).isValid());

    for (DbCopy mode : {kNewId, kKeepId}) {
        SCOPED_TRACE(mode);
        const TestObject copy(&object, mode);
        EXPECT_EQ(copy.extDatas(), object.extDatas());
    }

    TestObject read;
    read.fromJson(object.toJson());
    EXPECT_EQ(read.Num_ID(), object.Num_ID());
    EXPECT_EQ(read.extDatas(), object.extDatas());
    EXPECT_FALSE(TestObject().toJson().contains(QStringLiteral("ext_data")));

    EXPECT_EQ(object.removeExtData(QMetaType::Int), 1);
    EXPECT_EQ(object.removeExtData(QMetaType::Int), 0);
}

TEST(ExtDataTest, ListOfDataBelongsToTheCallerNotToAllObjects)
{
    TestObject a, b;
    a.addExtData(AbstractExtData(1));
    b.addExtData(AbstractExtData(2));
    QList<AbstractExtData> ofA = a.extDatas();
    const QList<AbstractExtData> ofB = b.extDatas();
    // A later call on another object must not rewrite the first list.
    ASSERT_EQ(ofA.size(), 1);
    EXPECT_EQ(ofA.first().value().toInt(), 1);
    EXPECT_EQ(ofB.first().value().toInt(), 2);
    ofA.clear();
    EXPECT_EQ(a.extDatas().size(), 1);
}
