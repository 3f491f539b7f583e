// The core's checksum and bit helpers, against the published CRC-32 check value and
// Qt's zlib build of the same checksum.
#include "core/Utility.h"

#include <gtest/gtest.h>

#include <string>

using namespace VynSystem;

namespace {

// Computed while the program loads, before any code runs.
constexpr std::uint32_t kStaticKey = Utility::crc32("point_pos");
static_assert(Utility::crc32("123456789") == 0xCBF43926u, "published CRC-32 check value");

} // namespace

TEST(UtilityTest, Crc32MatchesThePublishedValues)
{
    const struct {
        const char* text;
        std::uint32_t crc;
    } cases[] = {
        {"", 0u},
        {"123456789", 0xCBF43926u}, // the standard check value of CRC-32
        {"a", 0xE8B7BE43u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {"point_pos", 0xD3156435u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::crc32(c.text), c.crc) << c.text;
        EXPECT_EQ(Utility::crc32(std::string(c.text)), c.crc) << c.text;
    }
    EXPECT_EQ(kStaticKey, 0xD3156435u);
    EXPECT_EQ(Utility::crc32(static_cast<const char*>(nullptr)), 0u);
}

TEST(UtilityTest, StringOverloadCountsEmbeddedNulBytes)
{
    const std::string withNul("ab\0cd", 5);
    EXPECT_EQ(Utility::crc32(withNul.c_str()), Utility::crc32("ab"));
    EXPECT_NE(Utility::crc32(withNul), Utility::crc32("ab"));
}

TEST(UtilityTest, LowestBitSetGivesTheIndexOfTheLeastSignificantOne)
{
    const struct {
        std::uint32_t word;
        int index;
    } cases[] = {{0u, 0}, {1u, 0}, {2u, 1}, {3u, 0}, {12u, 2}, {0x100000u, 20}, {0x80000000u, 31}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Utility::lowestBitSet(c.word), c.index) << c.word;
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(Utility::lowestBitSet(1u << bit), bit);
}
