// A small graded world for the grading tests: nests built from a list of breaks,
// test points owned by the fixture, and helpers that set a point's regular
// increments or irregular offsets directly.
#pragma once

#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace VynSystem {
namespace TestSupport {

// Sizes numbered from firstNumber in steps of 2, with the breaks given, medium at
// the 1-based index given.
inline GradationData makeNest(std::initializer_list<short> breaks, short medium, short firstNumber = 34)
{
    GradationData nest;
    short number = firstNumber;
    for (short b : breaks) {
        nest.addGradationInfo(GradationSizeInfo(number, b, QString(), true, QColor(Qt::black)));
        number = static_cast<short>(number + 2);
    }
    nest.Set_Nid_Index_Medium(medium);
    return nest;
}

inline void setIncrements(CDbPointVYN& point, std::initializer_list<GeoPoint2D> increments)
{
    short b = 1;
    for (const GeoPoint2D& increment : increments)
        point.regularGradation().setGradation(t_1_Based(b++), increment);
}

// Makes the point irregular under the nest (a permanent record) with these offsets.
inline void setOffsets(CDbPointVYN& point, const GradationData& nest, std::initializer_list<GeoPoint2D> offsets)
{
    CDbPointVYN::setVectorInIrregular(&point, &nest);
    IrregularGradationData* record = point.irregularGradation();
    record->setTemporary(false);
    short k = 0;
    for (const GeoPoint2D& offset : offsets)
        record->setGradation(t_0_Based(k++), offset);
}

class GradedFixture : public ::testing::Test {
protected:
    // Five sizes 34..42, one per break, medium 38 (index 3).
    GradedFixture() : nest5(makeNest({1, 2, 3, 4, 5}, 3)) {}

    TestPoint* point(double x, double y)
    {
        m_points.push_back(std::make_unique<TestPoint>());
        m_points.back()->setXY(x, y);
        return m_points.back().get();
    }

    // The regular point of the five-size nest: at (10, 20), one increment per break.
    // Its sizes 1..5 stand at (7, 21), (8, 21), (10, 21), (13, 21) and (17, 21.5):
    // medium (10, 20) + inc3; smaller sizes add inc2 then inc1, larger inc4 then inc5.
    TestPoint* regularPoint()
    {
        TestPoint* p = point(10.0, 20.0);
        setIncrements(*p, {GeoPoint2D(-1, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 1), GeoPoint2D(3, 0), GeoPoint2D(4, 0.5)});
        return p;
    }

    ScopedTestPointFactories factories;
    GradationData nest5;

private:
    std::vector<std::unique_ptr<TestPoint>> m_points;
};

} // namespace TestSupport
} // namespace VynSystem
