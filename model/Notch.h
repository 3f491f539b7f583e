// A notch description of the notch table: the shape a notch is cut with. The
// notch shapes read their depth, widths and whether a stored orientation is kept.
#pragma once

#include "model/VynConjoinGlobal.h"

#include <QString>

namespace VynSystem {

class VYNCONJOIN_EXPORT Notch {
public:
    // 0 for a system notch.
    qint16 number() const { return m_number; }
    void setNumber(qint16 number) { m_number = number; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Positive cuts into the piece, negative out of it.
    float depth() const { return m_depth; }
    void setDepth(float depth) { m_depth = depth; }
    // Opening width on the contour.
    float perimeter_width() const { return m_perimeterWidth; }
    void setPerimeterWidth(float width) { m_perimeterWidth = width; }
    // Width of the bottom of a U notch; zero makes a V notch.
    float internal_width() const { return m_internalWidth; }
    void setInternalWidth(float width) { m_internalWidth = width; }
    float center_to_center() const { return m_centerToCenter; }
    void setCenterToCenter(float distance) { m_centerToCenter = distance; }
    bool double_up() const { return m_doubleUp; }
    void setDoubleUp(bool doubleUp) { m_doubleUp = doubleUp; }
    bool keep_orientation() const { return m_keepOrientation; }
    void setKeepOrientation(bool keep) { m_keepOrientation = keep; }

private:
    qint16 m_number = 0;
    QString m_name;
    float m_depth = 0.0f;
    float m_perimeterWidth = 0.0f;
    float m_internalWidth = 0.0f;
    float m_centerToCenter = 0.0f;
    bool m_doubleUp = false;
    bool m_keepOrientation = false;
};

} // namespace VynSystem
