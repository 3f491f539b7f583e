// The parameters of a recorded command; the framework passes them on unchanged.
#pragma once

#include "core/VynCoreGlobal.h"

namespace VynSystem {

class VYNCORE_EXPORT AbstractParam {
public:
    virtual ~AbstractParam();
};

} // namespace VynSystem
