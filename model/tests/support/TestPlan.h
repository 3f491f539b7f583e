// A concrete plan and group iterator for the model's tests, standing for a side's
// classes: the iterator follows the pieces' next-piece links and filters by kind as
// the sides do (1 pieces only, 3 groups that are not pieces, any other kind all);
// a guard installs its factory for the lifetime of a test.
#pragma once

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/Iterators.h"
#include "model/Plan.h"

namespace VynSystem {
namespace TestSupport {

class TestGroupIterator : public AbstrIteratorGroup {
public:
    using AbstrIteratorGroup::AbstrIteratorGroup;

    CDbGroupObject* getNext(const CDbGroupObject* group) override
    {
        CDbGroupObject* next = group->nextPiece();
        while (next && !fits(next))
            next = next->nextPiece();
        return next;
    }

    void first(const t_Plan* plan, eIteratorGroup kind) override
    {
        VYN_REQUIRE(plan != nullptr);
        m_kind = kind;
        m_current = plan->firstGroup();
        while (m_current && !fits(m_current))
            m_current = m_current->nextPiece();
        m_exhausted = m_current == nullptr;
    }

private:
    bool fits(const CDbGroupObject* group) const
    {
        switch (m_kind) {
        case kPiecesOnly:
            return group->isPiece();
        case kGroupsNotPieces:
            return !group->isPiece();
        default:
            return true;
        }
    }
};

// Installs the TestGroupIterator factory; the previous one comes back on destruction.
class ScopedTestGroupIterator {
public:
    ScopedTestGroupIterator() : m_previous(AbstrIteratorGroup::implementation())
    {
        AbstrIteratorGroup::registerImplementation([](CDbGroupObject* group, eIteratorGroup kind) {
            return boost::shared_ptr<AbstrIteratorGroup>(new TestGroupIterator(group, kind));
        });
    }
    ~ScopedTestGroupIterator() { AbstrIteratorGroup::registerImplementation(m_previous); }

    ScopedTestGroupIterator(const ScopedTestGroupIterator&) = delete;
    ScopedTestGroupIterator& operator=(const ScopedTestGroupIterator&) = delete;

private:
    AbstrIteratorGroup::Factory m_previous;
};

// The side operations that the tests reach are those that move pieces; the others
// belong to the document sides and refuse here.
class TestPlan : public t_Plan {
public:
    TestPlan() = default;
    ~TestPlan() override { ++destroyed; }

    void transferGroupsToOtherPlan(t_Plan* other) override
    {
        VYN_REQUIRE(other != nullptr);
        while (CDbGroupObject* piece = firstGroup()) {
            removeGroup(piece);
            other->addGroupToPlan(piece);
        }
    }
    QListEx<CDbGroupObject*> getPlanGroups(boost::function<bool(CDbGroupObject*)> filter) override
    {
        QListEx<CDbGroupObject*> groups;
        for (CDbGroupObject* piece = firstGroup(); piece; piece = piece->nextPiece()) {
            if (filter(piece))
                groups.append(piece);
        }
        return groups;
    }

    t_Plan* copyOfPlanSelectionObject(DbCopy) override { refuse(); }
    void havingSeamsSelectUserPlan(QListEx<boost::shared_ptr<SewingUserData>>&) override { refuse(); }
    void havingCoinsSelectUserPlan(QListEx<CDbGroupObject*>&, QListEx<SewingCorner*>&) const override { refuse(); }
    GeoRectangle getPlanEncompassingRect() const override { refuse(); }
    eSewingStatus havePlanStateSeams() override { refuse(); }
    void adjustSeamsStatePlan(GradationData const*, eSewingStatus) override { refuse(); }
    void changeIDsInGrPlan() override { refuse(); }
    void allSelectionPlan(bool) override { refuse(); }
    void copySelectionPlan(QListEx<CDbGroupObject*> const&, DbCopy, t_Plan*&, GestFrames*&, bool) override
    {
        refuse();
    }
    eLockingFamilyType determineTypeLockingFamily() override { refuse(); }
    t_Plan* copyPlan(DbCopy, eIteratorGroup) override { refuse(); }
    eLockingFamilyType determineTypeLockingFamilyInRelationToGiveElement(BaseFrame*) override { refuse(); }

    // How many test plans were deleted, to see a destroy happen.
    static inline int destroyed = 0;

private:
    [[noreturn]] static void refuse()
    {
        VYN_THROW(UnsupportedFeature, QStringLiteral("Not a part of the test plan"));
    }
};

} // namespace TestSupport
} // namespace VynSystem
