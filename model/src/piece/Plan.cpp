// The chain operations of the plan. The chain is walked on every call that needs
// its end: the cached last piece is a hint for the sides, never trusted here.
#include "model/Plan.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"

namespace VynSystem {

namespace {

// The pieces a group iterator of that kind visits, collected before any of them
// changes, so that a body may unlink or destroy the piece it is given.
QListEx<CDbGroupObject*> groupsOf(const t_Plan* plan, eIteratorGroup kind)
{
    QListEx<CDbGroupObject*> groups;
    const boost::shared_ptr<AbstrIteratorGroup> iterator = AbstrIteratorGroup::create(plan, kind);
    CDbGroupObject* group = nullptr;
    while (iterator->next(group))
        groups.append(group);
    return groups;
}

} // namespace

t_Plan::~t_Plan() = default;

CDbGroupObject* t_Plan::refreshLastGroup()
{
    m_lastGroup = m_firstGroup;
    while (m_lastGroup && m_lastGroup->nextPiece())
        m_lastGroup = m_lastGroup->nextPiece();
    return m_lastGroup;
}

void t_Plan::addGroupToPlan(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    // A piece linked in twice would close the chain into a cycle that no walk leaves.
    for (const CDbGroupObject* member = m_firstGroup; member; member = member->nextPiece())
        VYN_REQUIRE(member != piece);
    if (refreshLastGroup())
        m_lastGroup->setNextPiece(piece);
    else
        m_firstGroup = piece;
    m_lastGroup = piece;
    piece->setPlan(this);
}

void t_Plan::removeGroup(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    VYN_REQUIRE(m_firstGroup != nullptr);
    CDbGroupObject* predecessor = nullptr;
    CDbGroupObject* current = m_firstGroup;
    while (current != piece) {
        predecessor = current;
        current = current->nextPiece();
        VYN_REQUIRE(current != nullptr);
    }
    if (predecessor)
        predecessor->setNextPiece(piece->nextPiece());
    else
        m_firstGroup = piece->nextPiece();
    piece->setNextPiece(nullptr);
    m_lastGroup = nullptr;
    piece->setPlan(nullptr);
}

void t_Plan::clearGroupsPlan()
{
    for (CDbGroupObject* piece : groupsOf(this, kEveryGroup)) {
        removeGroup(piece);
        CDbGroupObject::destroyGroup(&piece);
    }
}

CDbGroupObject* t_Plan::lastGroup()
{
    return refreshLastGroup();
}

short t_Plan::getGroupNumber(eIteratorGroup kind) const
{
    return static_cast<short>(groupsOf(this, kind).size());
}

bool t_Plan::containCloneRelations() const
{
    for (const CDbGroupObject* piece : groupsOf(this, kEveryGroup)) {
        if (piece->isClone() || piece->isMaster())
            return true;
    }
    return false;
}

void t_Plan::removeCloneRelations()
{
    for (CDbGroupObject* piece : groupsOf(this, kEveryGroup))
        piece->removeCloneRelations();
}

bool t_Plan::contianMirrorGroup() const
{
    for (const CDbGroupObject* piece : groupsOf(this, kEveryGroup)) {
        if (piece->isMirror())
            return true;
    }
    return false;
}

void t_Plan::removeMirrorGroup()
{
    // The templates lose theirs too: a template is the piece as it was.
    for (CDbGroupObject* piece : groupsOf(this, kEveryGroup)) {
        piece->setMirror(nullptr);
        if (CDbGroupObject* pieceTemplate = piece->getTemplate())
            pieceTemplate->setMirror(nullptr);
    }
}

void t_Plan::destroyPlan(t_Plan** plan)
{
    VYN_REQUIRE(plan != nullptr && *plan != nullptr);
    VYN_REQUIRE((*plan)->m_firstGroup == nullptr);
    delete *plan;
    *plan = nullptr;
}

void t_Plan::removePlan(t_Plan** plan)
{
    if (!plan || !*plan)
        return;
    (*plan)->clearGroupsPlan();
    destroyPlan(plan);
}

} // namespace VynSystem
