// The mirror of a piece: axis, swap flag, owner and mirror pairs.
#include "model/Mirror.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"

namespace VynSystem {

namespace {
const Mirror* requireSource(const Mirror* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}
} // namespace

Mirror::Mirror(CDbGroupObject* owner) : CDbObjetVYN(), m_owner(owner) {}

Mirror::Mirror(const Mirror* source, DbCopy mode, CDbGroupObject* owner)
    : CDbObjetVYN(requireSource(source), mode), m_owner(owner), m_infos(source->m_infos), m_pairs(source->m_pairs)
{
}

Mirror::~Mirror() = default;

void Mirror::symmetryAxis(CDbPointVYN** a, CDbPointVYN** b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    *a = m_axisA;
    *b = m_axisB;
}

void Mirror::setSymmetryAxis(CDbPointVYN* a, CDbPointVYN* b)
{
    m_axisA = a;
    m_axisB = b;
}

bool Mirror::isAxisPoint(const CDbPointVYN* point) const
{
    return point != nullptr && (point == m_axisA || point == m_axisB);
}

void Mirror::changeGroup(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr && piece->Miroir() == this);
    m_owner = piece;
}

void Mirror::addPair(const CDbID& first, const CDbID& second)
{
    VYN_REQUIRE(first != CDbID::kIdZero && second != CDbID::kIdZero && first != second);
    VYN_REQUIRE(getTagByID(MirrorID(first)) == 0 && getTagByID(MirrorID(second)) == 0);
    m_pairs.append(qMakePair(first, second));
}

short Mirror::getTagByID(const MirrorID& id) const
{
    for (const QPair<CDbID, CDbID>& pair : m_pairs) {
        if (pair.first == id.id())
            return 1;
        if (pair.second == id.id())
            return 2;
    }
    return 0;
}

} // namespace VynSystem
