// The identity of a model object: a 32-bit signed value, 0 meaning "no id",
// negative values the inverses that mirrors pair objects with. Fresh values come
// from the application-wide allocator (AppID).
#pragma once

#include "core/XJson.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <iosfwd>

namespace VynSystem {

class AppID;

// The copy mode of every copying constructor and create function of the model.
enum DbCopy { kNewId = 0, kKeepId = 1 };

class VYNCONJOIN_EXPORT CDbID {
public:
    static const CDbID kIdZero;

    CDbID();
    CDbID(qint32 value);
    CDbID(const CDbID& other) = default;
    CDbID& operator=(const CDbID& other) = default;
    virtual ~CDbID();

    bool isZero() const { return m_value == 0; }
    bool isMinus() const { return m_value < 0; }
    bool positive() const { return m_value > 0; }
    CDbID Inverse() const;

    XJsonObject toJson() const;
    CDbID& fromJson(const XJsonObject& json);

    bool operator==(const CDbID& other) const { return m_value == other.m_value; }
    bool operator!=(const CDbID& other) const { return m_value != other.m_value; }
    bool operator<(const CDbID& other) const { return m_value < other.m_value; }
    bool operator>(const CDbID& other) const { return m_value > other.m_value; }
    bool operator<=(const CDbID& other) const { return m_value <= other.m_value; }
    bool operator>=(const CDbID& other) const { return m_value >= other.m_value; }

    // The application's single allocator, created on first use.
    static AppID& GetManagerID();

private:
    friend struct getIdValue;
    friend VYNCONJOIN_EXPORT std::ostream& operator<<(std::ostream& out, const CDbID& id);

    qint32 m_value;
};

// Reads an id's value, which CDbID itself does not expose.
struct VYNCONJOIN_EXPORT getIdValue : public CDbID {
    getIdValue(const CDbID& id) : CDbID(id) {}
    getIdValue(const getIdValue& other) = default;
    getIdValue(getIdValue&& other) = default;
    ~getIdValue() override;

    operator qint32() const { return m_value; }
};

VYNCONJOIN_EXPORT std::ostream& operator<<(std::ostream& out, const CDbID& id);

} // namespace VynSystem
