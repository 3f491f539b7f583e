// Object ids and their JSON form. Reading an id withdraws it from the allocator so
// that an id a document already uses is never handed out again.
#include "model/CDbID.h"

#include "core/VynErrors.h"
#include "model/AppID.h"

#include <limits>
#include <ostream>

namespace VynSystem {

namespace {
const QString kValueKey = QStringLiteral("value");
} // namespace

const CDbID CDbID::kIdZero(0);

CDbID::CDbID() : m_value(GetManagerID().ConsumeNextID()) {}

CDbID::CDbID(qint32 value) : m_value(value) {}

CDbID::~CDbID() = default;

CDbID CDbID::Inverse() const
{
    // The lowest value has no positive counterpart; the allocator never hands it out.
    VYN_REQUIRE(m_value != std::numeric_limits<qint32>::min());
    return CDbID(-m_value);
}

AppID& CDbID::GetManagerID()
{
    static AppID manager;
    return manager;
}

XJsonObject CDbID::toJson() const
{
    XJsonObject json;
    json.insert(kValueKey, QString::number(m_value, 10));
    return json;
}

CDbID& CDbID::fromJson(const XJsonObject& json)
{
    const QString text = json.value(kValueKey).toString();
    bool isNumber = false;
    const qlonglong wide = text.toLongLong(&isNumber, 10);
    // Missing or non-numeric text reads as "no id"; a number that does not fit
    // 32 bits would be truncated into some other object's id.
    if (isNumber && (wide < std::numeric_limits<qint32>::min() || wide > std::numeric_limits<qint32>::max()))
        VYN_THROW(FormatError, QStringLiteral("Object id out of range: %1").arg(text));
    m_value = isNumber ? qint32(wide) : 0;
    GetManagerID().ConsumeID({*this});
    return *this;
}

getIdValue::~getIdValue() = default;

std::ostream& operator<<(std::ostream& out, const CDbID& id)
{
    return out << id.m_value;
}

} // namespace VynSystem
