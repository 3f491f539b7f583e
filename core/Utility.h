// Bit and checksum helpers of the core. Header code and constexpr, so values such as
// data keys can be computed by static initialisers without any load order.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

namespace VynSystem {
namespace Utility {

namespace detail {

// The standard reflected CRC-32 (the zlib checksum).
constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320u;
constexpr std::uint32_t kCrc32Initial = 0xFFFFFFFFu;

constexpr std::array<std::uint32_t, 256> makeCrc32Table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit)
            remainder = (remainder & 1u) ? (remainder >> 1) ^ kCrc32Polynomial : remainder >> 1;
        table[byte] = remainder;
    }
    return table;
}

inline constexpr std::array<std::uint32_t, 256> kCrc32Table = makeCrc32Table();

constexpr std::uint32_t crc32(const char* bytes, std::size_t count)
{
    std::uint32_t crc = kCrc32Initial;
    for (std::size_t i = 0; i < count; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFFu];
    return crc ^ kCrc32Initial;
}

constexpr std::size_t textLength(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

// Index of the isolated lowest bit after the de Bruijn multiplication.
inline constexpr std::array<int, 32> kDeBruijnBitIndex = {
    0, 1, 28, 2, 29, 14, 24, 3, 30, 22, 20, 15, 25, 17, 4, 8,
    31, 27, 13, 23, 21, 19, 16, 7, 26, 12, 18, 6, 11, 5, 10, 9};
constexpr std::uint32_t kDeBruijnSequence = 0x077CB531u;

} // namespace detail

// CRC-32 of the bytes before the terminating NUL; null reads as empty.
constexpr std::uint32_t crc32(const char* text)
{
    return text ? detail::crc32(text, detail::textLength(text)) : 0u;
}

// CRC-32 of all the string's bytes, NUL bytes included.
inline std::uint32_t crc32(const std::string& bytes)
{
    return detail::crc32(bytes.data(), bytes.size());
}

// Index (0 to 31) of the least significant set bit; 0 for 0, as for 1.
constexpr int lowestBitSet(std::uint32_t word)
{
    return detail::kDeBruijnBitIndex[((word & (0u - word)) * detail::kDeBruijnSequence) >> 27];
}

// A line of 16-bit help text as a Qt text.
inline QString stringConvert(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace Utility

// Rich text from runs of plain text: each run escaped, in order.
inline QString toHtml(const QStringList& runs)
{
    QString html;
    for (const QString& run : runs)
        html += run.toHtmlEscaped();
    return html;
}

} // namespace VynSystem
