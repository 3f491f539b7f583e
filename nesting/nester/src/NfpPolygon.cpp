// The serial counter of the nester's geometric objects. Objects are created on
// one thread at a time (the caller's), so the counter needs no lock.
#include "nesting/nester/NfpPolygon.h"

namespace VynSystem {
namespace VynNester {

namespace {
int g_lastObjectId = 0;
} // namespace

NfpObject::NfpObject() : m_id(++g_lastObjectId) {}

} // namespace VynNester
} // namespace VynSystem
