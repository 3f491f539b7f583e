// The grain line record of a piece: the line's length relative to the grain line
// area and which of its two arrow heads are shown.
#pragma once

#include "core/XJson.h"
#include "model/VynConjoinGlobal.h"

#include <QDataStream>
#include <QMetaType>

namespace VynSystem {

class VYNCONJOIN_EXPORT GrainLineInfo {
public:
    // Bit 0: the left arrow is shown; bit 1: the right one.
    enum ArrowVisibility : qint32 { NoArrow = 0, LeftArrow = 1, RightArrow = 2, BothArrows = 3 };

    double length() const { return m_length; }
    void setLength(double length) { m_length = length; }
    ArrowVisibility arrow() const { return m_arrow; }
    void setArrow(ArrowVisibility arrow) { m_arrow = arrow; }
    bool leftArrowVisible() const { return (m_arrow & LeftArrow) != 0; }
    void setLeftArrowVisible(bool visible) { setArrowBit(LeftArrow, visible); }
    bool rightArrowVisible() const { return (m_arrow & RightArrow) != 0; }
    void setRightArrowVisible(bool visible) { setArrowBit(RightArrow, visible); }

    bool operator==(const GrainLineInfo& other) const;
    bool operator!=(const GrainLineInfo& other) const { return !(*this == other); }

    XJsonObject toJson() const;
    // A missing or mistyped key is a FormatError; the record is then unchanged.
    void fromJson(const XJsonObject& json);

    void write(QDataStream& stream) const;
    // A short stream or an arrow value outside 0..3 is a FormatError; the record is then unchanged.
    void read(QDataStream& stream);

private:
    void setArrowBit(ArrowVisibility bit, bool on);

    double m_length = 0.5;
    ArrowVisibility m_arrow = BothArrows;
};

VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const GrainLineInfo& info);
VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, GrainLineInfo& info);

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::GrainLineInfo)
