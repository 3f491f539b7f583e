// The root of every model object: its id and the extension data other modules
// attach to it, with the operations every object answers (JSON form, renumbering,
// owned objects, the hooks of clone propagation).
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "model/CDbID.h"
#include "model/ExtData.h"
#include "model/VynConjoinGlobal.h"

#include <QList>
#include <QMap>

namespace VynSystem {

class CDbGroupObject;
class CDbProvideParams;

class VYNCONJOIN_EXPORT CDbObjetVYN {
public:
    CDbObjetVYN(const CDbObjetVYN& other) = default;
    CDbObjetVYN& operator=(const CDbObjetVYN& other) = default;

    virtual XJsonObject toJson() const;
    virtual void fromJson(const XJsonObject& json);
    virtual ~CDbObjetVYN();

    // Fresh ids for this object, then for each object subObjects() lists (those
    // directly, without recursing into their own sub-objects).
    virtual void changeAllID();
    virtual QListEx<CDbObjetVYN*> subObjects() const = 0;

    // Clone propagation hooks; a kind that does not take part answers false.
    virtual bool addClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params);
    virtual bool removeClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params);
    virtual bool modifyClone(const CDbGroupObject* master, CDbObjetVYN* counterpart, CDbGroupObject* clone,
                             const CDbProvideParams& params);
    virtual bool changeClonePointStatus(const CDbGroupObject* master, CDbGroupObject* clone,
                                        const CDbProvideParams& params);
    virtual bool modifyCloneGabairtTransfert(const CDbGroupObject* master, CDbGroupObject* clone,
                                             CDbObjetVYN* counterpart, const CDbProvideParams& params);
    virtual bool cloneDifferentUtil(bool flag, CDbObjetVYN* other, const CDbGroupObject* master,
                                    CDbObjetVYN* counterpart, CDbGroupObject* clone, const CDbProvideParams& params);
    virtual void destroyCloneElementParamsInstant();

    bool isCloneDifferent(CDbObjetVYN* other, const CDbProvideParams& params);

    const CDbID& Num_ID() const { return m_id; }
    void Create_ID();
    // Refused for an object without id: only identified objects may be renumbered.
    void Set_Num_ID(const CDbID& id);

    void addExtData(const AbstractExtData& data);
    AbstractExtData extData(int type) const;
    // Copies in ascending type order; changing the list does not change the object.
    QList<AbstractExtData> extDatas() const;
    int removeExtData(int type);

protected:
    CDbObjetVYN();
    // An object without id: the id must be kIdZero.
    explicit CDbObjetVYN(const CDbID& id);
    CDbObjetVYN(const CDbObjetVYN* source, DbCopy mode);

private:
    CDbID m_id;
    QMap<qint32, AbstractExtData> m_extData;
};

} // namespace VynSystem
