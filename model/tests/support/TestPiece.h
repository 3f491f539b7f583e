// Concrete piece and outline for the model's tests, standing for a side's
// classes: the piece answers a size nest given at construction, copies through
// the shared copy and finds corresponding points by their place; the outline
// needs no adjustment after a point leaves its contour. The rest of the sides'
// interface answers neutrally. A guard installs their factories (and the group
// iterator's) for a test.
#pragma once

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/PieceInfo.h"
#include "model/TextVYN.h"
#include "model/tests/support/NeutralGabarit.h"
#include "model/tests/support/NeutralPiece.h"

#include <memory>

namespace VynSystem {
namespace TestSupport {

class TestGabarit : public NeutralGabarit {
public:
    TestGabarit() = default;
    TestGabarit(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece, bool flag,
                DbCopy mode)
        : NeutralGabarit(source, sourcePiece, targetPiece, flag, mode)
    {
    }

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

class TestPiece : public NeutralPiece {
public:
    explicit TestPiece(GradationData* nest = nullptr, eStatus status = ePiece) : m_nest(nest)
    {
        initializeGroup(status);
    }
    TestPiece(const CDbGroupObject* source, bool withControls, DbCopy mode)
        : NeutralPiece(source, withControls, mode), m_nest(source->getGradation())
    {
        initializeGroup(source, withControls, mode, source->status());
    }

    void initializeGroup(eStatus status) override
    {
        CDbGroupObject::initializeGroup(status);
        setPieceInfo(std::make_unique<CDbPieceInfo>());
    }
    void initializeGroup(const CDbGroupObject* source, bool withControls, DbCopy mode, eStatus) override
    {
        copyGroup(source, withControls, mode);
    }

    GradationData* getGradation() const override { return m_nest; }
    void setGradation(GradationData* nest) { m_nest = nest; }

    // Structural equivalence of the sides: the point at the same place of the
    // other piece (outline and qualified index, internal point, text centre or
    // grain-line centre).
    CDbPointVYN* equivalentVectorOfGroup(CDbGroupObject* other, const CDbPointVYN* point) const override
    {
        short outlineIndex = 1;
        for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
            eLinePoint kind = eLinePointNone;
            short index = 0;
            if (outline->getVectorIndex(point, &kind, &index)) {
                GabaritObject* counterpart = outlineIndex <= other->getGabaritsNumber()
                    ? other->getGabaritByIndex(outlineIndex)
                    : nullptr;
                return counterpart ? counterpart->getVectorByIndex(kind, index) : nullptr;
            }
            ++outlineIndex;
        }
        if (const short index = groupGetVectorIndex(point))
            return index <= other->groupVectorQty() ? other->groupGetVectorByIndex(index) : nullptr;
        for (int i = 0; i < getTexts().size(); ++i) {
            if (getTexts().at(i)->center() == point)
                return i < other->getTexts().size() ? other->getTexts().at(i)->center() : nullptr;
        }
        if (point == getGrainLineCenter())
            return other->getGrainLineCenter();
        return nullptr;
    }

    // Merging keeps `kept` in place of the other point, on the outline or in the piece.
    void mergingVectors(CDbPointVYN* first, CDbPointVYN* second, CDbPointVYN* kept, GabaritObject* firstOutline,
                        GabaritObject* secondOutline) override
    {
        CDbPointVYN* gone = kept == first ? second : first;
        GabaritObject* outline = kept == first ? secondOutline : firstOutline;
        replaceVectorInObjects(gone, kept);
        if (outline)
            CDbPointVYN::gabaritRemoveContourVector(nullptr, outline, gone, false);
        else
            groupRemoveVector(gone);
        CDbPointVYN::destroyVectorObject(&gone);
        ++merges;
    }

    bool transformGabaritInLine(GabaritObject*, LineObject**, LineObject**, bool) override { return true; }
    void setMinMaxGroup(bool, bool) override { ++extentRefreshes; }

    int extentRefreshes = 0;

    int merges = 0;

private:
    GradationData* m_nest;
};

// Installs the test piece and outline factories; the previous ones come back on destruction.
class ScopedTestPieceFactories {
public:
    ScopedTestPieceFactories()
        : m_p0(GabaritObject::implementationP0()),
          m_p5(GabaritObject::implementationP5()),
          m_p1(CDbGroupObject::implementationP1()),
          m_p3(CDbGroupObject::implementationP3())
    {
        GabaritObject::registerImplementationP0([] { return static_cast<GabaritObject*>(new TestGabarit()); });
        GabaritObject::registerImplementationP5(
            [](GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* target, bool flag,
               DbCopy mode) { return static_cast<GabaritObject*>(new TestGabarit(source, sourcePiece, target, flag, mode)); });
        CDbGroupObject::registerImplementationP1(
            [](CDbGroupObject::eStatus status) { return static_cast<CDbGroupObject*>(new TestPiece(nullptr, status)); });
        CDbGroupObject::registerImplementationP3(
            [](const CDbGroupObject* source, bool withControls, CDbGroupObject::DbCopy mode) {
                return static_cast<CDbGroupObject*>(new TestPiece(source, withControls, mode));
            });
    }
    ~ScopedTestPieceFactories()
    {
        GabaritObject::registerImplementationP0(m_p0);
        GabaritObject::registerImplementationP5(m_p5);
        CDbGroupObject::registerImplementationP1(m_p1);
        CDbGroupObject::registerImplementationP3(m_p3);
    }
    ScopedTestPieceFactories(const ScopedTestPieceFactories&) = delete;
    ScopedTestPieceFactories& operator=(const ScopedTestPieceFactories&) = delete;

private:
    GabaritObject::Factory m_p0;
    GabaritObject::FactoryP5 m_p5;
    CDbGroupObject::FactoryP1 m_p1;
    CDbGroupObject::FactoryP3 m_p3;
};

} // namespace TestSupport
} // namespace VynSystem
