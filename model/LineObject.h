// LineObject: an internal line of a piece between two of the piece's points, straight
// or along a curve it owns, with its drawing style. The piece owns its lines and
// chains them through next(); the end points belong to the piece.
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/CDbGeoObjetVYN.h"
#include "model/LineTraits.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <memory>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class CDbProvideParams;
class CurveObject;
class GabaritObject;
class GradationData;
template <class T>
class t_Liste_Possedante;

class VYNCONJOIN_EXPORT LineObject : public CDbGeoObjetVYN {
public:
    LineObject();
    // A line along a full copy (new ids, ends copied too) of the curve.
    explicit LineObject(CurveObject* curve);
    LineObject(const LineObject* source, CDbPointVYN* first, CDbPointVYN* second, DbCopy mode);
    LineObject(const LineObject& source, const GabaritObject* sourceOutline, const GabaritObject* targetOutline,
               DbCopy mode);
    // Appends the new line to the target piece's chain.
    LineObject(const LineObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece,
               DbCopy mode);
    // The curve and the trait are owned: a member-wise copy would share them.
    LineObject(const LineObject&) = delete;
    LineObject& operator=(const LineObject&) = delete;
    // Deletes the trait info, and a curve still attached. A line is destroyed detached
    // (ends, curve, next null): destoryLine checks that before deleting.
    ~LineObject() override;

    static LineObject* newLine();
    static void destoryLine(LineObject** line);
    LineObject* copyLine();

    // Root and geometric-object operations.
    QListEx<CDbObjetVYN*> subObjects() const override;
    bool addClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool removeClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool modifyClone(const CDbGroupObject* master, CDbObjetVYN* counterpart, CDbGroupObject* clone,
                     const CDbProvideParams& params) override;
    bool changeClonePointStatus(const CDbGroupObject* master, CDbGroupObject* clone,
                                const CDbProvideParams& params) override;
    bool modifyCloneGabairtTransfert(const CDbGroupObject* master, CDbGroupObject* clone, CDbObjetVYN* counterpart,
                                     const CDbProvideParams& params) override;
    bool cloneDifferentUtil(bool flag, CDbObjetVYN* other, const CDbGroupObject* master, CDbObjetVYN* counterpart,
                            CDbGroupObject* clone, const CDbProvideParams& params) override;
    void destroyCloneElementParamsInstant() override;
    CDbPointVYN* endPoint(CDbGeoObjetVYN::e_Cote side) const override;
    void setEndPoint(CDbGeoObjetVYN::e_Cote side, CDbPointVYN* point) override;
    void reverse() override;
    qint16 pointNumber() const override { return 2; }
    virtual XJsonObject toJson(const CDbGroupObject* piece) const;
    virtual void fromJson(const XJsonObject& json, CDbGroupObject& piece);
    using CDbObjetVYN::fromJson;
    using CDbObjetVYN::toJson;

    void copyID(LineObject* other);

    // Accessors.
    CDbPointVYN* getV1() const { return m_v1; }
    CDbPointVYN* getV2() const { return m_v2; }
    void setV1(CDbPointVYN* point);
    void setV2(CDbPointVYN* point);
    void setV1AndV2(CDbPointVYN* first, CDbPointVYN* second);
    void setPointFirst(CDbPointVYN* point) { m_v1 = point; }
    void setPointEnd(CDbPointVYN* point) { m_v2 = point; }
    CDbPointVYN* getV1OrV2(short which) const;
    CurveObject* getCurveLine() const { return m_curve; }
    CurveObject* getCurvature() const { return m_curve; }
    // Replaces the pointer only: the caller destroys the old curve.
    void setCurveLine(CurveObject* curve) { m_curve = curve; }
    bool linkIsCurve() const { return m_curve != nullptr; }
    bool isLinkCurve() const { return m_curve != nullptr; }
    LineObject* next() const { return m_next; }
    void setNext(LineObject* line) { m_next = line; }
    short getLinkType() const { return m_linkType; }
    void setType(short type) { m_linkType = type; }
    TraitInfo* getTraitInfo() const { return m_traitInfo.get(); }
    // The line takes the new trait over; the old one is handed back to the caller.
    std::unique_ptr<TraitInfo> setTraitInfo(std::unique_ptr<TraitInfo> trait);

    // Geometry.
    double length();
    GeoRectangle getLineRectBounding();
    bool isNull();
    bool vectorisonThisLink(const GeoPoint2D* p, double tolerance);
    void intersectionLines(const LineObject* other, t_Liste_Possedante<CDbPointVYN>& points);
    LineObject* havingIntersection(const QListEx<LineObject*>& lines);

    // Ends and points.
    bool isInThisLine(const CDbPointVYN* p);
    CDbPointVYN* otherVectorLine(const CDbPointVYN* p);
    bool vectorIsOnTheEndsOfThisLink(CDbPointVYN* p, CDbPointVYN** end);
    short vectorCommonEnd(LineObject* other, CDbPointVYN** first, CDbPointVYN** second);
    bool clickLineIsInSegmentList(const QListEx<CDbPointVYN*>& polyline);
    short numberOfOccurrencesOfVInList(CDbPointVYN* p);
    LineObject* otherSelectline(LineObject* exclude, CDbPointVYN** p);
    void replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    static void removalOfLineIsolated(QListEx<LineObject*>& lines, QListEx<CDbPointVYN*>& points);

    // Comparison and style.
    bool egalLine(LineObject* other);
    bool isPositionQueue(const LineObject& other, double tolerance) const;
    bool isPositionQueue(const LineObject& other) const;
    bool isSamePropertiesGraphics(const LineObject& other);
    e_Type_Trait haveTypeTrait() const;
    void copyPropertyChart(LineObject* target);

    // Selection.
    bool getSelectionLine();
    void setSelectionLine(bool selected);

    // Curve management.
    void generateCurveInRightRelationship(CDbPointVYN* p, CurveObject** curve);
    void syncWithCurve();
    void removedAndDestroyCurveLine();
    void cancelLinkDesizingCurve(const GradationData* grading);
    void desizingPermanentLineCurve(const GradationData* grading);

private:
    void copyFrom(const LineObject& source, CDbPointVYN* first, CDbPointVYN* second, DbCopy mode);

    CDbPointVYN* m_v1 = nullptr;
    CDbPointVYN* m_v2 = nullptr;
    CurveObject* m_curve = nullptr; // owned; destroyed through removedAndDestroyCurveLine
    LineObject* m_next = nullptr;
    qint16 m_linkType = 0;
    std::unique_ptr<TraitInfo> m_traitInfo;
};

} // namespace VynSystem
