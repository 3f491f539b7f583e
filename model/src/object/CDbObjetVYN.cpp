// The root object: identity, extension data and the neutral clone hooks.
#include "model/CDbObjetVYN.h"

#include "core/VynErrors.h"

#include <QJsonArray>

namespace VynSystem {

namespace {
const QString kIdKey = QStringLiteral("id");
const QString kExtDataKey = QStringLiteral("ext_data");
} // namespace

CDbObjetVYN::CDbObjetVYN() = default;

CDbObjetVYN::CDbObjetVYN(const CDbID& id) : m_id(CDbID::kIdZero)
{
    VYN_REQUIRE(id == CDbID::kIdZero);
}

CDbObjetVYN::CDbObjetVYN(const CDbObjetVYN* source, DbCopy mode) : m_id(CDbID::kIdZero)
{
    VYN_REQUIRE(source != nullptr);
    m_id = mode == kNewId ? CDbID() : source->m_id;
    for (const AbstractExtData& data : source->m_extData)
        addExtData(data);
}

CDbObjetVYN::~CDbObjetVYN() = default;

XJsonObject CDbObjetVYN::toJson() const
{
    XJsonObject json;
    json.insert(kIdKey, m_id.toJson());
    XJsonArray extData;
    for (const AbstractExtData& data : m_extData)
        extData.append(data.toJson());
    if (!extData.isEmpty())
        json.insert(kExtDataKey, extData);
    return json;
}

void CDbObjetVYN::fromJson(const XJsonObject& json)
{
    // Every datum is read before anything changes: a damaged one refuses the object whole.
    QList<AbstractExtData> read;
    for (const XJsonValue& element : json.value(kExtDataKey).toArray()) {
        AbstractExtData data;
        data.fromJson(element.toObject());
        read.append(data);
    }
    m_id.fromJson(json.value(kIdKey).toObject());
    for (const AbstractExtData& data : read)
        addExtData(data);
}

void CDbObjetVYN::changeAllID()
{
    m_id = CDbID();
    for (CDbObjetVYN* sub : subObjects()) {
        if (sub)
            sub->m_id = CDbID();
    }
}

bool CDbObjetVYN::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&) { return false; }

bool CDbObjetVYN::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&) { return false; }

bool CDbObjetVYN::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    return false;
}

bool CDbObjetVYN::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    return false;
}

bool CDbObjetVYN::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                              const CDbProvideParams&)
{
    return false;
}

bool CDbObjetVYN::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*,
                                     const CDbProvideParams&)
{
    return false;
}

void CDbObjetVYN::destroyCloneElementParamsInstant() {}

bool CDbObjetVYN::isCloneDifferent(CDbObjetVYN* other, const CDbProvideParams& params)
{
    return cloneDifferentUtil(false, other, nullptr, nullptr, nullptr, params);
}

void CDbObjetVYN::Create_ID() { m_id = CDbID(); }

void CDbObjetVYN::Set_Num_ID(const CDbID& id)
{
    VYN_REQUIRE(m_id != CDbID::kIdZero);
    m_id = id;
}

void CDbObjetVYN::addExtData(const AbstractExtData& data) { m_extData.insert(data.valueType(), data); }

AbstractExtData CDbObjetVYN::extData(int type) const { return m_extData.value(type); }

QList<AbstractExtData> CDbObjetVYN::extDatas() const { return m_extData.values(); }

int CDbObjetVYN::removeExtData(int type) { return m_extData.remove(type); }

} // namespace VynSystem
