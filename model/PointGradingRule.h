// The grading of one point in the newer grading model: one offset per size break
// (regular) or one per size number (irregular). Requests in the wrong mode are
// logged and answered with a zero offset; nothing throws.
#pragma once

#include "model/SizeBreak.h"
#include "model/SizeNumber.h"
#include "model/VynConjoinGlobal.h"

#include "geometry/Point2D.h"

#include "core/QListEx.h"

#include <map>

namespace VynSystem {

class VYNCONJOIN_EXPORT PointGradingRule {
public:
    // A regular rule holds a zero offset for each of the five breaks from the start.
    explicit PointGradingRule(bool regular);
    // An irregular rule with a zero offset per listed size.
    explicit PointGradingRule(const QListEx<SizeNumber>& sizes);
    PointGradingRule(const PointGradingRule&) = default;
    PointGradingRule(PointGradingRule&&) = default;
    PointGradingRule& operator=(const PointGradingRule&) = default;
    PointGradingRule& operator=(PointGradingRule&&) = default;
    ~PointGradingRule() = default;

    bool isRegular() const { return m_regular; }
    int count() const;

    GeoPoint2D offset(const SizeBreak& sizeBreak) const;
    GeoPoint2D offset(const SizeNumber& size) const;
    void setOffset(const SizeBreak& sizeBreak, const GeoPoint2D& offset);
    void setOffset(const SizeNumber& size, const GeoPoint2D& offset);
    void removeOffset(const SizeNumber& size);
    QListEx<SizeNumber> sizeNumberList() const;

    // Rules of another mode or count, or with sizes this one lacks, are logged and
    // leave this rule unchanged.
    PointGradingRule& operator+=(const PointGradingRule& other);
    PointGradingRule operator+(const PointGradingRule& other) const;
    bool operator==(const PointGradingRule& other) const;
    bool operator!=(const PointGradingRule& other) const { return !(*this == other); }

private:
    bool m_regular;
    std::map<qint32, GeoPoint2D> m_offsets;
};

} // namespace VynSystem
