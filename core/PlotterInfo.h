// The plotter, paper and margins of one plot job. A plain value: a job keeps it
// by value and hands it back; sizes and margins are in millimetres.
#pragma once

#include "core/VynErrors.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace VynSystem {

class PlotterInfo {
public:
    PlotterInfo() = default;

    const QString& plotterName() const { return m_plotterName; }
    void setPlotterName(const QString& name) { m_plotterName = name; }
    const QString& paperName() const { return m_paperName; }
    void setPaperName(const QString& name) { m_paperName = name; }
    // Empty (0 x 0) until set; a negative extent is refused.
    const QSizeF& paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF& size)
    {
        VYN_REQUIRE(size.width() >= 0.0 && size.height() >= 0.0);
        m_paperSize = size;
    }
    // A negative margin is refused.
    const QMarginsF& margins() const { return m_margins; }
    void setMargins(const QMarginsF& margins)
    {
        VYN_REQUIRE(margins.left() >= 0.0 && margins.top() >= 0.0 && margins.right() >= 0.0
                    && margins.bottom() >= 0.0);
        m_margins = margins;
    }

    bool operator==(const PlotterInfo& other) const
    {
        return m_plotterName == other.m_plotterName && m_paperName == other.m_paperName
            && m_paperSize == other.m_paperSize && m_margins == other.m_margins;
    }
    bool operator!=(const PlotterInfo& other) const { return !(*this == other); }

private:
    QString m_plotterName;
    QString m_paperName;
    QSizeF m_paperSize{0.0, 0.0};
    QMarginsF m_margins;
};

} // namespace VynSystem
