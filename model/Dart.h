// The darts: a contour dart of an outline and an internal dart of a piece, for now
// only their places in their chains; the dart code completes the classes.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT DartContour {
public:
    DartContour() = default;
    DartContour(const DartContour&) = delete;
    DartContour& operator=(const DartContour&) = delete;
    virtual ~DartContour() = default;

    // The next contour dart of the outline, null after the last; not owned.
    DartContour* pICGabGetDartNext() const { return m_nextDart; }
    void pICGabSetDartNext(DartContour* next) { m_nextDart = next; }

private:
    DartContour* m_nextDart = nullptr;
};

class VYNCONJOIN_EXPORT CDbInternalDart {
public:
    CDbInternalDart() = default;
    CDbInternalDart(const CDbInternalDart&) = delete;
    CDbInternalDart& operator=(const CDbInternalDart&) = delete;
    virtual ~CDbInternalDart() = default;

    // The next internal dart of the piece, null after the last; not owned.
    CDbInternalDart* grHaveDartNext() const { return m_nextDart; }
    void grSetDartNext(CDbInternalDart* next) { m_nextDart = next; }

private:
    CDbInternalDart* m_nextDart = nullptr;
};

} // namespace VynSystem
