// The textual data of a piece and the piece's record of it with the grain line.
#include "model/PieceInfo.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"

namespace VynSystem {

namespace {
constexpr int kFirstMarkerFlagBit = 3;
constexpr int kLastMarkerFlagBit = 7;
} // namespace

bool PieceInfo::flag(int bit) const
{
    VYN_REQUIRE(bit >= kFirstMarkerFlagBit && bit <= kLastMarkerFlagBit);
    return (m_flags >> bit) & 1u;
}

void PieceInfo::setFlag(int bit, bool on)
{
    VYN_REQUIRE(bit >= kFirstMarkerFlagBit && bit <= kLastMarkerFlagBit);
    if (on)
        m_flags |= 1u << bit;
    else
        m_flags &= ~(1u << bit);
}

bool PieceInfo::operator==(const PieceInfo& other) const
{
    return m_patternNo == other.m_patternNo && m_name == other.m_name && m_description == other.m_description
        && m_pieceCode == other.m_pieceCode && m_referenceCode == other.m_referenceCode
        && m_fabricId == other.m_fabricId && m_markerId == other.m_markerId && m_zoneId == other.m_zoneId
        && m_quantity == other.m_quantity && m_paired == other.m_paired && m_flags == other.m_flags;
}

CDbPieceInfo::CDbPieceInfo() : m_grainLineCenter(CDbPointVYN::newVectorObject())
{
    m_grainLineCenter->setType(PointFeature::TypeCorner);
}

CDbPieceInfo::~CDbPieceInfo()
{
    CDbPointVYN::destroyVectorObject(&m_grainLineCenter);
}

QString CDbPieceInfo::getPieceInfoString(ePieceInfoString which)
{
    return getStringInfo(which);
}

void CDbPieceInfo::setPieceInfoString(ePieceInfoString, const QString&)
{
    VYN_INVALID_OPERATION();
}

QString CDbPieceInfo::getStringInfo(ePieceInfoString)
{
    VYN_INVALID_OPERATION();
}

bool CDbPieceInfo::equal(const CDbPieceInfo& other) const
{
    return PieceInfo::operator==(other);
}

void CDbPieceInfo::setGrainLineCenter(CDbPointVYN* center)
{
    VYN_REQUIRE(center != nullptr);
    if (center == m_grainLineCenter)
        return;
    CDbPointVYN::destroyVectorObject(&m_grainLineCenter);
    m_grainLineCenter = center;
}

} // namespace VynSystem
