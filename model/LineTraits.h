// The drawing style of an internal line (TraitInfo), the trees that let a dash or
// zigzag pattern run on across connected lines (TraitTree), and the record of style
// switches the marker side uses to choose what it shows (t_Options_Traits).
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "model/VynConjoinGlobal.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <map>
#include <vector>

class QDataStream;

namespace VynSystem {

class CDbTraitParams;
class LineObject;

// The style of a line; the value is also the key of its switch in t_Options_Traits.
enum e_Type_Trait : qint32 {
    continu_simple = 0,
    discontinu_simple = 1,
    discontinu_double = 2,
    deux_continus_simple = 3,
    triangulaire = 4,
    sinusoidal = 5,
    line_arrow = 6,
    line_arrow_line = 7,
    line_arrow_center = 8,
    line_arrow_triangle = 9,
    line_arrow_wave = 10,
    line_arrow_wave_up = 11,
};

// 0: drawn from V1 towards V2; 1: drawn from V2 towards V1.
enum e_Orientation_Trait : qint32 { kFromV1 = 0, kFromV2 = 1 };

class VYNCONJOIN_EXPORT TraitInfo {
public:
    static constexpr int kBothArrowEnds = 3;

    TraitInfo() = default;
    TraitInfo(const TraitInfo& other) = default;
    TraitInfo& operator=(const TraitInfo& other) = default;
    ~TraitInfo() = default;

    // The property chart: the five values that are persisted with the line.
    void getPropertyChart(e_Type_Trait* type, double* penDown, double* amplitude, double* penUp,
                          int* arrowSide) const;
    void setPropertyChart(e_Type_Trait type, double penDown, double amplitude, double penUp, int arrowSide);
    void initializePropertyChart();
    void copyPropertyChart(const TraitInfo& source);
    // Every field, the trait-tree state included.
    void copyTraitInfo(const TraitInfo& source);

    e_Type_Trait Avoir_Type() const { return m_type; }
    double penDownLength() const { return m_penDownLength; }
    double amplitude() const { return m_amplitude; }
    double penUpLength() const { return m_penUpLength; }
    int getArrowSide() const { return m_arrowSide; }
    void setArrowSide(int side) { m_arrowSide = side; }
    e_Orientation_Trait Get_Trait_Orientation() const { return m_orientation; }
    void Set_Trait_Orientation(e_Orientation_Trait orientation) { m_orientation = orientation; }
    double Avoir_Distance_Initial() const { return m_initialDistance; }
    void Set_Distance_Initiale(double distance) { m_initialDistance = distance; }
    GeoPoint2D Get_Vector_Longitudinal() const { return m_longitudinalVector; }
    void Set_Vector_Longitudinal(GeoPoint2D vector) { m_longitudinalVector = vector; }
    bool Est_Feuille() const { return m_leaf; }
    void Set_Etat_Feuille(bool leaf) { m_leaf = leaf; }

    // The distance of the pattern vertex next to a position along the line; -1 when none.
    double getDistanceVertexAdjacent(double from, double to);

    // Draws one straight piece of the line in this style. distance is the length drawn
    // before from (the phase of the pattern); previousDirection the vector of the piece
    // before (null for the first); last marks the final piece of a run.
    void drawSegmentAccordingType(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                  double distance, const GeoPoint2D& previousDirection, bool last);
    // One arc of the wave styles from p1 to p2, bulging by the amplitude (appended to arc).
    void drawingLineArrowWave1(const GeoPoint2D& p1, const GeoPoint2D& p2, std::vector<GeoPoint2D>& arc);
    // The arc of one piece bulging to the other side, appended to out; nothing is drawn.
    void drawingLineArrowWaveUp(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                double distance, const GeoPoint2D& previousDirection, bool last,
                                std::vector<GeoPoint2D>& out);

    XJsonObject toJson() const;
    void fromJson(const XJsonObject& json);

private:
    void drawSingleStapleSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                 double distance);
    void drawDiscontinuousDoubleSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                        double distance);
    void drawTwoDiscontinuousSegmentsSimple(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                            double distance);
    void drawSinusoidalSegmentZigzag(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                                     double distance, const GeoPoint2D& previousDirection, bool last);
    void drawSinusoidalSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                               double distance, const GeoPoint2D& previousDirection, bool last);
    // Zigzag and wave share one walk; zigzag picks the triangle profile.
    void drawPeriodicSegment(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to, double distance,
                             const GeoPoint2D& previousDirection, bool last, bool zigzag);
    // The arc of one piece bulging the usual way, appended to out; nothing is drawn.
    void drawingLineArrowWave(CDbTraitParams* params, const GeoPoint2D& from, const GeoPoint2D& to,
                              double distance, const GeoPoint2D& previousDirection, bool last,
                              std::vector<GeoPoint2D>& out);

    double m_penDownLength = 0.0;
    double m_amplitude = 0.0;
    double m_penUpLength = 0.0;
    e_Orientation_Trait m_orientation = kFromV1;
    double m_initialDistance = 0.0;
    GeoPoint2D m_longitudinalVector;
    bool m_leaf = false;
    e_Type_Trait m_type = continu_simple;
    qint32 m_arrowSide = kBothArrowEnds;
};

// One node per line. Nodes do not own one another: the piece creates and deletes them.
class VYNCONJOIN_EXPORT TraitTree {
public:
    explicit TraitTree(LineObject* line);
    TraitTree(const TraitTree&) = delete;
    TraitTree& operator=(const TraitTree&) = delete;
    ~TraitTree() = default;

