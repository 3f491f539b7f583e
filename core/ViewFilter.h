// What a document view shows of its document; the applications fill it in.
#pragma once

#include "core/VynCoreGlobal.h"

namespace VynSystem {

class VYNCORE_EXPORT ViewFilter {
public:
    virtual ~ViewFilter();
    // The view mode, for graded documents when `grading` is true.
    virtual int getViewMode(bool grading) const = 0;
};

} // namespace VynSystem
