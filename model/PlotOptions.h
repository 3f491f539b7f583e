// The plot settings a user chooses: how pieces are drawn (PlotOptions), one plot
// job (PlotJob) and one piece of a job (PlotPiece). Options and jobs can be kept
// as the user's defaults in the settings group "plot/option".
#pragma once

#include "model/LineTrait.h"
#include "model/VynConjoinGlobal.h"

#include "core/PlotterInfo.h"

#include "core/QListEx.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"

#include <QString>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include <map>

namespace VynSystem {

class PiecePat;

class VYNCONJOIN_EXPORT PlotOptions {
public:
    enum NotchType : int { SlitNotch = 0, TNotch = 1 };
    enum PunchType : int { CrossPunch = 0, ButterflyPunch = 1, CirclePunch = 2 };
    enum CutFlag : int {
        CutNotches = 1,
        CutInternalLines = 2,
        CutPunches = 4,
        CutNotchesAsU = 8,
    };
    enum PieceAttributeFlag : int {
        PatternNumber = 1,
        PieceName = 2,
        PieceCode = 4,
        ReferenceCode = 8,
        Description = 16,
        FabricId = 32,
        QuantityToCut = 64,
        Sizes = 128,
        Special = 256,
        FileName = 512,
        Message = 1024,
        GrainLine = 2048,
        PlotDate = 4096,
        Scale = 8192,
    };

    // Option ids: the keys of the map and of the stored settings.
    enum OptionId : int {
        UnusedId = 0,
        NotchTypeId = 1,
        NotchLengthId = 2,
        PunchTypeId = 3,
        PunchSizeId = 4,
        MessageRepeatId = 5,
        PieceInfoFlagsId = 6,
        SewingLineId = 7,
        SewingValueId = 8,
        SewingTraitStyleId = 9,
        SewingTraitLength1Id = 10,
        SewingTraitLength2Id = 11,
        SewingTraitLength3Id = 12,
        TextLetterSizeId = 13,
        CutFlagsId = 14,
        UNotchDepthId = 15,
        UNotchWidthId = 16,
        PieceInfoId = 17,
        PieceBufferId = 18,
        ImageEnableId = 19,
        OptionCount = 20,
    };

    PlotOptions() = default;
    PlotOptions(const PlotOptions&) = default;
    PlotOptions(PlotOptions&&) = default;
    PlotOptions& operator=(const PlotOptions&) = default;
    PlotOptions& operator=(PlotOptions&&) = default;
    ~PlotOptions() = default;

    NotchType notchType() const;
    void setNotchType(NotchType type);
    double notchLength() const;
    void setNotchLength(double length);
    PunchType punchType() const;
    void setPunchType(PunchType type);
    int punchSize() const;
    void setPunchSize(int size);
    int messageRepeat() const;
    void setMessageRepeat(int count);
    bool pieceInfoFlag(PieceAttributeFlag flag) const;
    void setPieceInfoFlag(PieceAttributeFlag flag, bool on);
    bool sewingLine() const;
    void setSewingLine(bool on);
    bool sewingValue() const;
    void setSewingValue(bool on);
    // Ids 9 to 12: the style, then the lengths in the order of the trait's constructor.
    LineTrait sewingLineTrait() const;
    void setSewingLineTrait(const LineTrait& trait);
    int textLetterSize() const;
    void setTextLetterSize(int size);
    bool cutFlag(CutFlag flag) const;
    void setCutFlag(CutFlag flag, bool on);
    double uNotchDepth() const;
    void setUNotchDepth(double depth);
    double uNotchWidth() const;
    void setUNotchWidth(double width);
    bool pieceInfo() const;
    void setPieceInfo(bool on);
    double pieceBuffer() const;
    void setPieceBuffer(double buffer);
    bool imageEnable() const;
    void setImageEnable(bool on);

    // The stored value of an id, or its default when absent.
    QVariant value(OptionId id) const;
    bool contains(OptionId id) const { return m_values.count(id) != 0; }

