// The base of the model objects that have two ends and a count of points
// (points, curves, lines): the root object plus a flag word whose meaning the
// derived kinds own.
#pragma once

#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

namespace VynSystem {

class CDbPointVYN;

class VYNCONJOIN_EXPORT CDbGeoObjetVYN : public CDbObjetVYN {
public:
    enum e_Cote : qint32 { begin = 0, end = 1 };

    CDbGeoObjetVYN(const CDbGeoObjetVYN& other) = default;
    CDbGeoObjetVYN& operator=(const CDbGeoObjetVYN& other) = default;
    ~CDbGeoObjetVYN() override;

    virtual CDbPointVYN* endPoint(e_Cote side) const = 0;
    virtual void setEndPoint(e_Cote side, CDbPointVYN* point) = 0;
    virtual void reverse() = 0;
    virtual qint16 pointNumber() const = 0;

    // Each kind settles what the flag word means; the model's algorithms read and
    // set it on objects of any kind.
    qint32 geoFlags() const { return m_geoFlags; }
    void setGeoFlags(qint32 flags) { m_geoFlags = flags; }

protected:
    CDbGeoObjetVYN();
    // An object without id: the id must be kIdZero.
    explicit CDbGeoObjetVYN(const CDbID& id);
    // The flag word starts at 0: each kind decides whether its copies carry it.
    CDbGeoObjetVYN(const CDbGeoObjetVYN* source, DbCopy mode);

private:
    qint32 m_geoFlags = 0;
};

} // namespace VynSystem
