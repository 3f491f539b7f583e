// The plan of a document: its pieces in one singly linked chain that runs
// through each piece's next-piece link. The plan does not own the pieces it
// links; clearGroupsPlan (and removePlan) are the operations that destroy them.
// The working operations are pure here: each document side implements them.
#pragma once

#include "core/QListEx.h"
#include "geometry/Rectangle.h"
#include "model/CDbID.h"
#include "model/Iterators.h"
#include "model/Sewing.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace VynSystem {

class BaseFrame;
class CDbGroupObject;
class GestFrames;
class GradationData;
class SewingCorner;
class SewingUserData;

// The frame-locking family of a plan or frame element; the values belong to the
// pattern side's frames.
enum eLockingFamilyType : qint32;

class VYNCONJOIN_EXPORT t_Plan {
public:
    t_Plan() = default;
    // A copy refers to the same chain: the pieces are not duplicated.
    t_Plan(const t_Plan&) = default;
    t_Plan& operator=(const t_Plan&) = default;
    virtual ~t_Plan();

    virtual void transferGroupsToOtherPlan(t_Plan* other) = 0;
    virtual t_Plan* copyOfPlanSelectionObject(DbCopy mode) = 0;
    virtual QListEx<CDbGroupObject*> getPlanGroups(boost::function<bool(CDbGroupObject*)> filter) = 0;
    virtual void havingSeamsSelectUserPlan(QListEx<boost::shared_ptr<SewingUserData>>& seams) = 0;
    virtual void havingCoinsSelectUserPlan(QListEx<CDbGroupObject*>& pieces, QListEx<SewingCorner*>& corners) const = 0;
    virtual GeoRectangle getPlanEncompassingRect() const = 0;
    virtual eSewingStatus havePlanStateSeams() = 0;
    virtual void adjustSeamsStatePlan(GradationData const* nest, eSewingStatus status) = 0;
    virtual void changeIDsInGrPlan() = 0;
    virtual void allSelectionPlan(bool select) = 0;
    virtual void copySelectionPlan(QListEx<CDbGroupObject*> const& pieces, DbCopy mode, t_Plan*& plan,
                                   GestFrames*& frames, bool withFrames)
        = 0;
    virtual eLockingFamilyType determineTypeLockingFamily() = 0;
    virtual t_Plan* copyPlan(DbCopy mode, eIteratorGroup kind) = 0;
    virtual eLockingFamilyType determineTypeLockingFamilyInRelationToGiveElement(BaseFrame* element) = 0;

    // Appends the piece and tells it its plan. The piece's own link must be null
    // (as removeGroup leaves it); a piece already in the plan is refused.
    void addGroupToPlan(CDbGroupObject* piece);
    // Unlinks the piece; it stays alive and planless.
    void removeGroup(CDbGroupObject* piece);
    // Unlinks and destroys every piece.
    void clearGroupsPlan();

    CDbGroupObject* firstGroup() const { return m_firstGroup; }
    CDbGroupObject* lastGroup();
    // The number of pieces the group iterator of that kind visits.
    short getGroupNumber(eIteratorGroup kind) const;

    bool containCloneRelations() const;
    void removeCloneRelations();
    bool contianMirrorGroup() const;
    void removeMirrorGroup();

    // Deletes an empty plan and nulls the pointer.
    static void destroyPlan(t_Plan** plan);
    // Clears and destroys a plan; a null plan is left alone.
    static void removePlan(t_Plan** plan);

    short getActiveViewNum() const { return m_activeViewNum; }
    void setActiveViewNum(short view) { m_activeViewNum = view; }

private:
    // Walks the chain to its end; the cached last piece is never trusted.
    CDbGroupObject* refreshLastGroup();

    short m_activeViewNum = 0;
    CDbGroupObject* m_lastGroup = nullptr;
    CDbGroupObject* m_firstGroup = nullptr;
};

} // namespace VynSystem
