// Reads the JFIF density or, failing that, the EXIF resolution of a JPEG header.
#include "core/JfifExif.h"

#include <QFile>

#include <climits>
#include <cmath>

namespace VynSystem {

namespace {

// Header segments sit before the picture data; no sane file needs more to reach them.
constexpr qint64 kMaxHeaderBytes = 1 << 20;
constexpr double kMetresPerInch = 0.0254;
constexpr double kCentimetresPerMetre = 100.0;

using Dpm = QPair<int, int>;

// Bounds-checked reader over one byte range; every read past the end fails.
class Bytes {
public:
    Bytes(const QByteArray& data, qint64 begin, qint64 end) : d(data), b(begin), e(end) {}
    bool has(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && b + offset + count <= e; }
    quint32 u8(qint64 o) const { return static_cast<quint8>(d[int(b + o)]); }
    quint32 u16(qint64 o, bool little) const
    {
        return little ? u8(o) | (u8(o + 1) << 8) : (u8(o) << 8) | u8(o + 1);
    }
    quint32 u32(qint64 o, bool little) const
    {
        return little ? u16(o, true) | (u16(o + 2, true) << 16) : (u16(o, false) << 16) | u16(o + 2, false);
    }
    bool startsWith(qint64 o, const char* text, int n) const
    {
        return has(o, n) && d.mid(int(b + o), n) == QByteArray(text, n);
    }

private:
    const QByteArray& d;
    qint64 b;
    qint64 e;
};

int toDpm(double perUnit, int unit, bool exif)
{
    // JFIF: 1 inch, 2 cm; EXIF: 2 inch, 3 cm; anything else is no absolute size.
    const bool inch = exif ? unit == 2 : unit == 1;
    const bool cm = exif ? unit == 3 : unit == 2;
    if (!(perUnit > 0) || !std::isfinite(perUnit) || (!inch && !cm))
        return 0;
    const double dpm = inch ? perUnit / kMetresPerInch : perUnit * kCentimetresPerMetre;
    return dpm < double(INT_MAX) ? int(std::lround(dpm)) : 0;
}

Dpm readJfif(const Bytes& s)
{
    // "JFIF\0", version (2), units (1), x density (2), y density (2)
    if (!s.startsWith(0, "JFIF\0", 5) || !s.has(0, 12))
        return {0, 0};
    const int unit = int(s.u8(7));
    return {toDpm(s.u16(8, false), unit, false), toDpm(s.u16(10, false), unit, false)};
}

Dpm readExif(const Bytes& s)
{
    if (!s.startsWith(0, "Exif\0\0", 6) || !s.has(6, 8))
        return {0, 0};
    const qint64 tiff = 6;
    const bool little = s.startsWith(tiff, "II", 2);
    if (!little && !s.startsWith(tiff, "MM", 2))
        return {0, 0};
    const qint64 ifd = tiff + s.u32(tiff + 4, little);
    if (!s.has(ifd, 2))
        return {0, 0};
    const quint32 count = s.u16(ifd, little);
    double x = 0;
    double y = 0;
    int unit = 2; // EXIF's default unit is the inch
    for (quint32 i = 0; i < count; ++i) {
        const qint64 entry = ifd + 2 + qint64(i) * 12;
        if (!s.has(entry, 12))
            return {0, 0};
        const quint32 tag = s.u16(entry, little);
        if (tag == 0x0128) {
            unit = int(s.u16(entry + 8, little));
        } else if (tag == 0x011A || tag == 0x011B) {
            const qint64 at = tiff + s.u32(entry + 8, little);
            if (s.u16(entry + 2, little) != 5 || !s.has(at, 8))
                return {0, 0};
            const quint32 den = s.u32(at + 4, little);
            const double value = den == 0 ? 0.0 : double(s.u32(at, little)) / den;
            (tag == 0x011A ? x : y) = value;
        }
    }
    return {toDpm(x, unit, true), toDpm(y, unit, true)};
}

} // namespace

QPair<int, int> JfifExif::dotsPerMeter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0};
    return dotsPerMeter(file.read(kMaxHeaderBytes));
}

QPair<int, int> JfifExif::dotsPerMeter(const QByteArray& data)
{
    const Bytes all(data, 0, data.size());
    if (!all.has(0, 2) || all.u8(0) != 0xFF || all.u8(1) != 0xD8)
        return {0, 0};
    Dpm exif{0, 0};
    qint64 pos = 2;
    while (all.has(pos, 4) && all.u8(pos) == 0xFF) {
        const quint32 marker = all.u8(pos + 1);
        if (marker == 0xDA || marker == 0xD9) // picture data or end: no more header
            break;
        const qint64 length = all.u16(pos + 2, false);
        if (length < 2 || !all.has(pos + 2, length))
            break;
        const Bytes segment(data, pos + 4, pos + 2 + length);
        if (marker == 0xE0) {
            const Dpm jfif = readJfif(segment);
            if (jfif.first > 0 && jfif.second > 0)
                return jfif;
        } else if (marker == 0xE1 && exif.first == 0) {
            exif = readExif(segment);
        }
        pos += 2 + length;
    }
    return exif.first > 0 && exif.second > 0 ? exif : Dpm{0, 0};
}

} // namespace VynSystem