    static PlotOptions loadFromPreferences();
    void saveToPreferences() const;

private:
    void setValue(OptionId id, const QVariant& value) { m_values[id] = value; }
    void setBits(OptionId id, int bits, bool on);

    std::map<int, QVariant> m_values;
};

class VYNCONJOIN_EXPORT PlotPiece {
public:
    PlotPiece(boost::shared_ptr<PiecePat> piece = boost::shared_ptr<PiecePat>(),
              const QListEx<int>& sizeIndices = QListEx<int>());
    PlotPiece(const PlotPiece&) = default;
    PlotPiece& operator=(const PlotPiece&) = default;
    ~PlotPiece() = default;

    boost::shared_ptr<PiecePat> piece() const { return m_piece; }
    void setPiece(boost::shared_ptr<PiecePat> piece) { m_piece = std::move(piece); }
    const QListEx<int>& sizeIndices() const { return m_sizeIndices; }
    void setSizeIndices(const QListEx<int>& indices) { m_sizeIndices = indices; }
    const GeoPoint2D& offset() const { return m_offset; }
    void setOffset(const GeoPoint2D& offset) { m_offset = offset; }
    const GeoRectangle& boundingRect() const { return m_boundingRect; }
    void setBoundingRect(const GeoRectangle& rect) { m_boundingRect = rect; }

private:
    boost::shared_ptr<PiecePat> m_piece;
    QListEx<int> m_sizeIndices;
    GeoPoint2D m_offset;
    GeoRectangle m_boundingRect;
};

class VYNCONJOIN_EXPORT PlotJob {
public:
    PlotJob() = default;
    PlotJob(const PlotJob&) = default;
    PlotJob(PlotJob&&) = default;
    PlotJob& operator=(const PlotJob&) = default;
    PlotJob& operator=(PlotJob&&) = default;
    ~PlotJob() = default;

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    PlotOptions options() const { return m_options; }
    void setOptions(const PlotOptions& options) { m_options = options; }
    const PlotterInfo& plotterInfo() const { return m_plotterInfo; }
    void setPlotterInfo(const PlotterInfo& info) { m_plotterInfo = info; }
    const QListEx<PlotPiece>& pieces() const { return m_pieces; }
    void setPieces(const QListEx<PlotPiece>& pieces) { m_pieces = pieces; }
    const GeoPoint2D& scale() const { return m_scale; }
    void setScale(const GeoPoint2D& scale) { m_scale = scale; }
    void setScale(double x, double y) { m_scale = GeoPoint2D(x, y); }

    bool withGrading() const { return flag(WithGrading); }
    void setWithGrading(bool on) { setFlag(WithGrading, on); }
    bool withPieceInfo() const { return flag(WithPieceInfo); }
    void setWithPieceInfo(bool on) { setFlag(WithPieceInfo, on); }
    bool useKnife() const { return flag(UseKnife); }
    void setUseKnife(bool on) { setFlag(UseKnife, on); }
    bool autoCut() const { return flag(AutoCut); }
    void setAutoCut(bool on) { setFlag(AutoCut, on); }
    bool frameBySize() const { return flag(FrameBySize); }
    void setFrameBySize(bool on) { setFlag(FrameBySize, on); }
    bool nested() const { return flag(Nested); }
    void setNested(bool on) { setFlag(Nested, on); }

    static PlotJob loadFromPreference();
    void saveToPreference() const;

private:
    enum Switch : quint32 {
        WithGrading = 1,
        WithPieceInfo = 2,
        UseKnife = 4,
        AutoCut = 8,
        FrameBySize = 16,
        Nested = 32,
    };
    bool flag(Switch bit) const { return (m_flags & bit) != 0; }
    void setFlag(Switch bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~quint32(bit)); }

    QString m_title;
    PlotOptions m_options;
    PlotterInfo m_plotterInfo;
    QListEx<PlotPiece> m_pieces;
    GeoPoint2D m_scale{0.0, 0.0};
    QString m_message;
    quint32 m_flags = WithPieceInfo;
};

} // namespace VynSystem
