// An automatic grading record of a point: the grading is derived from other
// points it refers to by identifier. The grading model implements it.
#pragma once

#include "model/CDbID.h"
#include "model/VynConjoinGlobal.h"

#include <memory>
#include <utility>

namespace VynSystem {

class VYNCONJOIN_EXPORT AutoGrade {
public:
    virtual ~AutoGrade() = default;
    // Every reference to the point of the first identifier now names the second.
    virtual void changeRefVectInfoToNeeded(std::pair<CDbID, CDbID> ids) = 0;
    // A copy for a copied point: each point owns its own record.
    virtual std::unique_ptr<AutoGrade> clone() const = 0;
};

} // namespace VynSystem
