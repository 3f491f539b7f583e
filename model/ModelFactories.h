// The factories through which the model builds the objects of one side (pattern or
// marker): a document holds its side's set and installs it for its loads and commands.
#pragma once

#include "model/CDbPointVYN.h"

namespace VynSystem {

struct ModelFactories {
    CDbPointVYN::Implementations points;

    // The factories installed for the whole process right now.
    static ModelFactories current() { return ModelFactories{CDbPointVYN::implementations()}; }
    void install() const { CDbPointVYN::setImplementations(points); }
};

} // namespace VynSystem
