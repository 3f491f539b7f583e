// Line traits: the property chart and tree state of a line's style, the vertex rule of
// the patterns, the trait-tree links that carry a pattern across connected lines, and
// the style switches record with its settings and stream forms.
#include "model/LineTraits.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <QDataStream>
#include <QSettings>
#include <QStringList>

#include <array>
#include <cmath>

namespace VynSystem {

namespace {

const QLatin1String kTypeKey("type");
const QLatin1String kPenDownKey("pen_down_length");
const QLatin1String kAmplitudeKey("amplitude");
const QLatin1String kPenUpKey("pen_up_length");
const QLatin1String kArrowSideKey("arrow_side");

// Whether the line has the point (the same object) as one of its ends.
bool touches(const LineObject* line, const CDbPointVYN* point)
{
    return point != nullptr && (line->getV1() == point || line->getV2() == point);
}

} // namespace

// --- TraitInfo ---

void TraitInfo::getPropertyChart(e_Type_Trait* type, double* penDown, double* amplitude, double* penUp,
                                 int* arrowSide) const
{
    VYN_REQUIRE(type && penDown && amplitude && penUp && arrowSide);
    *type = m_type;
    *penDown = m_penDownLength;
    *amplitude = m_amplitude;
    *penUp = m_penUpLength;
    *arrowSide = m_arrowSide;
}

void TraitInfo::setPropertyChart(e_Type_Trait type, double penDown, double amplitude, double penUp, int arrowSide)
{
    m_type = type;
    m_penDownLength = penDown;
    m_amplitude = amplitude;
    m_penUpLength = penUp;
    m_arrowSide = arrowSide;
}

void TraitInfo::initializePropertyChart()
{
    setPropertyChart(continu_simple, 0.0, 0.0, 0.0, kBothArrowEnds);
}

void TraitInfo::copyPropertyChart(const TraitInfo& source)
{
    setPropertyChart(source.m_type, source.m_penDownLength, source.m_amplitude, source.m_penUpLength,
                     source.m_arrowSide);
}

void TraitInfo::copyTraitInfo(const TraitInfo& source)
{
    *this = source;
}

double TraitInfo::getDistanceVertexAdjacent(double from, double to)
{
    double step = 0.0;
    switch (m_type) {
    case triangulaire:
        step = m_penDownLength / 2.0;
        break;
    case sinusoidal:
    case line_arrow_wave:
    case line_arrow_wave_up:
        step = m_penDownLength / 16.0;
        break;
    default:
        return -1.0;
    }
    // A pattern without length has no vertices (and a zero step would divide by zero).
    if (!(step > 0.0))
        return -1.0;
    // The 1e-5 lets a distance that is a vertex up to rounding count as that vertex.
    const auto frac = [step](double x) { return x / step - std::floor(x / step + 1e-5); };
    if (from < to) {
        const double vertex = to - frac(to) * step;
        return vertex < from ? -1.0 : vertex;
    }
    return from - frac(from) * step + step;
}

XJsonObject TraitInfo::toJson() const
{
    XJsonObject json;
    json.insert(kTypeKey, static_cast<int>(m_type));
    json.insert(kPenDownKey, m_penDownLength);
    json.insert(kAmplitudeKey, m_amplitude);
    json.insert(kPenUpKey, m_penUpLength);
    json.insert(kArrowSideKey, static_cast<int>(m_arrowSide));
    return json;
}

void TraitInfo::fromJson(const XJsonObject& json)
{
    const int type = json.value(kTypeKey).toInt(0);
    // A style outside the catalogue could not be drawn later: refuse it before changing anything.
    if (type < continu_simple || type > line_arrow_wave_up)
        VYN_THROW(FormatError, QStringLiteral("Unknown line style %1").arg(type));
    setPropertyChart(static_cast<e_Type_Trait>(type), json.value(kPenDownKey).toDouble(0),
                     json.value(kAmplitudeKey).toDouble(0), json.value(kPenUpKey).toDouble(0),
                     json.value(kArrowSideKey).toInt(kBothArrowEnds));
}

// --- TraitTree ---

TraitTree::TraitTree(LineObject* line) : m_line(line) {}

void TraitTree::setTraitTrunk(TraitTree* trunk)
{
    m_trunk = trunk;
    if (trunk)
        trunk->addTraitBranch(this);
}

void TraitTree::addTraitBranch(TraitTree* node)
{
    VYN_REQUIRE(node);
    if (!m_branches.contains(node))
        m_branches.append(node);
}

void TraitTree::removeTraitBranch(TraitTree* node)
{
    m_branches.removeOne(node);
}

TraitTree* TraitTree::obtainTraitFromTree(LineObject* line)
{
    VYN_REQUIRE(line);
    if (m_line == line)
        return this;
    for (TraitTree* branch : m_branches) {
        if (TraitTree* found = branch->obtainTraitFromTree(line))
            return found;
    }
    return nullptr;
}

bool TraitTree::addTraitInTree(TraitTree* node, QListEx<TraitTree*>& roots)
{
    VYN_REQUIRE(node);
    VYN_REQUIRE(m_line && node->m_line);
    LineObject* lineA = m_line;
    LineObject* lineL = node->m_line;
    CDbPointVYN* a1 = lineA->getV1();
    CDbPointVYN* a2 = lineA->getV2();
    const e_Orientation_Trait orientation = lineA->getTraitInfo()->Get_Trait_Orientation();
    CDbPointVYN* farEnd = orientation == kFromV1 ? a2 : a1;

    if (touches(lineL, farEnd)) {
        CDbPointVYN* l2 = lineL->getV2();
        if (l2 && PointGeometry::equalVector(*l2, *farEnd))
            lineL->getTraitInfo()->Set_Trait_Orientation(kFromV2);
        roots.removeOne(node);
        node->setTraitTrunk(this);
        // A branch that only meets the new line belongs under it.
        for (TraitTree* branch : m_branches) {
            if (branch == node)
                continue;
            LineObject* other = branch->m_line;
            if (!touches(other, a1) && !touches(other, a2)
                && (touches(other, lineL->getV1()) || touches(other, lineL->getV2()))) {
                removeTraitBranch(branch);
                branch->setTraitTrunk(node);
                break;
            }
        }
        return true;
    }
    for (TraitTree* branch : m_branches) {
        if (branch->addTraitInTree(node, roots))
            return true;
    }
    return false;
}

TraitTree* TraitTree::removeTraitFromTree(LineObject* line, QListEx<TraitTree*>& roots)
{
    VYN_REQUIRE(line);
    TraitTree* node = obtainTraitFromTree(line);
    if (!node)
        return nullptr;
    // The caller deletes the node handed back: the root itself would leave it holding a
    // deleted tree. The piece handles roots on its own.
    VYN_REQUIRE(node != this);
    for (TraitTree* branch : node->m_branches) {
        branch->m_trunk = nullptr;
        roots.append(branch);
    }
    if (node->m_trunk)
        node->m_trunk->removeTraitBranch(node);
    node->m_trunk = nullptr;
    node->m_branches.clear();
    return node;
}

GeoPoint2D TraitTree::getLongitudinalVector(TraitTree* child)
{
    VYN_REQUIRE(child && m_line);
    LineObject* line = m_line;
    TraitInfo* trait = line->getTraitInfo();
    const double d0 = trait->Avoir_Distance_Initial();
    const double d1 = d0 + line->length();
    if (trait->getDistanceVertexAdjacent(d0, d1) > 0) {
        GeoPoint2D direction;
        CurveObject* curve = line->getCurveLine();
        if (!curve) {
            direction = *line->getV2() - *line->getV1();
        } else if (touches(child->m_line, line->getV1())) {
            direction = *curve->getCurvePointByIndex(2) - *line->getV1();
        } else {
            direction = *line->getV2() - *curve->getCurvePointByIndex(static_cast<short>(curve->pointNumber() - 1));
        }
        return trait->Get_Trait_Orientation() == kFromV2 ? -direction : direction;
    }
    return m_trunk ? m_trunk->getLongitudinalVector(this) : GeoPoint2D();
}

void TraitTree::transmitNewsDistance()
{
    if (!m_line || !m_line->endPoint(CDbGeoObjetVYN::begin) || !m_line->endPoint(CDbGeoObjetVYN::end))
        return;
    TraitInfo* trait = m_line->getTraitInfo();
    trait->Set_Etat_Feuille(m_branches.isEmpty());
    if (!m_trunk) {
        trait->Set_Distance_Initiale(0.0);
        trait->Set_Vector_Longitudinal(GeoPoint2D());
    }
    for (TraitTree* branch : m_branches) {
        TraitInfo* branchTrait = branch->m_line->getTraitInfo();
        branchTrait->Set_Distance_Initiale(trait->Avoir_Distance_Initial() + m_line->length());
        branchTrait->Set_Vector_Longitudinal(getLongitudinalVector(branch));
        branch->transmitNewsDistance();
    }
}

// --- t_Options_Traits ---

t_Options_Traits::t_Options_Traits()
{
    initialisations(true);
}

bool t_Options_Traits::switchValue(DataOffset key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? true : found->second.toBool();
}

void t_Options_Traits::setSwitch(DataOffset key, bool on)
{
    Get_Membre_Selon_Type_Trait(key) = QVariant(on);
}

bool t_Options_Traits::Type_Trait_Actif(DataOffset key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? QVariant().toBool() : found->second.toBool();
}

void t_Options_Traits::Active_Type_Trait(DataOffset key)
{
    setSwitch(key, true);
}

void t_Options_Traits::Fixer_Options_Trait(bool on)
{
    initialisations(on);
}

QString t_Options_Traits::sectionName() const
{
    return QStringLiteral("plot_linetypes");
}

void t_Options_Traits::initialisations(bool on)
{
    for (qint32 key = 0; key < kSwitchCount; ++key)
        setSwitch(static_cast<DataOffset>(key), on);
}

QVariant& t_Options_Traits::Get_Membre_Selon_Type_Trait(DataOffset key)
{
    VYN_REQUIRE(key >= 0 && key < kSwitchCount);
    return m_values[key];
}

QString t_Options_Traits::settingsGroup(const QString& prefix) const
{
    QString group = prefix;
    if (!group.isEmpty() && !group.endsWith(QLatin1Char('/')))
        group += QLatin1Char('/');
    return group + sectionName() + QStringLiteral("/option");
}

void t_Options_Traits::save(const QString& prefix) const
{
    QSettings settings;
    settings.beginGroup(settingsGroup(prefix));
    for (qint32 key = 0; key < kSwitchCount; ++key) {
        const auto found = m_values.find(key);
        if (found != m_values.end() && found->second.isValid())
            settings.setValue(QStringLiteral("_") + QString::number(key), found->second);
    }
}

void t_Options_Traits::load(const QString& prefix)
{
    QSettings settings;
    settings.beginGroup(settingsGroup(prefix));
    const QStringList keys = settings.childKeys();
    for (const QString& name : keys) {
        if (!name.startsWith(QLatin1Char('_')))
            continue;
        bool ok = false;
        const int key = name.mid(1).toInt(&ok);
        // Only the twelve switches: anything else in the group is not ours.
        if (!ok || key < 0 || key >= kSwitchCount)
            continue;
        const QVariant value = settings.value(name);
        if (value.isValid())
            m_values[key] = QVariant(value.toBool());
    }
}

QDataStream& operator>>(QDataStream& stream, t_Options_Traits& options)
{
    // Read all twelve first: a short stream leaves the record as it was.
    std::array<bool, t_Options_Traits::kSwitchCount> switches{};
    for (bool& on : switches)
        stream >> on;
    if (stream.status() != QDataStream::Ok)
        return stream;
    for (qint32 key = 0; key < t_Options_Traits::kSwitchCount; ++key)
        options.m_values[key] = QVariant(switches[static_cast<size_t>(key)]);
    return stream;
}

// Writes the twelve switches the reading operator expects, so records after it stay aligned.
QDataStream& operator<<(QDataStream& stream, const t_Options_Traits& options)
{
    for (qint32 key = 0; key < t_Options_Traits::kSwitchCount; ++key)
        stream << options.switchValue(static_cast<t_Options_Traits::DataOffset>(key));
    return stream;
}

} // namespace VynSystem
