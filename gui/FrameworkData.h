// Library-wide values of the framework, fixed when the library loads: the status
// widget's slot per item flag bit, the point-position data key and the keypad icon size.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/Utility.h"

#include <QSize>

#include <array>

namespace VynSystem {

// Number of InfoBox item flag bits that have a status slot (bits 0 to 20).
constexpr int kItemFlagSlotCount = 21;

// Status label slot (0 to 10) for the index of an item flag's bit (Utility::lowestBitSet).
extern VYNGUI_EXPORT const std::array<int, kItemFlagSlotCount> itemFlagSlots;

// Graphics item data key under which a number label keeps its point's scene position.
constexpr int pointPosKey = static_cast<int>(Utility::crc32("point_pos"));

// Size at which a keypad key's own icon file is used unchanged.
extern VYNGUI_EXPORT const QSize keypadIconSize;

} // namespace VynSystem
