// A shirring of an outline, for now only its place in the outline's chain of
// shirrings; the shirring code completes the class.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT VynShirring {
public:
    VynShirring() = default;
    VynShirring(const VynShirring&) = delete;
    VynShirring& operator=(const VynShirring&) = delete;
    virtual ~VynShirring() = default;

    // The next shirring of the outline, null after the last; not owned.
    VynShirring* SHR_havingShirringNext() const { return m_nextShirring; }
    void SHR_setShirringNext(VynShirring* next) { m_nextShirring = next; }

private:
    VynShirring* m_nextShirring = nullptr;
};

} // namespace VynSystem
