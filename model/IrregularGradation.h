// The two grading records a point carries: five per-break increments (regular)
// or one offset per size of the nest (irregular), with the free functions that
// make, copy and free the irregular record a point owns through a raw pointer.
#pragma once

#include "model/TypedIndex.h"
#include "model/VynConjoinGlobal.h"

#include "geometry/Point2D.h"

#include <array>
#include <vector>

namespace VynSystem {

// Increments indexed by size break 1..5; 3 is the medium delta.
class VYNCONJOIN_EXPORT RegularGradation {
public:
    static constexpr short kBreakCount = 5;

    RegularGradation() = default;
    RegularGradation(const RegularGradation& other) = default;
    RegularGradation(RegularGradation&& other) = default;
    RegularGradation& operator=(const RegularGradation& other) = default;
    RegularGradation& operator=(RegularGradation&& other) = default;
    ~RegularGradation() = default;

    const GeoPoint2D& getGradation(const t_1_Based& index) const;
    GeoPoint2D& getGradation(const t_1_Based& index);
    double getGradationX(const t_1_Based& index) const { return getGradation(index).x(); }
    double getGradationY(const t_1_Based& index) const { return getGradation(index).y(); }
    void setGradation(const t_1_Based& index, const GeoPoint2D& increment);
    void setGradationX(const t_1_Based& index, double x);
    void setGradationY(const t_1_Based& index, double y);
    void scaleGradation(const t_1_Based& index, double sx, double sy);
    void cancelRegularGrad();
    // Coordinates within 1e-5 of zero become exactly zero.
    void roundGradToZero(const t_1_Based& index);

    RegularGradation& operator+=(const RegularGradation& other);
    bool operator==(const RegularGradation& other) const;
    bool operator!=(const RegularGradation& other) const { return !(*this == other); }

private:
    std::array<GeoPoint2D, kBreakCount> m_increments{};
};

// Offsets indexed 0-based by size (size number k+1 at position k), relative to the
// point's stored position, plus the state of showing the point in another size.
class VYNCONJOIN_EXPORT IrregularGradationData {
public:
    explicit IrregularGradationData(short count = 0);
    IrregularGradationData(const IrregularGradationData& other) = default;
    IrregularGradationData(IrregularGradationData&& other) = default;
    IrregularGradationData& operator=(const IrregularGradationData& other) = default;
    IrregularGradationData& operator=(IrregularGradationData&& other) = default;
    ~IrregularGradationData() = default;

    short size() const { return static_cast<short>(m_offsets.size()); }

    t_1_Based indexMedium() const { return t_1_Based(m_indexMedium); }
    void setIndexMedium(const t_1_Based& index) { m_indexMedium = index.To_Short_1_Based(); }

    bool isTemporary() const { return m_temporary; }
    void setTemporary(bool temporary) { m_temporary = temporary; }

    const GeoPoint2D& mediumTemp() const { return m_mediumTemp; }
    void setMediumTemp(const GeoPoint2D& position) { m_mediumTemp = position; }

    short invertIndex() const { return m_invertIndex; }
    void setInvertIndex(short index) { m_invertIndex = index; }
    bool isInverted() const { return m_invertIndex != kNotInverted; }
    void cancelInvert() { m_invertIndex = kNotInverted; }

    // Every offset accessor refuses a position outside 0..size()-1.
    const GeoPoint2D& getGradation(const t_0_Based& index) const;
    double getGradationX(const t_0_Based& index) const { return getGradation(index).x(); }
    double getGradationY(const t_0_Based& index) const { return getGradation(index).y(); }
    void setGradation(const t_0_Based& index, const GeoPoint2D& offset);
    void setGradationX(const t_0_Based& index, double x);
    void setGradationY(const t_0_Based& index, double y);
    void scaleGradation(const t_0_Based& index, double sx, double sy);
    void cancelIrregularGradation();

    // Counts must match; medium index, flags and medium temp stay.
    IrregularGradationData& operator+=(const IrregularGradationData& other);
    bool operator==(const IrregularGradationData& other) const;
    bool operator!=(const IrregularGradationData& other) const { return !(*this == other); }

    static constexpr short kNotInverted = -1;

private:
    GeoPoint2D& offsetAt(const t_0_Based& index);

    short m_indexMedium = 1;
    bool m_temporary = false;
    GeoPoint2D m_mediumTemp;
    short m_invertIndex = kNotInverted;
    std::vector<GeoPoint2D> m_offsets;
};

// A new record of count zero offsets; the caller frees it with destroyIrregularGradation.
VYNCONJOIN_EXPORT IrregularGradationData* newIrregularGradation(short count);
VYNCONJOIN_EXPORT IrregularGradationData* cloneIrregularGradation(const IrregularGradationData& source);
// Medium index and the source's offsets only; flags, medium temp and invert index of
// the target stay. The target must hold at least as many offsets as the source.
VYNCONJOIN_EXPORT void copyIrregularGradation(const IrregularGradationData& source, IrregularGradationData* target);
// Deletes *data and nulls it; a null pointer or a null record is refused.
VYNCONJOIN_EXPORT void destroyIrregularGradation(IrregularGradationData** data);

} // namespace VynSystem
