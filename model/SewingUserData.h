// The record of a user seam: a seam allowance the user set between two points of a
// piece's outline, with its values per side and its switches. Held through
// boost::shared_ptr; the user-seam computations of the seam code read and fill it.
#pragma once

#include "core/QListEx.h"
#include "model/CDbID.h"
#include "model/VynConjoinGlobal.h"

#include <boost/shared_ptr.hpp>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class GeoPoint2D;
class GabaritObject;
class Sewing;
class SewingCorner;

class VYNCONJOIN_EXPORT SewingUserData {
public:
    using Ptr = boost::shared_ptr<SewingUserData>;

    static Ptr createSewingUser();
    static Ptr createSewingUser(CDbGroupObject* group, CDbPointVYN* vector1, CDbPointVYN* vector2);

    // The piece's user seam with this 1-based index; empty past the last one.
    static Ptr getSewingUserByIndex(const CDbGroupObject* group, short index);
    // Recomputes the record's values and switches from the seams it spans.
    static void userSewingCalculateCharacteristics(const Ptr& record);

    CDbGroupObject* getGroup() const { return m_group; }
    // The piece's outlines when it is a piece, else null.
    GabaritObject* userGetGabarit() const;
    // Side 1 gives the first point, any other side the second.
    CDbPointVYN* userGetVector(short side) const { return side == 1 ? m_vector1 : m_vector2; }
    // The corner whose border point is the side's point; FatalError when there is none.
    SewingCorner* userGetCorner(short side) const;
    // The seam of that corner on the corner's side.
    Sewing* userGetSewing(short side) const;
    void userGetFirstAndEndSewing(Sewing** first, Sewing** end) const;

    // Accessors on a shared record: an empty one is refused with AssertionError.
    static double userGetValue(const Ptr& record, short side);
    static void userSetValue(const Ptr& record, short side, double value);
    static bool userGetNotchForValue(const Ptr& record, short side);
    static void userSetNotchForValue(const Ptr& record, short side, bool notch);
    static bool userGetIsMulriple(const Ptr& record);
    static void userSetIsMulriple(const Ptr& record, bool multiple);
    static bool userGetIsFollowNotch(const Ptr& record);
    static void userSetIsFollowNotch(const Ptr& record, bool follow);
    static bool userGetIsLockContour(const Ptr& record);
    static void userSetIsLockContour(const Ptr& record, bool lock);
    static CDbID userGetVectorID(const Ptr& record, short side);
    static void userSewingSetVectorID(const Ptr& record, short side, const CDbID& id);
    static qint32 userGetLibraryIndex(const Ptr& record);
    static void userSetLibraryIndex(const Ptr& record, qint32 index);
    // Not one allowance for both sides: the two values differ by more than 1e-12.
    static bool userGetIsVariable(const Ptr& record);

private:
    static SewingUserData& checked(const Ptr& record);

    CDbGroupObject* m_group = nullptr;
    CDbPointVYN* m_vector1 = nullptr;
    CDbPointVYN* m_vector2 = nullptr;
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    bool m_notchForSide1 = false;
    bool m_notchForSide2 = false;
    bool m_isMulriple = false;
    bool m_isFollowNotch = false;
    bool m_isLockContour = false;
    CDbID m_vectorId1;
    CDbID m_vectorId2;
    qint32 m_libraryIndex = -1;
};

using SewingUserList = QListEx<SewingUserData::Ptr>;

// Whether the segment p-q touches the contour under the user seam.
VYNCONJOIN_EXPORT bool userSewingIsInnerContourSewingAndSegment(const SewingUserData::Ptr& record, GeoPoint2D* p,
                                                                GeoPoint2D* q);

} // namespace VynSystem
