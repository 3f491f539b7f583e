// A fold (pleat) of an outline, for now only its place in the outline's chain of
// folds; the fold code completes the class.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT Fold {
public:
    Fold() = default;
    Fold(const Fold&) = delete;
    Fold& operator=(const Fold&) = delete;
    virtual ~Fold() = default;

    // The next fold of the outline, null after the last; not owned.
    Fold* PLI_getNextFold() const { return m_nextFold; }
    void PLI_setNextFold(Fold* next) { m_nextFold = next; }

private:
    Fold* m_nextFold = nullptr;
};

} // namespace VynSystem
