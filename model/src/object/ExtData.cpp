// Extension data: handler lookup, the neutral answers, equality and the JSON form.
// The registry is filled at start-up and read without a lock afterwards.
#include "model/ExtData.h"

#include "core/VariantStream.h"
#include "core/VynErrors.h"
#include "geometry/Rectangle.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QMap>
#include <QMetaType>

namespace VynSystem {

namespace {

const QString kValueKey = QStringLiteral("value");
constexpr int kStreamVersion = QDataStream::Qt_4_5; // version 11, the stored form
// Lists and maps inside one datum; far beyond what a module stores, far below the stack.
constexpr int kMaxValueNesting = 32;

QMap<int, AbstractExtData::Handler*>& handlerRegistry()
{
    static QMap<int, AbstractExtData::Handler*> registry;
    return registry;
}

bool isPointerTypeName(const char* name)
{
    const QByteArray text(name);
    return text.endsWith('*');
}

// The value's own stream form; empty when the type has no stream operators.
QByteArray streamForm(const QVariant& value, bool* ok)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    *ok = QMetaType::save(stream, value.userType(), value.constData());
    return bytes;
}

} // namespace

AbstractExtData::AbstractExtData(const QVariant& value) : m_value(value) {}

const AbstractExtData::Handler* AbstractExtData::handler() const
{
    return handlerRegistry().value(valueType(), nullptr);
}

void AbstractExtData::registerVariantHandler(int type, Handler* handler)
{
    handlerRegistry().insert(type, handler);
}

XJsonObject AbstractExtData::toJson() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << m_value;
    XJsonObject json;
    json.insert(kValueKey, QString::fromLatin1(bytes.toBase64()));
    return json;
}

void AbstractExtData::fromJson(const XJsonObject& json)
{
    const QByteArray bytes = QByteArray::fromBase64(json.value(kValueKey).toString().toLatin1());
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
    // Plain values and the types modules registered with stream operators; a damaged,
    // hostile or unknown value raises FormatError and the datum keeps its value.
    VariantReadRules rules;
    rules.maxNesting = kMaxValueNesting;
    rules.acceptUserTypes = true;
    const QVariant value = readCheckedVariant(stream, rules);
    if (!stream.atEnd())
        VYN_THROW(FormatError, QStringLiteral("Extension data with trailing bytes"));
    m_value = value;
}

bool AbstractExtData::operator==(const AbstractExtData& other) const
{
    const Handler* h = handler();
    if (h && h->equal)
        return h->equal(m_value, other.m_value);

    const bool sameUserType = m_value.type() == QVariant::UserType && other.m_value.type() == QVariant::UserType
        && m_value.userType() == other.m_value.userType();
    const char* name = QMetaType::typeName(m_value.userType());
    // Without a comparator QVariant compares raw bytes, which differ for equal values
    // that hold pointers (strings, lists); the stream forms compare the values.
    if (sameUserType && name && *name && !isPointerTypeName(name)
        && !QMetaType::hasRegisteredComparators(m_value.userType())) {
        bool thisStreamed = false;
        bool otherStreamed = false;
        const QByteArray thisForm = streamForm(m_value, &thisStreamed);
        const QByteArray otherForm = streamForm(other.m_value, &otherStreamed);
        if (thisStreamed && otherStreamed)
            return thisForm == otherForm;
    }
    return m_value == other.m_value;
}

void AbstractExtData::draw(QPainter* painter, const ViewFilter* filter, const QVariant& context, GeoPoint2D& point,
                           bool flag) const
{
    const Handler* h = handler();
    if (h && h->draw)
        h->draw(painter, filter, m_value, context, point, flag);
}

GeoRectangle AbstractExtData::boundingRect(const QVariant& context) const
{
    const Handler* h = handler();
    return h && h->boundingRect ? h->boundingRect(context, m_value) : GeoRectangle();
}

QGraphicsItem* AbstractExtData::graphicsItem() const
{
    const Handler* h = handler();
    return h && h->graphicsItem ? h->graphicsItem(m_value) : nullptr;
}

bool AbstractExtData::visible(const ViewFilter& filter) const
{
    const Handler* h = handler();
    return h && h->visible ? h->visible(m_value, filter) : false;
}

void AbstractExtData::setDocument(const CDbVYNDocument* document)
{
    const Handler* h = handler();
    if (h && h->setDocument)
        h->setDocument(m_value, document);
}

const CDbVYNDocument* AbstractExtData::document() const
{
    const Handler* h = handler();
    return h && h->document ? h->document(m_value) : nullptr;
}

bool AbstractExtData::selected() const
{
    const Handler* h = handler();
    return h && h->selected ? h->selected(m_value) : false;
}

void AbstractExtData::setSelected(bool selected)
{
    const Handler* h = handler();
    if (h && h->setSelected)
        h->setSelected(m_value, selected);
}

bool AbstractExtData::pick(const GeoPoint2D& point, double tolerance) const
{
    const Handler* h = handler();
    return h && h->pickPoint ? h->pickPoint(m_value, point, tolerance) : false;
}

bool AbstractExtData::pick(const GeoRectangle& rectangle, double tolerance) const
{
    const Handler* h = handler();
    return h && h->pickRect ? h->pickRect(m_value, rectangle, tolerance) : false;
}

boost::shared_ptr<ShapeInfo> AbstractExtData::gatherInfo()
{
    const Handler* h = handler();
    return h && h->gatherInfo ? h->gatherInfo(m_value) : boost::shared_ptr<ShapeInfo>();
}

void AbstractExtData::translation(const GeoPoint2D& offset)
{
    const Handler* h = handler();
    if (h && h->translation)
        h->translation(m_value, offset);
}

void AbstractExtData::rotation(double angle, const GeoPoint2D& centre)
{
    const Handler* h = handler();
    if (h && h->rotation)
        h->rotation(m_value, angle, centre);
}

void AbstractExtData::symmetryX()
{
    const Handler* h = handler();
    if (h && h->symmetryX)
        h->symmetryX(m_value);
}

} // namespace VynSystem
