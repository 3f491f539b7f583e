// The root of the kernel's objects: an identifier and a virtual destructor, so any
// kernel object can be owned and deleted through a GeoObject pointer.
#pragma once

#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

// All bits set: the id of default-built objects and of results computed by the kernel
// (reads as -1 when taken as signed).
constexpr unsigned long kGeoUnsetId = ~0UL;

class VYNGEO_EXPORT GeoObject {
public:
    constexpr GeoObject() = default;
    constexpr GeoObject(const GeoObject& other) = default;
    GeoObject& operator=(const GeoObject& other) = default;
    virtual ~GeoObject();

    unsigned long id() const { return m_id; }
    void setID(unsigned long id) { m_id = id; }

private:
    unsigned long m_id = kGeoUnsetId;
};

} // namespace VynSystem
