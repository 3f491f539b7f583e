// User seam records. Which runs of seams form a piece's user seams is the seam
// code's business; without a user corner a piece has none.
#include "model/SewingUserData.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/GabaritObject.h"
#include "model/SewingCorner.h"

#include <cmath>

namespace VynSystem {

namespace {

// Two allowances closer than this are one allowance for both sides.
constexpr double kSameAllowance = 1e-12;

bool hasUserCorner(const CDbGroupObject& group)
{
    for (GabaritObject* outline = group.getGabarits(); outline; outline = outline->nextGabarit()) {
        for (SewingCorner* corner = outline->getFirstSewingCorner(); corner; corner = corner->getNextSewingCorner()) {
            if (corner->getIsUserCorner())
                return true;
        }
    }
    return false;
}

} // namespace

SewingUserData::Ptr SewingUserData::createSewingUser()
{
    return Ptr(new SewingUserData);
}

SewingUserData::Ptr SewingUserData::createSewingUser(CDbGroupObject* group, CDbPointVYN* vector1, CDbPointVYN* vector2)
{
    Ptr record = createSewingUser();
    record->m_group = group;
    record->m_vector1 = vector1;
    record->m_vector2 = vector2;
    return record;
}

SewingUserData::Ptr SewingUserData::getSewingUserByIndex(const CDbGroupObject* group, short index)
{
    VYN_REQUIRE(group);
    if (index < 1 || !hasUserCorner(*group))
        return Ptr();
    VYN_THROW(UnsupportedFeature, QStringLiteral("User seams between user corners are not computed yet"));
}

bool userSewingIsInnerContourSewingAndSegment(const SewingUserData::Ptr& record, GeoPoint2D* p, GeoPoint2D* q)
{
    VYN_REQUIRE(record && p != nullptr && q != nullptr);
    VYN_THROW(UnsupportedFeature, QStringLiteral("User seams between user corners are not computed yet"));
}

void SewingUserData::userSewingCalculateCharacteristics(const Ptr& record)
{
    checked(record);
    VYN_THROW(UnsupportedFeature, QStringLiteral("User seams between user corners are not computed yet"));
}

GabaritObject* SewingUserData::userGetGabarit() const
{
    return m_group && m_group->isPiece() ? m_group->getGabarits() : nullptr;
}

SewingCorner* SewingUserData::userGetCorner(short side) const
{
    SewingCorner* corner = nullptr;
    CDbPointVYN* point = userGetVector(side);
    for (GabaritObject* outline = userGetGabarit(); outline && point; outline = outline->nextGabarit()) {
        if (outline->isVectorBorder(point, &corner) && corner)
            return corner;
    }
    VYN_THROW(FatalError, QStringLiteral("V_User doesn't correspond to any corner"));
}

Sewing* SewingUserData::userGetSewing(short side) const
{
    return userGetCorner(side)->getSewing(side);
}

void SewingUserData::userGetFirstAndEndSewing(Sewing** first, Sewing** end) const
{
    VYN_REQUIRE(first && end);
    Sewing* firstSeam = userGetSewing(1);
    Sewing* endSeam = userGetSewing(2);
    *first = firstSeam;
    *end = endSeam;
}

SewingUserData& SewingUserData::checked(const Ptr& record)
{
    VYN_REQUIRE(record);
    return *record;
}

double SewingUserData::userGetValue(const Ptr& record, short side)
{
    const SewingUserData& data = checked(record);
    return side == 1 ? data.m_value1 : data.m_value2;
}

void SewingUserData::userSetValue(const Ptr& record, short side, double value)
{
    SewingUserData& data = checked(record);
    (side == 1 ? data.m_value1 : data.m_value2) = value;
}

bool SewingUserData::userGetNotchForValue(const Ptr& record, short side)
{
    const SewingUserData& data = checked(record);
    return side == 1 ? data.m_notchForSide1 : data.m_notchForSide2;
}

void SewingUserData::userSetNotchForValue(const Ptr& record, short side, bool notch)
{
    SewingUserData& data = checked(record);
    (side == 1 ? data.m_notchForSide1 : data.m_notchForSide2) = notch;
}

bool SewingUserData::userGetIsMulriple(const Ptr& record)
{
    return checked(record).m_isMulriple;
}

void SewingUserData::userSetIsMulriple(const Ptr& record, bool multiple)
{
    checked(record).m_isMulriple = multiple;
}

bool SewingUserData::userGetIsFollowNotch(const Ptr& record)
{
    return checked(record).m_isFollowNotch;
}

void SewingUserData::userSetIsFollowNotch(const Ptr& record, bool follow)
{
    checked(record).m_isFollowNotch = follow;
}

bool SewingUserData::userGetIsLockContour(const Ptr& record)
{
    return checked(record).m_isLockContour;
}

void SewingUserData::userSetIsLockContour(const Ptr& record, bool lock)
{
    checked(record).m_isLockContour = lock;
}

CDbID SewingUserData::userGetVectorID(const Ptr& record, short side)
{
    const SewingUserData& data = checked(record);
    return side == 1 ? data.m_vectorId1 : data.m_vectorId2;
}

void SewingUserData::userSewingSetVectorID(const Ptr& record, short side, const CDbID& id)
{
    SewingUserData& data = checked(record);
    (side == 1 ? data.m_vectorId1 : data.m_vectorId2) = id;
}

qint32 SewingUserData::userGetLibraryIndex(const Ptr& record)
{
    return checked(record).m_libraryIndex;
}

void SewingUserData::userSetLibraryIndex(const Ptr& record, qint32 index)
{
    checked(record).m_libraryIndex = index;
}

bool SewingUserData::userGetIsVariable(const Ptr& record)
{
    const SewingUserData& data = checked(record);
    return !data.m_isMulriple && std::fabs(data.m_value1 - data.m_value2) > kSameAllowance;
}

} // namespace VynSystem
