// A concrete point for the model's tests, standing for a side's point class, and a
// guard that installs its three factories for the lifetime of a test.
#pragma once

#include "model/CDbPointVYN.h"

namespace VynSystem {
namespace TestSupport {

class TestPoint : public CDbPointVYN {
public:
    TestPoint() = default;
    explicit TestPoint(const CDbID& id) : CDbPointVYN(id) {}
    TestPoint(const CDbPointVYN* source, DbCopy mode) : CDbPointVYN(source, mode) {}

    // Plain points: the side-specific grading and walks do nothing here.
    void setGradationIrregularSize(const GradationData*, const GeoPoint2D&, const t_1_Based&) override {}
    void symmetryGradationByAngle(double) override {}
    CDbPointVYN* PLI_neighborNotInVectorContourFold(Fold*, bool) override { return nullptr; }
    CDbPointVYN* gabaritNeighborContourVectorByIndex(bool, short) override { return nullptr; }
    void gradeVectorByDirectorUnit(const CDbPointVYN*, const CDbPointVYN*, double, double, short) override {}

    // The implicit (deleted) copy assignment would hide the position assignment.
    using CDbPointVYN::operator=;

    // Gives the point an irregular record (it takes ownership; null makes it regular).
    void adoptIrregularGradation(IrregularGradationData* record)
    {
        if (m_irregularGradation)
            destroyIrregularGradation(&m_irregularGradation);
        m_irregularGradation = record;
    }
};

// Installs the TestPoint factories; the previous ones come back on destruction.
class ScopedTestPointFactories {
public:
    ScopedTestPointFactories() : m_previous(CDbPointVYN::implementations())
    {
        CDbPointVYN::Implementations factories;
        factories.p0 = [] { return static_cast<CDbPointVYN*>(new TestPoint()); };
        factories.p1 = [](const CDbID& id) { return static_cast<CDbPointVYN*>(new TestPoint(id)); };
        factories.p2 = [](const CDbPointVYN* source, DbCopy mode) {
            return static_cast<CDbPointVYN*>(new TestPoint(source, mode));
        };
        CDbPointVYN::setImplementations(factories);
    }
    ~ScopedTestPointFactories() { CDbPointVYN::setImplementations(m_previous); }

    ScopedTestPointFactories(const ScopedTestPointFactories&) = delete;
    ScopedTestPointFactories& operator=(const ScopedTestPointFactories&) = delete;

private:
    CDbPointVYN::Implementations m_previous;
};

} // namespace TestSupport
} // namespace VynSystem
