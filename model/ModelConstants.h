// Constants that the model defines for the file stores and the document summary:
// the names of optional sections of point and piece records, and the null stamp.
#pragma once

#include "model/VynConjoinGlobal.h"

#include <QDateTime>

namespace VynSystem {

// Section names in stored records: the bytes are part of the file format.
constexpr char kScaleInfoSectionName[] = "Mise a l'echelle";
constexpr char kAutomaticGradingSectionName[] = "Gradation Automatique";
constexpr char kUserNotchInfoSectionName[] = "User Notch Info";

// 14 September 1752 00:00, local time: a stamp date equal to it means "not stamped".
VYNCONJOIN_EXPORT const QDateTime& nullStampDateTime();

} // namespace VynSystem
