// Concrete piece and outline for the model's tests, standing for a side's
// classes: the piece answers a size nest given at construction, the outline
// needs no adjustment after a point leaves its contour.
#pragma once

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"

namespace VynSystem {
namespace TestSupport {

class TestGabarit : public GabaritObject {
public:
    TestGabarit() = default;

    void adjustGroupInSkeletonOfGabarit(CDbGroupObject*) override {}
    void fitAfterRemovalVectorContour(CDbPointVYN*) override {}

    // A new corner point at (x, y), appended to the contour ring (which owns it).
    CDbPointVYN* addCorner(double x, double y)
    {
        CDbPointVYN* corner = CDbPointVYN::create();
        corner->setXY(x, y);
        corner->setType(PointFeature::TypeCorner);
        gabaritAddContourVector(corner);
        return corner;
    }
};

class TestPiece : public CDbGroupObject {
public:
    explicit TestPiece(GradationData* nest = nullptr, eStatus status = ePiece) : m_nest(nest)
    {
        initializeGroup(status);
    }

    GradationData* getGradation() const override { return m_nest; }

    // Structural equivalence of the sides: here the point at the same place in
    // the other piece's chain of internal points.
    CDbPointVYN* equivalentVectorOfGroup(CDbGroupObject* other, const CDbPointVYN* point) const override
    {
        const short index = groupGetVectorIndex(point);
        const QListEx<CDbPointVYN*> points = other->groupVectorsList();
        return index > 0 && index <= points.size() ? points.at(index - 1) : nullptr;
    }

private:
    GradationData* m_nest;
};

} // namespace TestSupport
} // namespace VynSystem
