// The file cipher: the Blowfish block cipher driven in counter mode as a byte
// stream. Document files, the share client and stored enciphered texts all use
// this one class, so what one side writes the other reads.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace VynSystem {

class VYNCORE_EXPORT BlowFish {
public:
    explicit BlowFish(const QByteArray& key);
    explicit BlowFish(const QString& key);
    BlowFish(const BlowFish&) = default;
    BlowFish(BlowFish&&) = default;
    BlowFish& operator=(const BlowFish&) = default;
    BlowFish& operator=(BlowFish&&) = default;
    ~BlowFish() = default;

    // Counter mode has no padding, no IV and no check value: the output has the
    // input's length, and enciphering and deciphering are the same transform.
    QByteArray encryptCTR(const QByteArray& data);
    QByteArray decryptCTR(const QByteArray& data);
    QByteArray encryptCTRAscii(const QString& text);
    QString decryptCTRAscii(const QByteArray& data);
    QString encryptCTRBase64(const QString& text);
    QString decryptCTRBase64(const QString& text);

    // One key schedule per call.
    static QByteArray encryptCTR(const QByteArray& data, const QByteArray& key);
    static QByteArray decryptCTR(const QByteArray& data, const QByteArray& key);
    static QByteArray encryptCTRAscii(const QString& text, const QString& key);
    static QString decryptCTRAscii(const QByteArray& data, const QString& key);
    static QString encryptCTRBase64(const QString& text, const QString& key);
    static QString decryptCTRBase64(const QString& text, const QString& key);

private:
    friend class BlowFishTestAccess;

    static constexpr int kPArrayWords = 18;
    static constexpr int kSBoxWords = 4 * 256;

    void init(const QList<unsigned char>& key);
    void cipher(quint32 L, quint32 R, int decrypt, quint32* outL, quint32* outR) const;
    quint32 roundFunction(quint32 x) const;
    QList<unsigned char> encrypt(const QList<unsigned char>& block) const;
    void initCTR();
    void _calcCTRBUF();
    unsigned char _nextCTRByte();
    QList<unsigned char> encryptCTR(const QList<unsigned char>& data);
    QList<unsigned char> decryptCTR(const QList<unsigned char>& data);

    std::array<quint32, kPArrayWords> pArray {};
    std::array<quint32, kSBoxWords> sBoxes {};
    quint64 ctrCounter = 0;
    quint64 ctrPosition = 0;
    QList<unsigned char> ctrBuffer;
};

} // namespace VynSystem
