// The answers a piece gives where its pattern or marker side adds nothing: the
// neutral ones, the refusals of operations only one side has, and the parts of
// the interface whose behaviour comes with later work.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"

namespace VynSystem {

XJsonObject CDbGroupObject::toJson(const GradationData*) const
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Writing a piece comes with the piece file format"));
}

void CDbGroupObject::fromJson(const XJsonObject&, const QString&, GradationData*, GestFrames*)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Reading a piece comes with the piece file format"));
}

bool CDbGroupObject::validateGrSegmentsPureHybrids(QListEx<CDbPointVYN*>&)
{
    return false;
}

void CDbGroupObject::restoreSegmentLengthData(double, CDbPointVYN*, CDbPointVYN*, QListEx<CDbPointVYN*>, bool) {}

void CDbGroupObject::identifyIDs(std::set<CDbID>*) const {}

bool CDbGroupObject::isGroupHasObjectSelected()
{
    return false;
}

bool CDbGroupObject::isVectorCurveOfLine(CDbPointVYN*, LineObject**)
{
    return false;
}

bool CDbGroupObject::isInOnlyOneExceptionLine(LineObject*, CDbPointVYN*, LineObject**)
{
    return false;
}

bool CDbGroupObject::isUnitLink(LineObject*)
{
    return false;
}

void CDbGroupObject::redistributesEvolutionLines() {}

void CDbGroupObject::putAZeroEvolutions() {}

void CDbGroupObject::soustractionMiroirGroupe(CDbGroupObject*, short, short*) {}

void CDbGroupObject::pointACtlGroupInPlan(CDbPointVYN**) {}

void CDbGroupObject::pointAFittingGroupInPlan(CDbPointVYN**) {}

void CDbGroupObject::cancelsDesizing(const GradationData*, bool) {}

void CDbGroupObject::changeIDs(eIncludesTemplate)
{
    VYN_INVALID_OPERATION();
}

void CDbGroupObject::selectionAllGroup(bool, bool)
{
    VYN_INVALID_OPERATION();
}

bool CDbGroupObject::interDartInternal(GeoPoint2D*, GeoPoint2D*)
{
    return false;
}

void CDbGroupObject::adjustTextPieceInfo(const GradationData*, short, const QListEx<int>&, short, const QString&,
                                         const QString&, short)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("The piece-information text comes with the piece's extents"));
}

bool CDbGroupObject::blockGroupe(double, const GradationData*)
{
    return false;
}

CDbGroupObject* CDbGroupObject::createRectangle(CDbPointVYN&, double, double, const GradationData*)
{
    return nullptr;
}

CDbGroupObject* CDbGroupObject::blockGroupRectangular(GradationData*, double, double, double, double, short, short)
{
    return nullptr;
}

GradationData* CDbGroupObject::getGradation() const
{
    VYN_INVALID_OPERATION();
}

void CDbGroupObject::addSubObjectsWithOrWithoutTemplate(QListEx<CDbObjetVYN*>*, const eIncludesTemplate&) const
{
    VYN_INVALID_OPERATION();
}

void CDbGroupObject::setGradationMode(eModeGradation)
{
    VYN_INVALID_OPERATION();
}

bool CDbGroupObject::canModifyMultipleCurvesByRegularPoint(QListEx<CurveObject*>*, CDbPointVYN*, double)
{
    return false;
}

bool CDbGroupObject::canModifyMultipleCurvesByControlPoint(QListEx<CurveObject*>*, CDbPointVYN*, double)
{
    return false;
}

bool CDbGroupObject::modifyMultipleCurvesByRegularPoint(QListEx<CurveObject*>&, CDbPointVYN*, const GeoPoint2D&)
{
    return false;
}

bool CDbGroupObject::modifyMultipleCurvesByControlPoint(QListEx<CurveObject*>&, CDbPointVYN*, const GeoPoint2D&)
{
    return false;
}

bool CDbGroupObject::transformSplineToBezier(const GradationData*)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Turning splines into plain curves is not available yet"));
}

} // namespace VynSystem
