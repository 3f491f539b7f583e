// The nest and size in which distance and grading queries measure: a null nest
// means "no grading, work on the stored positions".
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class GradationData;

struct VYNCONJOIN_EXPORT SizeParam {
    // The size value that names no size.
    static const short k_index_bidon;
    // No grading: a null nest and size -1.
    static const SizeParam k_Ignore_Gradation;

    SizeParam() = default;
    // A size of a real nest; the nest must not be null.
    SizeParam(const GradationData* nest, short size);

    bool A_Gradation() const { return nest != nullptr; }

    const GradationData* nest = nullptr;
    short size = -1; // 1-based size number in the nest
};

} // namespace VynSystem
