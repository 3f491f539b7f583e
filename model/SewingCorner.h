// A seam corner of an outline, for now only its place in the outline's chain of
// corners; the seam-corner code completes the class.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT SewingCorner {
public:
    SewingCorner() = default;
    SewingCorner(const SewingCorner&) = delete;
    SewingCorner& operator=(const SewingCorner&) = delete;
    virtual ~SewingCorner() = default;

    // The next corner of the outline, null after the last; not owned.
    SewingCorner* getNextSewingCorner() const { return m_nextCorner; }
    void setNextSewingCorner(SewingCorner* next) { m_nextCorner = next; }

private:
    SewingCorner* m_nextCorner = nullptr;
};

} // namespace VynSystem
