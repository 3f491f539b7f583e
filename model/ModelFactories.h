// The factories through which the model builds the objects of one side (pattern or
// marker): a document holds its side's set and installs it for its loads and commands.
#pragma once

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/Iterators.h"

namespace VynSystem {

struct ModelFactories {
    CDbPointVYN::Implementations points;
    GabaritObject::Factory outlines;
    CurveObject::Implementations curves;
    AbstrIteratorGroup::Factory groupIterators;
    GabaritObject::FactoryP5 outlineCopies;
    CDbGroupObject::FactoryP1 pieces;
    CDbGroupObject::FactoryP3 pieceCopies;

    // The factories installed for the whole process right now.
    static ModelFactories current()
    {
        return ModelFactories{CDbPointVYN::implementations(),      GabaritObject::implementationP0(),
                              CurveObject::implementations(),      AbstrIteratorGroup::implementation(),
                              GabaritObject::implementationP5(),   CDbGroupObject::implementationP1(),
                              CDbGroupObject::implementationP3()};
    }
    void install() const
    {
        CDbPointVYN::setImplementations(points);
        GabaritObject::registerImplementationP0(outlines);
        CurveObject::setImplementations(curves);
        AbstrIteratorGroup::registerImplementation(groupIterators);
        GabaritObject::registerImplementationP5(outlineCopies);
        CDbGroupObject::registerImplementationP1(pieces);
        CDbGroupObject::registerImplementationP3(pieceCopies);
    }
};

} // namespace VynSystem
