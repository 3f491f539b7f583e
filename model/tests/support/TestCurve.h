// A concrete curve for the model's tests, standing for a side's curve class, and a
// guard that installs its two factories for the lifetime of a test. Use it together
// with ScopedTestPointFactories (the curve makes its points through the point factories).
#pragma once

#include "model/CurveObject.h"

#include <functional>
#include <memory>

namespace VynSystem {
namespace TestSupport {

class TestCurve : public CurveObject {
public:
    // What splitCurveGraded does; the default refuses every cut.
    using SplitGraded = std::function<bool(TestCurve& curve, CDbPointVYN* at, const GradationData* nest,
                                           CurveObject** first, CurveObject** second)>;

    TestCurve() = default;
    TestCurve(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end) : CurveObject(start, control, end) {}
    TestCurve(const CurveObject* source, bool copyEnds, bool copyIntermediates, DbCopy mode)
        : CurveObject(source, copyEnds, copyIntermediates, mode)
    {
    }
    TestCurve(const CurveObject* source, DbCopy mode, const QListEx<CDbPointVYN*>& points)
        : CurveObject(source, mode, points)
    {
    }

    CurveObject* duplicate(bool copyEnds, bool copyIntermediates, DbCopy mode) const override
    {
        auto* copy = new TestCurve(this, copyEnds, copyIntermediates, mode);
        copy->splitGraded = splitGraded;
        return copy;
    }

    GeoRectangle getCurveBoundingBySize(const GradationData*, short) override { return GeoRectangle(); }

    bool splitCurveGraded(CDbPointVYN* at, const GradationData* nest, bool, const GeoPoint2D*, CurveObject** first,
                          CurveObject** second, bool*) override
    {
        return splitGraded ? splitGraded(*this, at, nest, first, second) : false;
    }

    using CurveObject::storedPoints;

    SplitGraded splitGraded;
};

// Installs the TestCurve factories; the previous ones come back on destruction.
class ScopedTestCurveFactories {
public:
    ScopedTestCurveFactories() : m_previous(CurveObject::implementations())
    {
        CurveObject::Implementations factories;
        factories.p0 = [] { return static_cast<CurveObject*>(new TestCurve()); };
        factories.p3a = [](CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end) {
            return static_cast<CurveObject*>(new TestCurve(start, control, end));
        };
        CurveObject::setImplementations(factories);
    }
    ~ScopedTestCurveFactories() { CurveObject::setImplementations(m_previous); }

    ScopedTestCurveFactories(const ScopedTestCurveFactories&) = delete;
    ScopedTestCurveFactories& operator=(const ScopedTestCurveFactories&) = delete;

private:
    CurveObject::Implementations m_previous;
};

// A free curve destroyed with its intermediate and control points; its ends belong
// to the test.
struct CurveDeleter {
    void operator()(CurveObject* curve) const { CurveObject::emptyAndDestroyCurve(curve); }
};
using CurvePtr = std::unique_ptr<CurveObject, CurveDeleter>;

} // namespace TestSupport
} // namespace VynSystem
