// The links of a piece to other pieces: master and clones (by id, through the
// plan) and its owned template.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/Iterators.h"
#include "model/Plan.h"

#include <QSet>

namespace VynSystem {

CDbGroupObject* CDbGroupObject::findGroupeByID(const t_Plan* plan, CDbID id)
{
    if (!plan || id == CDbID::kIdZero)
        return nullptr;
    // The plan's own chain is the order the group iterators of the sides follow.
    for (CDbGroupObject* piece = plan->firstGroup(); piece; piece = piece->nextPiece()) {
        if (piece->Num_ID() == id)
            return piece;
    }
    return nullptr;
}

CDbGroupObject* CDbGroupObject::getMarster() const
{
    if (!m_plan || !isClone())
        return nullptr;
    return findGroupeByID(m_plan, m_masterId);
}

CDbGroupObject* CDbGroupObject::getRacine() const
{
    // A chain read from a file may loop: a piece met twice ends it.
    QSet<const CDbGroupObject*> visited;
    const CDbGroupObject* current = this;
    visited.insert(current);
    while (current->isClone()) {
        const CDbGroupObject* master = current->getMarster();
        if (!master || visited.contains(master))
            break;
        visited.insert(master);
        current = master;
    }
    return const_cast<CDbGroupObject*>(current);
}

short CDbGroupObject::getGeneration() const
{
    QSet<const CDbGroupObject*> visited;
    const CDbGroupObject* current = this;
    visited.insert(current);
    short generation = 0;
    while (current->isClone()) {
        const CDbGroupObject* master = current->getMarster();
        // A master missing from the plan ends the chain where a clone stands:
        // that clone is still one generation below something.
        if (!master) {
            ++generation;
            break;
        }
        if (visited.contains(master))
            break;
        visited.insert(master);
        ++generation;
        current = master;
    }
    return generation;
}

void CDbGroupObject::addClone(CDbID id, bool append)
{
    if (id == Num_ID() || id == CDbID::kIdZero)
        VYN_THROW(AssertionError, QStringLiteral("Num == num_ID || Num == CDbID::kIdZero"));
    if (m_clones.contains(id))
        return;
    if (append)
        m_clones.append(id);
    else
        m_clones.prepend(id);
}

bool CDbGroupObject::removeClone(CDbID id)
{
    if (id == CDbID::kIdZero)
        VYN_THROW(AssertionError, QStringLiteral("Num == CDbID::kIdZero"));
    if (m_clones.isEmpty())
        return false;
    if (!m_clones.removeOne(id))
        return false;
    if (m_clones.isEmpty())
        emitChanged();
    return true;
}

void CDbGroupObject::removeCloneRelations()
{
    m_clones.clear();
    m_masterId = CDbID::kIdZero;
    if (m_lock == eLockOnMaster)
        m_lock = eLockNone;
}

QListEx<CDbGroupObject*> CDbGroupObject::cloneObjects(bool recursive)
{
    QListEx<CDbGroupObject*> result;
    if (!m_plan) {
        m_clones.clear();
        return result;
    }
    // Pieces already listed (or this one) are not walked again: a cycle read
    // from a file ends here instead of recursing for ever.
    QSet<const CDbGroupObject*> listed;
    listed.insert(this);
    QListEx<CDbGroupObject*> pending;
    const auto collect = [&](CDbGroupObject* master, auto& self) -> void {
        for (int i = 0; i < master->m_clones.size();) {
            CDbGroupObject* clone = findGroupeByID(master->m_plan, master->m_clones.at(i));
            if (!clone) {
                master->m_clones.removeAt(i);
                continue;
            }
            ++i;
            if (listed.contains(clone))
                continue;
            listed.insert(clone);
            result.append(clone);
            if (!recursive)
                continue;
            if (clone->m_plan)
                self(clone, self);
            else
                clone->m_clones.clear();
        }
    };
    collect(this, collect);
    return result;
}

void CDbGroupObject::copySewingsID(CDbGroupObject* other)
{
    VYN_REQUIRE(other != nullptr);
    const GabaritObject* theirs = other->getGabarits();
    if (theirs && theirs->getSewingStatus() == SewingNone)
        return;
    GabaritObject* ours = getGabarits();
    if (ours && theirs && ours->Num_ID() == theirs->Num_ID())
        ours->copySewingsID(theirs);
}

void CDbGroupObject::copyCornerID(CDbGroupObject* other)
{
    VYN_REQUIRE(other != nullptr);
    GabaritObject* ours = getFirstGabarit();
    const GabaritObject* theirs = other->getFirstGabarit();
    if (ours && theirs && ours->Num_ID() == theirs->Num_ID())
        ours->copyCornerID(theirs);
}

void CDbGroupObject::copyContourSewingID(CDbGroupObject* other)
{
    VYN_REQUIRE(other != nullptr);
    const GabaritObject* theirs = other->getGabarits();
    if (theirs && theirs->getSewingStatus() == SewingNone)
        return;
    GabaritObject* ours = getGabarits();
    if (ours && theirs && ours->Num_ID() == theirs->Num_ID())
        ours->copyContourSewingID(theirs);
}

void CDbGroupObject::createTemplate(bool make)
{
    if (!make) {
        deleteTemplate();
        return;
    }
    if (m_templateGroup)
        return;
    std::unique_ptr<CDbGroupObject> copy(create(this, false, eCopySameIds));
    copy->m_masterId = CDbID::kIdZero;
    copy->m_selected = false;
    copy->m_lock = eLockNone;
    copy->m_plan = m_plan;
    copy->m_templateFlag = true;
    copy->m_templateGroup.reset();
    setTemplate(copy.release());
}

void CDbGroupObject::setTemplate(CDbGroupObject* templatePiece)
{
    VYN_REQUIRE(templatePiece != nullptr && templatePiece != this && !m_templateFlag);
    // Installing the template already held would free it and keep a dangling pointer.
    if (templatePiece == m_templateGroup.get())
        return;
    m_templateGroup.reset(templatePiece);
    templatePiece->m_plan = m_plan;
    templatePiece->m_templateGroup.reset();
    templatePiece->m_templateFlag = true;
}

std::unique_ptr<CDbGroupObject> CDbGroupObject::detachTemplate()
{
    if (m_templateGroup) {
        m_templateGroup->m_templateFlag = false;
        m_templateGroup->Set_Num_ID(CDbID());
    }
    return std::move(m_templateGroup);
}

void CDbGroupObject::deleteTemplate()
{
    m_templateGroup.reset();
}

} // namespace VynSystem
