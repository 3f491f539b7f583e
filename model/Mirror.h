// The mirror of a piece: its symmetry axis (two points of the piece, not owned),
// whether the axis ends are taken in reverse order, and the pairs of identifiers
// of objects that mirror each other. Owned by its piece.
#pragma once

#include "core/QListEx.h"
#include "model/CDbID.h"
#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <QPair>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;

// An identifier as a mirror pair refers to it.
class VYNCONJOIN_EXPORT MirrorID {
public:
    explicit MirrorID(const CDbID& id) : m_id(id) {}
    const CDbID& id() const { return m_id; }
    bool operator==(const MirrorID& other) const { return m_id == other.m_id; }

private:
    CDbID m_id;
};

class VYNCONJOIN_EXPORT MirrorInfomation {
public:
    bool isSwapFirstLast() const { return m_swapFirstLast; }
    void swapFirstLast(bool swap) { m_swapFirstLast = swap; }

private:
    bool m_swapFirstLast = false;
};

class VYNCONJOIN_EXPORT Mirror : public CDbObjetVYN {
public:
    explicit Mirror(CDbGroupObject* owner);
    // The axis is left empty: the copying piece sets it to its own points.
    Mirror(const Mirror* source, DbCopy mode, CDbGroupObject* owner);
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;
    ~Mirror() override;

    // The mirror lists nothing below itself.
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }

    void symmetryAxis(CDbPointVYN** a, CDbPointVYN** b) const;
    void setSymmetryAxis(CDbPointVYN* a, CDbPointVYN* b);
    bool isAxisPoint(const CDbPointVYN* point) const;

    MirrorInfomation& Infos() { return m_infos; }
    const MirrorInfomation& Infos() const { return m_infos; }

    CDbGroupObject* group() const { return m_owner; }
    // The piece must hold this mirror.
    void changeGroup(CDbGroupObject* piece);

    // The pairs of objects that mirror each other; an identifier is in one pair at most.
    void addPair(const CDbID& first, const CDbID& second);
    // 0: in no pair, 1: first of its pair, 2: second.
    short getTagByID(const MirrorID& id) const;

private:
    CDbGroupObject* m_owner = nullptr;
    CDbPointVYN* m_axisA = nullptr;
    CDbPointVYN* m_axisB = nullptr;
    MirrorInfomation m_infos;
    QListEx<QPair<CDbID, CDbID>> m_pairs;
};

} // namespace VynSystem
