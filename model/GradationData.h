// The older size nest that the piece model grades against: the ordered sizes with
// their breaks, the medium (base) size and the desizing size, and the break
// arithmetic that turns a size into step counts for a point's regular increments.
#pragma once

#include "model/TypedIndex.h"
#include "model/VynConjoinGlobal.h"

#include "geometry/Rectangle.h"

#include "core/QListEx.h"
#include "core/XJson.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

#include <array>

namespace VynSystem {

class CDbPointVYN;

// One size of the nest. Breaks run 1 (X-Small) to 5 (X-Large), 3 being Medium.
class VYNCONJOIN_EXPORT GradationSizeInfo {
public:
    GradationSizeInfo() = default;
    // The colour of the break from the break table; a break outside 1..5 is refused.
    GradationSizeInfo(short number, short sizeBreak, const QString& name, bool displayed);
    GradationSizeInfo(short number, short sizeBreak, const QString& name, bool displayed, const QColor& colour);

    short number() const { return m_number; }
    short sizeBreak() const { return m_break; }
    const QString& name() const { return m_name; }
    bool isDisplayed() const { return m_displayed; }
    const QColor& color() const { return m_colour; }

    void setNumber(short number) { m_number = number; }
    void setSizeBreak(short sizeBreak) { m_break = sizeBreak; }
    void setName(const QString& name) { m_name = name; }
    void setDisplayed(bool displayed) { m_displayed = displayed; }
    void setColor(const QColor& colour) { m_colour = colour; }

    bool operator==(const GradationSizeInfo& other) const;
    bool operator!=(const GradationSizeInfo& other) const { return !(*this == other); }

    // "number", "break", "name", "displayed" and "color" (#AARRGGBB, empty when unset).
    XJsonObject toJson() const;
    // Starts from the default size; a break outside 1..5 or an unreadable colour
    // raises FormatError and leaves the size as it was.
    void fromJson(const XJsonObject& json);

private:
    short m_number = 0;
    short m_break = 3;
    QString m_name;
    bool m_displayed = true;
    QColor m_colour;
};

// One size with its signed step counts per outer break from the medium size:
// steps towards smaller sizes count positive for breaks 1 and 2, steps towards
// larger sizes positive for breaks 4 and 5.
struct VYNCONJOIN_EXPORT NumberBreakIndex {
    short sizeIndex = 0;
    short stepsXSmall = 0;
    short stepsSmall = 0;
    short stepsLarge = 0;
    short stepsXLarge = 0;

    bool operator==(const NumberBreakIndex& other) const;
    bool operator!=(const NumberBreakIndex& other) const { return !(*this == other); }
};

// Which label of a break getBreakdownLabel gives: the translated name, or the
// cached one of the last size label asked for.
enum e_CHOIX_CASSURE : short { e_Cassure_Traduite = 0, e_Cassure_Memorisee = 1 };

class VYNCONJOIN_EXPORT GradationData {
    Q_DECLARE_TR_FUNCTIONS(VynSystem::GradationData)
public:
    static constexpr short kBreakCount = 5;

    GradationData() = default;
    GradationData(const GradationData& other) = default;
    GradationData& operator=(const GradationData& other) = default;
    // A copy from a pointer; a null source is refused.
    explicit GradationData(const GradationData* source);
    ~GradationData() = default;

    // Heap nests handed to the caller, who frees them with destroyGradation.
    static GradationData* newGradation();
    static void destroyGradation(GradationData** nest);
    GradationData* copyGradationNest() const;
    // Five sizes -2..2 with breaks 1..5 and the medium at 3.
    static GradationData* generateStandardNest();

    // The medium lock takes no part.
    bool operator==(const GradationData& other) const;
    bool operator!=(const GradationData& other) const { return !(*this == other); }
    // Definedness and layout only (count, medium, desizing, lock); either nest may
    // be missing, two undefined nests are equal.
    static bool isGradationsNestEqual(const GradationData* nest, const GradationData* other);
    bool isGradationsNestEqual(const GradationData* other) const { return isGradationsNestEqual(this, other); }
    // Same break at every position; refuses a missing nest or another count.
    bool isNestWithSameBreak(const GradationData* other) const;
    bool isAllGradationUnique() const;

    // "nest_name", "medium_index", "desizing_index", "lock_medium" and "sizes".
    XJsonObject toJson() const;
    // Outside bytes: a medium index outside 0..count, a size break outside 1..5 or a
    // value of the wrong kind raises FormatError and leaves the nest as it was; a
    // desizing index outside the nest is repaired as validNestReading does.
    void fromJson(const XJsonObject& json);

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    short mediumIndex() const { return m_mediumIndex; }
    void Set_Nid_Index_Medium(short index) { m_mediumIndex = index; }
    short desizingIndex() const { return m_desizingIndex; }
    void Set_Nid_Index_Desizing(short index) { m_desizingIndex = index; }
    bool nestDesizing() const { return m_desizingIndex != 0; }

    bool isMediumLocked() const { return m_mediumLocked; }
    void lockMedium() { m_mediumLocked = true; }
    void unlockMedium() { m_mediumLocked = false; }
    void setMediumLock(bool locked) { m_mediumLocked = locked; }

    short gradationNum() const { return static_cast<short>(m_sizes.size()); }
    // At least one size and a medium index.
    bool isGradationNestDefined() const;
    // The same question for a nest that may be missing.
    static bool isGradationNestDefined(const GradationData* nest);