    LineObject* Avoir_Lien_Associe() const { return m_line; }
    QListEx<TraitTree*>& Avoir_Trait_Branche() { return m_branches; }
    TraitTree* Get_Trait_Tronc() const { return m_trunk; }

    void setTraitTrunk(TraitTree* trunk);
    void removeTraitBranch(TraitTree* node);

    TraitTree* obtainTraitFromTree(LineObject* line);
    bool addTraitInTree(TraitTree* node, QListEx<TraitTree*>& roots);
    // The node taken out of the tree is handed to the caller, who deletes it.
    TraitTree* removeTraitFromTree(LineObject* line, QListEx<TraitTree*>& roots);
    GeoPoint2D getLongitudinalVector(TraitTree* child);
    void transmitNewsDistance();

private:
    void addTraitBranch(TraitTree* node);

    TraitTree* m_trunk = nullptr;
    QListEx<TraitTree*> m_branches;
    LineObject* m_line = nullptr;
};

// Twelve switches, one per style, kept as QVariant(bool) under the style's key.
class VYNCONJOIN_EXPORT t_Options_Traits {
public:
    enum DataOffset : qint32 {
        k_continu_simple = 0,
        k_discontinu_simple = 1,
        k_discontinu_double = 2,
        k_deux_continus_simple = 3,
        k_triangulaire = 4,
        k_sinusoidal = 5,
        k_line_arrow = 6,
        k_line_arrow_line = 7,
        k_line_arrow_center = 8,
        k_line_arrow_triangle = 9,
        k_line_arrow_wave = 10,
        k_line_arrow_wave_up = 11,
    };
    static constexpr qint32 kSwitchCount = 12;

    t_Options_Traits();
    t_Options_Traits(const t_Options_Traits& other) = default;
    t_Options_Traits(t_Options_Traits&& other) = default;
    t_Options_Traits& operator=(const t_Options_Traits& other) = default;
    t_Options_Traits& operator=(t_Options_Traits&& other) = default;
    virtual ~t_Options_Traits() = default;

    bool continu_simple() const { return switchValue(k_continu_simple); }
    bool discontinu_simple() const { return switchValue(k_discontinu_simple); }
    bool discontinu_double() const { return switchValue(k_discontinu_double); }
    bool deux_continus_simple() const { return switchValue(k_deux_continus_simple); }
    bool triangulaire() const { return switchValue(k_triangulaire); }
    bool sinusoidal() const { return switchValue(k_sinusoidal); }
    bool line_arrow() const { return switchValue(k_line_arrow); }
    bool line_arrow_line() const { return switchValue(k_line_arrow_line); }
    bool line_arrow_center() const { return switchValue(k_line_arrow_center); }
    bool line_arrow_triangle() const { return switchValue(k_line_arrow_triangle); }
    bool line_arrow_wave() const { return switchValue(k_line_arrow_wave); }
    bool line_arrow_wave_up() const { return switchValue(k_line_arrow_wave_up); }

    void set_continu_simple(bool on) { setSwitch(k_continu_simple, on); }
    void set_discontinu_simple(bool on) { setSwitch(k_discontinu_simple, on); }
    void set_discontinu_double(bool on) { setSwitch(k_discontinu_double, on); }
    void set_deux_continus_simple(bool on) { setSwitch(k_deux_continus_simple, on); }
    void set_triangulaire(bool on) { setSwitch(k_triangulaire, on); }
    void set_sinusoidal(bool on) { setSwitch(k_sinusoidal, on); }
    void set_line_arrow(bool on) { setSwitch(k_line_arrow, on); }
    void set_line_arrow_line(bool on) { setSwitch(k_line_arrow_line, on); }
    void set_line_arrow_center(bool on) { setSwitch(k_line_arrow_center, on); }
    void set_line_arrow_triangle(bool on) { setSwitch(k_line_arrow_triangle, on); }
    void set_line_arrow_wave(bool on) { setSwitch(k_line_arrow_wave, on); }
    void set_line_arrow_wave_up(bool on) { setSwitch(k_line_arrow_wave_up, on); }

    // An absent key reads false here (an invalid QVariant), unlike the named getters.
    bool Type_Trait_Actif(DataOffset key) const;
    void Active_Type_Trait(DataOffset key);
    void Fixer_Options_Trait(bool on);

    // The record in the settings group prefix + sectionName() + "/option", one key
    // "_<n>" per switch.
    virtual void save(const QString& prefix = QString()) const;
    virtual void load(const QString& prefix = QString());

    friend VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, t_Options_Traits& options);
    friend VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const t_Options_Traits& options);

protected:
    virtual QString sectionName() const;

private:
    QString settingsGroup(const QString& prefix) const;
    // The named getters read an absent switch as on.
    bool switchValue(DataOffset key) const;
    void setSwitch(DataOffset key, bool on);
    void initialisations(bool on);
    QVariant& Get_Membre_Selon_Type_Trait(DataOffset key);

    std::map<qint32, QVariant> m_values;
};

VYNCONJOIN_EXPORT QDataStream& operator>>(QDataStream& stream, t_Options_Traits& options);
VYNCONJOIN_EXPORT QDataStream& operator<<(QDataStream& stream, const t_Options_Traits& options);

} // namespace VynSystem
