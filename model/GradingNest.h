// The newer size nest: the sizes in which a pattern is graded, one of them the
// medium (base) size, plus the desizing size and the medium lock.
#pragma once

#include "model/GradingSize.h"

#include "core/QListEx.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QMetaType>
#include <QString>

#include <list>
#include <vector>

namespace VynSystem {

class GradationData;

class VYNCONJOIN_EXPORT GradingNest {
    Q_DECLARE_TR_FUNCTIONS(VynSystem::GradingNest)
public:
    GradingNest(SizeNumber medium = 0);
    explicit GradingNest(const std::vector<GradingSize>& sizes);
    GradingNest(const GradingNest&) = default;
    GradingNest(GradingNest&&) = default;
    GradingNest& operator=(const GradingNest&) = default;
    GradingNest& operator=(GradingNest&&) = default;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const SizeNumber& mediumSize() const { return m_mediumSize; }
    void setMediumSize(const SizeNumber& number) { m_mediumSize = number; }
    const SizeNumber& desizingSize() const { return m_desizingSize; }
    void setDesizingSize(const SizeNumber& number) { m_desizingSize = number; }
    bool mediumLocked() const { return m_mediumLocked; }
    void setMediumLocked(bool locked) { m_mediumLocked = locked; }

    unsigned sizeCount() const { return static_cast<unsigned>(m_sizes.size()); }
    bool sizeExist(const SizeNumber& number) const;
    QListEx<GradingSize> sizeList() const;
    QListEx<SizeNumber> sizeNumberList() const;
    // IndexError "Size %1 doesn't exist." when no size has that number.
    GradingSize getSize(const SizeNumber& number) const;

    void insertSize(const GradingSize& size, bool atFront);
    void removeSize(const SizeNumber& number);

    // Conversions to and from the older, position-based nest. convertFrom refuses a
    // null nest, a medium or desizing index that names no size and a break outside
    // 1..5; convertTo refuses sizes that do not fit the older 16-bit numbers.
    static GradingNest convertFrom(const GradationData* data);
    void convertTo(GradationData& data) const;

    static bool useBreakSizeColor();
    static void setUseBreakSizeColor(bool use);

    friend VYNCONJOIN_EXPORT bool operator==(const GradingNest& a, const GradingNest& b);
    friend bool operator!=(const GradingNest& a, const GradingNest& b) { return !(a == b); }
    // Keeps the stored medium size when it names one of the sizes read.
    friend VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, GradingNest& nest);

private:
    enum class WarningRoute { Dialog, Log };

    GradingNest(const std::vector<GradingSize>& sizes, WarningRoute route);

    QString m_name;
    SizeNumber m_mediumSize;
    SizeNumber m_desizingSize;
    bool m_mediumLocked;
    std::list<GradingSize> m_sizes;
};

VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const GradingNest& nest);

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::GradingNest)
