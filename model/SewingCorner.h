// A seam corner of an outline: where one seam finishes (side 1) and the next
// starts (side 2), with its type, user flag, selection and the border and
// internal points it is built on. A data holder: corner geometry belongs to the
// seam code.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbPointVYN;
class GabaritObject;
class Sewing;
enum eCoteSewing : qint32;

class VYNCONJOIN_EXPORT SewingCorner : public CDbObjetVYN {
public:
    SewingCorner();
    // Its seams and points become those of `outline` at the same places.
    SewingCorner(GabaritObject* sourceOutline, GabaritObject* outline, SewingCorner* source, DbCopy mode);
    SewingCorner(const SewingCorner&) = delete;
    SewingCorner& operator=(const SewingCorner&) = delete;
    ~SewingCorner() override;

    // Its points are the outline's.
    QListEx<CDbObjetVYN*> subObjects() const override { return {}; }

    short type() const { return m_type; }
    void setType(short type) { m_type = type; }
    bool getIsUserCorner() const { return m_userCorner; }
    void setIsUserCorner(bool user) { m_userCorner = user; }
    // Side 1: the seam finishing here; side 2: the seam starting here.
    Sewing* getSewing(short side) const;
    void setSewing(short side, Sewing* seam);
    bool getSelection() const { return m_selected; }
    void setSelection(bool selected) { m_selected = selected; }
    CDbPointVYN* borderVector() const { return m_border; }
    CDbPointVYN* internalVector() const { return m_internal; }
    void adjustBorderVector(CDbPointVYN* point) { m_border = point; }
    void adjustInternalVector(CDbPointVYN* point) { m_internal = point; }
    // A user corner keeps its border point.
    void cancelBorderVector();
    // The finishing seam's side-2 point at that position, else the starting seam's
    // side-1 point; a corner without seams answers its own border (position 2) or
    // internal point.
    CDbPointVYN* getVector(short position) const;
    // The corner is the free `end` of its only seam: for end 1 a seam starts here and
    // none finishes, for end 2 the reverse.
    bool isEndOfCoteSewing(eCoteSewing end) const;
    // The corner of `searched` that joins the seams carrying the ids of this corner's
    // seams; `own` is only required.
    SewingCorner* havingCornerEquivalentAccordingSewingID(const GabaritObject* searched,
                                                          const GabaritObject* own) const;
    // Takes `other`'s ids: the clone model provides it.
    void copyID(SewingCorner* other);

    // The next corner of the outline, null after the last; not owned.
    SewingCorner* getNextSewingCorner() const { return m_nextCorner; }
    void setNextSewingCorner(SewingCorner* next) { m_nextCorner = next; }

private:
    SewingCorner* m_nextCorner = nullptr;
    short m_type = 1;
    bool m_userCorner = false;
    bool m_selected = false;
    Sewing* m_finishing = nullptr;
    Sewing* m_starting = nullptr;
    CDbPointVYN* m_border = nullptr;
    CDbPointVYN* m_internal = nullptr;
};

} // namespace VynSystem
