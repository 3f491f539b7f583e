// Out-of-line destructors of the core's interfaces, and the information box that
// answers when no GUI supplies one.
#include "core/AbstractParam.h"
#include "core/InfoBox.h"
#include "core/Selection.h"
#include "core/ViewFilter.h"
#include "core/VynCoreApplication.h"

namespace VynSystem {

AbstractParam::~AbstractParam() = default;
InfoBox::~InfoBox() = default;
Selection::~Selection() = default;
ViewFilter::~ViewFilter() = default;

InfoBox& GetInfoBox()
{
    return VynCoreApplication::instance().infobox();
}

} // namespace VynSystem
