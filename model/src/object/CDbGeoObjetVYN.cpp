// The base of the objects with ends: only the flag word beyond the root.
#include "model/CDbGeoObjetVYN.h"

namespace VynSystem {

CDbGeoObjetVYN::CDbGeoObjetVYN() = default;

CDbGeoObjetVYN::CDbGeoObjetVYN(const CDbID& id) : CDbObjetVYN(id) {}

CDbGeoObjetVYN::CDbGeoObjetVYN(const CDbGeoObjetVYN* source, DbCopy mode) : CDbObjetVYN(source, mode) {}

CDbGeoObjetVYN::~CDbGeoObjetVYN() = default;

} // namespace VynSystem
