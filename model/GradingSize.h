// One size of a grading nest: its number, its break, its own label, its colour
// and whether it is shown.
#pragma once

#include "model/SizeBreak.h"
#include "model/SizeNumber.h"

#include <QColor>
#include <QDataStream>
#include <QMetaType>
#include <QString>

namespace VynSystem {

class VYNCONJOIN_EXPORT GradingSize {
public:
    GradingSize();
    GradingSize(const SizeNumber& number, const SizeBreak& sizeBreak, const QString& special);
    GradingSize(const SizeNumber& number, const SizeBreak& sizeBreak, const QString& special,
                const QColor& color);
    GradingSize(const GradingSize&) = default;
    GradingSize(GradingSize&&) = default;
    GradingSize& operator=(const GradingSize&) = default;
    GradingSize& operator=(GradingSize&&) = default;

    const SizeNumber& sizeNumber() const { return m_sizeNumber; }
    void setSizeNumber(const SizeNumber& number) { m_sizeNumber = number; }
    const SizeBreak& sizeBreak() const { return m_sizeBreak; }
    void setSizeBreak(const SizeBreak& sizeBreak) { m_sizeBreak = sizeBreak; }
    const QString& special() const { return m_special; }
    void setSpecial(const QString& special) { m_special = special; }
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    friend VYNCONJOIN_EXPORT bool operator==(const GradingSize& a, const GradingSize& b);
    friend bool operator!=(const GradingSize& a, const GradingSize& b) { return !(a == b); }

private:
    SizeNumber m_sizeNumber;
    SizeBreak m_sizeBreak;
    QString m_special;
    QColor m_color;
    bool m_visible;
};

VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const GradingSize& size);
// Truncated or malformed data raises FormatError and leaves size unchanged.
VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, GradingSize& size);

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::GradingSize)
