// Plot options, jobs and pieces; the user's defaults live in "plot/option".
#include "model/PlotOptions.h"

#include <QSettings>

#include <array>

namespace VynSystem {

namespace {

const char kPlotGroup[] = "plot/option";
const char kScaleXKey[] = "plot_scale_x";
const char kScaleYKey[] = "plot_scale_y";
const char kSwitchesKey[] = "plot_items";
constexpr double kStoredScaleDefault = 1.0;
// Piece information and nested.
constexpr quint32 kStoredSwitchesDefault = 34;

using DefaultTable = std::array<QVariant, PlotOptions::OptionCount>;

const DefaultTable& defaults()
{
    static const DefaultTable table = {
        QVariant(0),     // unused
        QVariant(1),     // notch type: T notch
        QVariant(1.0),   // notch length
        QVariant(2),     // punch type: circle
        QVariant(12),    // punch size
        QVariant(-1),    // message on every piece
        QVariant(511),   // piece information: the nine bits 1 to 256
        QVariant(true),  // sewing line
        QVariant(false), // seam allowance values
        QVariant(0),     // sewing trait style
        QVariant(0.0),   // sewing trait lengths
        QVariant(0.0),
        QVariant(0.0),
        QVariant(18),    // letter size
        QVariant(0),     // cut flags
        QVariant(0.5),   // U notch depth
        QVariant(0.15),  // U notch width
        QVariant(true),  // piece information at all
        QVariant(1.0),   // piece buffer
        QVariant(false), // images
    };
    return table;
}

QString keyOf(int id)
{
    return QStringLiteral("_") + QString::number(id);
}

} // namespace

QVariant PlotOptions::value(OptionId id) const
{
    const auto found = m_values.find(id);
    if (found != m_values.end())
        return found->second;
    if (id < 0 || id >= OptionCount)
        return QVariant();
    return defaults()[id];
}

// Unticking one item must keep the others: start from what the getter
// answers (the default when absent), not from an empty set.
void PlotOptions::setBits(OptionId id, int bits, bool on)
{
    const int current = value(id).toInt();
    setValue(id, on ? (current | bits) : (current & ~bits));
}

PlotOptions::NotchType PlotOptions::notchType() const { return NotchType(value(NotchTypeId).toInt()); }
void PlotOptions::setNotchType(NotchType type) { setValue(NotchTypeId, int(type)); }
double PlotOptions::notchLength() const { return value(NotchLengthId).toDouble(); }
void PlotOptions::setNotchLength(double length) { setValue(NotchLengthId, length); }
PlotOptions::PunchType PlotOptions::punchType() const { return PunchType(value(PunchTypeId).toInt()); }
void PlotOptions::setPunchType(PunchType type) { setValue(PunchTypeId, int(type)); }
int PlotOptions::punchSize() const { return value(PunchSizeId).toInt(); }
void PlotOptions::setPunchSize(int size) { setValue(PunchSizeId, size); }
int PlotOptions::messageRepeat() const { return value(MessageRepeatId).toInt(); }
void PlotOptions::setMessageRepeat(int count) { setValue(MessageRepeatId, count); }

bool PlotOptions::pieceInfoFlag(PieceAttributeFlag flag) const
{
    return (value(PieceInfoFlagsId).toInt() & flag) != 0;
}

void PlotOptions::setPieceInfoFlag(PieceAttributeFlag flag, bool on)
{
    setBits(PieceInfoFlagsId, flag, on);
}

bool PlotOptions::sewingLine() const { return value(SewingLineId).toBool(); }
void PlotOptions::setSewingLine(bool on) { setValue(SewingLineId, on); }
bool PlotOptions::sewingValue() const { return value(SewingValueId).toBool(); }
void PlotOptions::setSewingValue(bool on) { setValue(SewingValueId, on); }

LineTrait PlotOptions::sewingLineTrait() const
{
    return LineTrait(LineTrait::Style(value(SewingTraitStyleId).toInt()), value(SewingTraitLength1Id).toDouble(),
                     value(SewingTraitLength2Id).toDouble(), value(SewingTraitLength3Id).toDouble());
}

void PlotOptions::setSewingLineTrait(const LineTrait& trait)
{
    setValue(SewingTraitStyleId, int(trait.style()));
    setValue(SewingTraitLength1Id, trait.dashLength());
    setValue(SewingTraitLength2Id, trait.gapLength());
    setValue(SewingTraitLength3Id, trait.height());
}
int PlotOptions::textLetterSize() const { return value(TextLetterSizeId).toInt(); }
void PlotOptions::setTextLetterSize(int size) { setValue(TextLetterSizeId, size); }

bool PlotOptions::cutFlag(CutFlag flag) const
{
    return (value(CutFlagsId).toInt() & flag) != 0;
}

void PlotOptions::setCutFlag(CutFlag flag, bool on)
{
    setBits(CutFlagsId, flag, on);
}

double PlotOptions::uNotchDepth() const { return value(UNotchDepthId).toDouble(); }
void PlotOptions::setUNotchDepth(double depth) { setValue(UNotchDepthId, depth); }
double PlotOptions::uNotchWidth() const { return value(UNotchWidthId).toDouble(); }
void PlotOptions::setUNotchWidth(double width) { setValue(UNotchWidthId, width); }
bool PlotOptions::pieceInfo() const { return value(PieceInfoId).toBool(); }
void PlotOptions::setPieceInfo(bool on) { setValue(PieceInfoId, on); }
double PlotOptions::pieceBuffer() const { return value(PieceBufferId).toDouble(); }
void PlotOptions::setPieceBuffer(double buffer) { setValue(PieceBufferId, buffer); }
bool PlotOptions::imageEnable() const { return value(ImageEnableId).toBool(); }
void PlotOptions::setImageEnable(bool on) { setValue(ImageEnableId, on); }

PlotOptions PlotOptions::loadFromPreferences()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPlotGroup));
    PlotOptions options;
    for (int id = 0; id < OptionCount; ++id)
        options.m_values[id] = settings.value(keyOf(id), defaults()[id]);
    return options;
}

void PlotOptions::saveToPreferences() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPlotGroup));
    for (const auto& entry : m_values)
        settings.setValue(keyOf(entry.first), entry.second);
}

PlotPiece::PlotPiece(boost::shared_ptr<PiecePat> piece, const QListEx<int>& sizeIndices)
    : m_piece(std::move(piece))
    , m_sizeIndices(sizeIndices)
{
}

PlotJob PlotJob::loadFromPreference()
{
    PlotJob job;
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kPlotGroup));
        job.setScale(settings.value(QLatin1String(kScaleXKey), kStoredScaleDefault).toDouble(),
                     settings.value(QLatin1String(kScaleYKey), kStoredScaleDefault).toDouble());
        job.m_flags = settings.value(QLatin1String(kSwitchesKey), kStoredSwitchesDefault).toUInt();
    }
    job.m_options = PlotOptions::loadFromPreferences();
    return job;
}

void PlotJob::saveToPreference() const
{
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kPlotGroup));
        settings.setValue(QLatin1String(kScaleXKey), m_scale.x());
        settings.setValue(QLatin1String(kScaleYKey), m_scale.y());
        settings.setValue(QLatin1String(kSwitchesKey), m_flags);
    }
    m_options.saveToPreferences();
}

} // namespace VynSystem
