// Values of the framework shared by its status, highlighting and keypad classes.
#include "gui/FrameworkData.h"

namespace VynSystem {

// Several items share a slot; every slot 0 to 10 serves at least one item.
const std::array<int, kItemFlagSlotCount> itemFlagSlots = {
    4, 5, 1, 3, 0, 3, 1, 0, 3, 1, 3, 0, 9, 2, 7, 8, 3, 1, 6, 0, 10};

const QSize keypadIconSize(22, 22);

} // namespace VynSystem
