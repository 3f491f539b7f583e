// The validator base holds only the allow-empty flag; concrete validators parse and format.
#include "core/VynValidatorBase.h"

namespace VynSystem {

VynValidatorBase::VynValidatorBase(QObject* parent)
    : QValidator(parent)
{
}

VynValidatorBase::~VynValidatorBase() = default;

} // namespace VynSystem
