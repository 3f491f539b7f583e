// The textual data of a piece (names, codes, quantity, marker flags) and the
// piece's own record of it, which adds the grain line and its centre point.
#pragma once

#include "model/GrainLineInfo.h"
#include "model/VynConjoinGlobal.h"

#include <QString>
#include <QtGlobal>

namespace VynSystem {

class CDbPointVYN;

class VYNCONJOIN_EXPORT PieceInfo {
public:
    // Bits 0-1 of the flags: the rotation a marker may give the piece.
    enum Rotation : quint32 { kNoRotation = 0, kRotation45 = 1, kRotation90 = 2, kRotation180 = 3 };

    PieceInfo() = default;
    PieceInfo(const PieceInfo&) = default;
    PieceInfo& operator=(const PieceInfo&) = default;
    virtual ~PieceInfo() = default;

    QString patternNo() const { return m_patternNo; }
    void setPatternNo(const QString& value) { m_patternNo = value; }
    QString name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    QString description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    QString pieceCode() const { return m_pieceCode; }
    void setPieceCode(const QString& value) { m_pieceCode = value; }
    QString referenceCode() const { return m_referenceCode; }
    void setReferenceCode(const QString& value) { m_referenceCode = value; }
    QString fabricId() const { return m_fabricId; }
    void setFabricId(const QString& value) { m_fabricId = value; }
    QString markerId() const { return m_markerId; }
    void setMarkerId(const QString& value) { m_markerId = value; }
    QString zoneId() const { return m_zoneId; }
    void setZoneId(const QString& value) { m_zoneId = value; }
    qint32 quantity() const { return m_quantity; }
    void setQuantity(qint32 value) { m_quantity = value; }
    bool paired() const { return m_paired; }
    void setPaired(bool value) { m_paired = value; }
    bool single() const { return !m_paired; }
    void setSingle(bool value) { m_paired = !value; }
    quint32 flags() const { return m_flags; }
    void setFlags(quint32 value) { m_flags = value; }

    quint32 rotation() const { return m_flags & kRotationMask; }
    void setRotation(quint32 rotation) { m_flags = (m_flags & ~kRotationMask) | (rotation & kRotationMask); }
    // A single marker flag, bit 3 to 7; other bits are refused.
    bool flag(int bit) const;
    void setFlag(int bit, bool on);

    bool operator==(const PieceInfo& other) const;
    bool operator!=(const PieceInfo& other) const { return !(*this == other); }

private:
    static constexpr quint32 kRotationMask = 0x3;

    QString m_patternNo;
    QString m_name;
    QString m_description;
    QString m_pieceCode;
    QString m_referenceCode;
    QString m_fabricId;
    QString m_markerId;
    QString m_zoneId;
    qint32 m_quantity = 0;
    bool m_paired = false;
    quint32 m_flags = 0;
};

class VYNCONJOIN_EXPORT CDbPieceInfo : public PieceInfo {
public:
    // Which string a marker-side record hands out; the piece's own record has none.
    enum ePieceInfoString : qint32 {};

    // Makes the grain-line centre, a point of type 1.
    CDbPieceInfo();
    CDbPieceInfo(const CDbPieceInfo&) = delete;
    CDbPieceInfo& operator=(const CDbPieceInfo&) = delete;
    ~CDbPieceInfo() override;

    virtual QString getPieceInfoString(ePieceInfoString which);
    virtual void setPieceInfoString(ePieceInfoString which, const QString& value);
    // The textual parts only: the grain line takes no part.
    virtual bool equal(const CDbPieceInfo& other) const;
    bool operator==(const CDbPieceInfo& other) const { return equal(other); }
    bool operator!=(const CDbPieceInfo& other) const { return !equal(other); }

    GrainLineInfo& grainLineInfo() { return m_grainLine; }
    const GrainLineInfo& grainLineInfo() const { return m_grainLine; }
    CDbPointVYN* grainLineCenter() const { return m_grainLineCenter; }
    // Destroys the centre held before and takes `center` (not null).
    void setGrainLineCenter(CDbPointVYN* center);

protected:
    virtual QString getStringInfo(ePieceInfoString which);

private:
    GrainLineInfo m_grainLine;
    CDbPointVYN* m_grainLineCenter = nullptr;
};

} // namespace VynSystem