    const QList<GradationSizeInfo>& sizes() const { return m_sizes; }

    // By 1-based size index.
    GradationSizeInfo getGradationInfo(short index) const;
    void getGradationInfo(GradationSizeInfo& info, short index) const;

    // By 0-based position inside the list.
    short getGradationNum(const t_0_Based& position) const;
    void setGradationNum(const t_0_Based& position, short number);
    short getBreak(const t_0_Based& position) const;
    // The colour stays.
    void setBreak(const t_0_Based& position, short sizeBreak);
    QString getName(const t_0_Based& position) const;
    void setName(const t_0_Based& position, const QString& name);
    QColor getColor(const t_0_Based& position) const;
    void setColor(const t_0_Based& position, const QColor& colour);
    bool isGradationDisplay(const t_0_Based& position) const;
    void displayGradation(short position) { setGradationDisplay(position, true); }
    void hideGradation(short position) { setGradationDisplay(position, false); }

    // By 1-based size index, refusing an index above the count.
    void setAppellationByIndex(short index, const QString& name);
    void setGradationByIndex(short index, short number);
    void setBreakByIndex(short index, short sizeBreak);

    // None of these moves the medium or desizing index.
    void addGradationInfo(const GradationSizeInfo& info);
    void addFirstGradationInfo(const GradationSizeInfo& info);
    void insertGradationInfo(short position, const GradationSizeInfo& info);
    void removeGradationInfo(short position);
    // Appends count sizes numbered 0 with the Medium break.
    void fillGradationDefault(short count);
    // Grows or shrinks the nest around its medium, alternating sides.
    void adjustGradationNest(short count);
    // X-Small/Small below the medium, Large/X-Large above it, odd counts favouring
    // the inner break. Colours stay.
    void divideBreaks();

    short getSmallGradationNum() const { return static_cast<short>(m_mediumIndex - 1); }
    short getLargeGradationNum() const { return static_cast<short>(gradationNum() - m_mediumIndex); }
    QListEx<short> sizeList() const;
    void copyNestGradation(QListEx<int>& out) const;
    // 1-based index of the first size with that number, 0 when none has it.
    short getIndexAccordingGradation(short number) const;
    short getGradationNumByGradation(short number) const;
    short getGradationNumByBreak(short sizeBreak) const;
    // Refused on an empty nest.
    void getLargestGradation(short* out) const;
    void getSmallestGradation(short* out) const;

    // Step counts from the medium to the 1-based size index.
    NumberBreakIndex getNumberBreakIndex(short index) const;
    // The outermost size index of each outer break, 0 when it has none.
    void estimateBreaksFromNest(short* xsmall, short* small, short* large, short* xlarge) const;
    // The next size from whose offset a break increment can be worked out, -1 when
    // all four are done; see the reduction of irregular grading.
    short getNextCalculateBreakIndex(bool xsmallDone, bool smallDone, bool largeDone, bool xlargeDone,
                                     bool* alone, short* breakOut) const;
    bool isGradationNestIrregular() const;
    bool isGradationNestRegular() const;

    // Break colour when the user draws sizes by break, the size's own otherwise.
    QColor getColorAccordingPreferences(const t_0_Based& position) const;
    void adjustBreaksColor();
    static void initializesPrefColour();
    // 0 X-Small, 1 Small, 2 Large, 3 X-Large.
    static const QColor& getPrefColorAccordingIndex(short index);
    static const QColor& getPrefColorAccordingBreak(short sizeBreak);

    static void getBreakdownLabel(short sizeBreak, e_CHOIX_CASSURE choice, QString& out);
    void getGradationAndNameAccordingIndex(const t_1_Based& index, QString& number, QString& name) const;
    void getTripletGrBreakNameAccordingIndex(const t_1_Based& index, QString& number, QString& breakLabel,
                                             QString& name) const;

    // Sizes around the medium by increasing distance, below first; the medium itself
    // is left out.
    QListEx<short> getSizeIndicesForDrawing() const;
    // Repairs a desizing index outside the nest after reading.
    void validNestReading(bool report);

    // The positions of the point in the first and last sizes, grown by 1.3.
    GeoRectangle getVectorBoundRectInGrading(const CDbPointVYN* point) const;

    // Break colours of the outer breaks (X-Small, Small, Large, X-Large) and the
    // five break labels, filled when the library loads.
    static QVector<QColor> s_Pref_Colors;
    static std::array<QString, kBreakCount> s_Break_Labels;

protected:
    void setGradationDisplay(short position, bool displayed);

private:
    const GradationSizeInfo& sizeAt(const t_0_Based& position) const;
    GradationSizeInfo& sizeAtIndex(short index);
    GradationSizeInfo& sizeAt(const t_0_Based& position);

    QString m_name;
    short m_mediumIndex = 0;
    short m_desizingIndex = 0;
    QList<GradationSizeInfo> m_sizes;
    bool m_mediumLocked = true;
};

// Whether the increment of the break of size `index` can be read from that size:
// every size between it and the medium has its break or a known one.
VYNCONJOIN_EXPORT bool Cassure_Peut_Etre_Calculee(const GradationData* nest, short index, bool xsmallKnown,
                                                  bool smallKnown, bool largeKnown, bool xlargeKnown);

} // namespace VynSystem
