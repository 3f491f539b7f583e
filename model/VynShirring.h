// A shirring of an outline: the run of ring points it gathers. A data holder:
// shirring calculations belong to the shirring code.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/PointInterneUser.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbPointVYN;
class GabaritObject;

class VYNCONJOIN_EXPORT VynShirring : public CDbObjetVYN, public t_Point_Interne_User {
public:
    bool refersToInternalPoint(const CDbPointVYN* point) const override;
    void replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint) override;

    VynShirring();
    // Finds its points in `outline` and appends itself to the outline's shirrings.
    VynShirring(VynShirring* source, GabaritObject* sourceOutline, GabaritObject* outline, DbCopy mode);
    VynShirring(const VynShirring&) = delete;
    VynShirring& operator=(const VynShirring&) = delete;
    ~VynShirring() override;

    // Its points are the outline's.
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }
    static void destroyShirring(VynShirring* shirring);

    const QListEx<CDbPointVYN*>& points() const { return m_points; }
    void addPoint(CDbPointVYN* point);
    bool SHR_isInThisShirring(const CDbPointVYN* point, short* index) const;
    void SHR_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);

    bool getSelection() const { return m_selected; }
    void setSelection(bool selected) { m_selected = selected; }

    // The next shirring of the outline, null after the last; not owned.
    VynShirring* SHR_havingShirringNext() const { return m_nextShirring; }
    void SHR_setShirringNext(VynShirring* next) { m_nextShirring = next; }

private:
    VynShirring* m_nextShirring = nullptr;
    QListEx<CDbPointVYN*> m_points;
    bool m_selected = false;
};

} // namespace VynSystem
