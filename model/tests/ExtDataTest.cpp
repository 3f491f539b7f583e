// Extension data: neutral answers, handler forwarding, value equality, the JSON
// form, and how model objects store and copy their data.
#include "model/CDbObjetVYN.h"
#include "model/ExtData.h"

#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"

#include "core/VynErrors.h"

#include <QColor>
#include <QDataStream>
#include <QMetaType>
#include <QPointF>
#include <QRect>

#include <functional>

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

    // Three bytes where a type id needs four: refused, the datum keeps its value.
    AbstractExtData damaged(7);
    XJsonObject json;
    json.insert(QStringLiteral("value"), QStringLiteral("AAAA"));
    EXPECT_THROW(damaged.fromJson(json), FormatError);
    EXPECT_EQ(damaged.value(), QVariant(7));
}

namespace {

// The stored form of extension data: QDataStream version 11, big-endian.
QByteArray storedBytes(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    write(stream);
    return bytes;
}

XJsonObject extDataJson(const QByteArray& bytes)
{
    XJsonObject json;
    json.insert(QStringLiteral("value"), QString::fromLatin1(bytes.toBase64()));
    return json;
}

// A variant header: type id, null flag.
void header(QDataStream& stream, quint32 typeId) { stream << typeId << qint8(0); }

constexpr quint32 kListType = QMetaType::QVariantList;
constexpr quint32 kMapType = QMetaType::QVariantMap;

} // namespace

TEST(ExtDataTest, HostileValuesAreRefusedAndTheDatumKept)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        // 9 bytes declaring 0x10000000 list entries (Qt's reader reserved them all).
        {"huge list count", storedBytes([](QDataStream& s) { header(s, kListType); s << quint32(0x10000000); })},
        {"huge map count", storedBytes([](QDataStream& s) { header(s, kMapType); s << quint32(0x10000000); })},
        // Lists nested 30000 deep (Qt's reader overflowed the stack).
        {"deep nesting", storedBytes([](QDataStream& s) {
             for (int i = 0; i < 30000; ++i) {
                 header(s, kListType);
                 s << quint32(1);
             }
             header(s, QMetaType::Int);
             s << qint32(1);
         })},
        {"text longer than the data", storedBytes([](QDataStream& s) {
             header(s, QMetaType::QString);
             s << quint32(0x7FFFFFF0);
         })},
        {"odd text length", storedBytes([](QDataStream& s) { header(s, QMetaType::QString); s << quint32(3) << qint8(0) << qint16(0); })},
        {"type no module stores", storedBytes([](QDataStream& s) { header(s, QMetaType::QBitArray); s << quint32(0); })},
        {"unknown user type", storedBytes([](QDataStream& s) { header(s, 127); s << QByteArray("NoSuchType"); })},
        {"colour spec outside QColor::Spec", storedBytes([](QDataStream& s) {
             header(s, QMetaType::QColor);
             s << qint8(9) << quint16(0xFFFF) << quint16(0) << quint16(0) << quint16(0) << quint16(0);
         })},
        {"trailing bytes", storedBytes([](QDataStream& s) { header(s, QMetaType::Int); s << qint32(1) << qint32(2); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbstractExtData data(QStringLiteral("kept"));
        EXPECT_THROW(data.fromJson(extDataJson(c.bytes)), FormatError);
        EXPECT_EQ(data.value(), QVariant(QStringLiteral("kept")));
    }
}

TEST(ExtDataTest, NestingUpToTheLimitIsRead)
{
    // 32 lists inside each other around one integer is the deepest accepted.
    for (int depth : {31, 32, 33}) {
        SCOPED_TRACE(depth);
        const QByteArray bytes = storedBytes([depth](QDataStream& s) {
            for (int i = 0; i < depth; ++i) {
                header(s, kListType);
                s << quint32(1);
            }
            header(s, QMetaType::Int);
            s << qint32(5);
        });
        AbstractExtData data;
        if (depth <= 32) {
            data.fromJson(extDataJson(bytes));
            QVariant inner = data.value();
            for (int i = 0; i < depth; ++i)
                inner = inner.toList().value(0);
            EXPECT_EQ(inner, QVariant(5));
        } else {
            EXPECT_THROW(data.fromJson(extDataJson(bytes)), FormatError);
        }
    }
}

TEST(ExtDataTest, PlainValuesRoundTrip)
{
    const QVariantMap map{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), QStringList{"x", ""}}};
    const QVariant values[] = {
        QVariant(true), QVariant(-3), QVariant(7u), QVariant(qlonglong(-1099511627776)), QVariant(2.25),
        QVariant(QStringLiteral("t\u00e9xt")), QVariant(QByteArray("\0\1", 2)), QVariant(QVariantList{1, "two", map}),
        QVariant(QPointF(1, 2)), QVariant(QRect(1, 2, 3, 4)), QVariant(QColor(10, 20, 30, 40)),
        QVariant(QColor::fromHsv(100, 50, 25))};
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.typeName());
        AbstractExtData read;
        read.fromJson(AbstractExtData(value).toJson());
        EXPECT_EQ(read.value(), value);
    }
}

TEST(ExtDataTest, ObjectWithADamagedDatumIsLeftWhole)
{
    TestObject object;
    object.addExtData(AbstractExtData(1));
    const CDbID id = object.Num_ID();

    TestObject source;
    source.addExtData(AbstractExtData(QStringLiteral("fine")));
    XJsonObject json = source.toJson();
    XJsonArray data = json.value(QStringLiteral("ext_data")).toArray();
    data.append(extDataJson(storedBytes([](QDataStream& s) { header(s, kListType); s << quint32(0x10000000); })));
    json.insert(QStringLiteral("ext_data"), data);

    EXPECT_THROW(object.fromJson(json), FormatError);
    EXPECT_EQ(object.Num_ID(), id);
    ASSERT_EQ(object.extDatas().size(), 1);
    EXPECT_EQ(object.extData(QMetaType::Int).value(), QVariant(1));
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
