// Tests of line chaining: pieces placed on chain ends (reversed where needed, in the
// input too), chains merged at meeting ends, tolerance of the end match, several runs.
#include "geometry/ReOrderLines.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace VynSystem;

namespace {

struct Piece {
    double x1, y1, x2, y2;
};

using ExpectedChain = std::vector<Piece>;

// Tags are 1-based input positions, so a chain can be traced back to its pieces.
std::vector<CLineToReOrder> makePieces(const std::vector<Piece>& pieces)
{
    std::vector<CLineToReOrder> lines;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        lines.emplace_back(GeoPoint2D(p.x1, p.y1), GeoPoint2D(p.x2, p.y2), k + 1);
    }
    return lines;
}

void expectPiece(const CLineToReOrder& line, const Piece& expected)
{
    EXPECT_DOUBLE_EQ(line.start.x(), expected.x1);
    EXPECT_DOUBLE_EQ(line.start.y(), expected.y1);
    EXPECT_DOUBLE_EQ(line.end.x(), expected.x2);
    EXPECT_DOUBLE_EQ(line.end.y(), expected.y2);
}

// Every piece appears once over all chains, and each chain runs end to end.
void expectChainsWellFormed(const std::vector<CReOrderLines::Chain>& chains, std::size_t pieceCount)
{
    std::map<quintptr, int> seen;
    for (const CReOrderLines::Chain& chain : chains) {
        ASSERT_FALSE(chain.empty());
        const CLineToReOrder* previous = nullptr;
        for (const CLineToReOrder& line : chain) {
            ++seen[line.tag];
            if (previous) {
                EXPECT_TRUE(previous->end.equals(line.start, kPointEqualTolerance));
            }
            previous = &line;
        }
    }
    EXPECT_EQ(seen.size(), pieceCount);
    for (const auto& entry : seen)
        EXPECT_EQ(entry.second, 1) << "tag " << entry.first;
}

} // namespace

TEST(ReOrderLinesTest, ChainsMatchHandTracedPlacingAndMerging)
{
    struct Case {
        const char* name;
        std::vector<Piece> input;
        std::vector<ExpectedChain> chains;
        std::vector<Piece> inputAfter;
    };
    const std::vector<Case> cases = {
        {"no pieces", {}, {}, {}},
        {"middle piece reversed to fit",
         {{0, 0, 1, 0}, {2, 0, 1, 0}, {2, 0, 3, 0}},
         {{{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}}},
         {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}}},
        {"disjoint pieces stay in input order",
         {{0, 0, 1, 0}, {5, 5, 6, 5}},
         {{{0, 0, 1, 0}}, {{5, 5, 6, 5}}},
         {{0, 0, 1, 0}, {5, 5, 6, 5}}},
        // Phase 1: [(0,0)-(1,0), (1,0)-(2,0)] and [(3,0)-(2,0)]; tails meet at (2,0), so
        // the first is reversed and appended to the second. The input keeps its pieces.
        {"tails meet: first chain reversed and appended",
         {{0, 0, 1, 0}, {3, 0, 2, 0}, {1, 0, 2, 0}},
         {{{3, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 0, 0}}},
         {{0, 0, 1, 0}, {3, 0, 2, 0}, {1, 0, 2, 0}}},
        // Third piece goes in front of the first chain, whose head (5,0) then meets the
        // head of the second: the first is reversed and put in front of the second.
        {"heads meet: first chain reversed and put in front",
         {{1, 0, 2, 0}, {5, 0, 6, 0}, {5, 0, 1, 0}},
         {{{2, 0, 1, 0}, {1, 0, 5, 0}, {5, 0, 6, 0}}},
         {{1, 0, 2, 0}, {5, 0, 6, 0}, {5, 0, 1, 0}}},
        {"head meets tail: first chain appended",
         {{1, 0, 2, 0}, {5, 0, 6, 0}, {6, 0, 1, 0}},
         {{{5, 0, 6, 0}, {6, 0, 1, 0}, {1, 0, 2, 0}}},
         {{1, 0, 2, 0}, {5, 0, 6, 0}, {6, 0, 1, 0}}},
        {"tail meets head: first chain put in front",
         {{1, 0, 2, 0}, {5, 0, 6, 0}, {2, 0, 5, 0}},
         {{{1, 0, 2, 0}, {2, 0, 5, 0}, {5, 0, 6, 0}}},
         {{1, 0, 2, 0}, {5, 0, 6, 0}, {2, 0, 5, 0}}},
        // Test 2 (head against start) reverses the piece and puts it in front.
        {"piece reversed onto the head",
         {{1, 0, 2, 0}, {1, 0, 0, 0}},
         {{{0, 0, 1, 0}, {1, 0, 2, 0}}},
         {{1, 0, 2, 0}, {0, 0, 1, 0}}},
        {"two runs built from interleaved pieces",
         {{0, 0, 1, 0}, {10, 0, 11, 0}, {2, 0, 1, 0}, {12, 0, 11, 0}},
         {{{0, 0, 1, 0}, {1, 0, 2, 0}}, {{10, 0, 11, 0}, {11, 0, 12, 0}}},
         {{0, 0, 1, 0}, {10, 0, 11, 0}, {1, 0, 2, 0}, {11, 0, 12, 0}}},
        {"ends 5e-5 apart in x and y match",
         {{0, 0, 1, 0}, {1.00005, 0.00005, 2, 0}},
         {{{0, 0, 1, 0}, {1.00005, 0.00005, 2, 0}}},
         {{0, 0, 1, 0}, {1.00005, 0.00005, 2, 0}}},
        // 0 and 6e-5 differ by exactly 6e-5, which the strict test rejects.
        {"ends 6e-5 apart in x do not match",
         {{-1, 0, 0, 0}, {6e-5, 0, 1, 0}},
         {{{-1, 0, 0, 0}}, {{6e-5, 0, 1, 0}}},
         {{-1, 0, 0, 0}, {6e-5, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CLineToReOrder> pieces = makePieces(c.input);
        const std::vector<CReOrderLines::Chain> chains = CReOrderLines::exec(pieces);
        expectChainsWellFormed(chains, c.input.size());
        ASSERT_EQ(chains.size(), c.chains.size());
        for (std::size_t i = 0; i < chains.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "chain " << i);
            ASSERT_EQ(chains[i].size(), c.chains[i].size());
            std::size_t k = 0;
            for (const CLineToReOrder& line : chains[i])
                expectPiece(line, c.chains[i][k++]);
        }
        ASSERT_EQ(pieces.size(), c.inputAfter.size());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "input piece " << k);
            expectPiece(pieces[k], c.inputAfter[k]);
            EXPECT_EQ(pieces[k].tag, k + 1);
        }
    }
}

TEST(ReOrderLinesTest, ShuffledRingBecomesOneChainWhoseEndsCoincide)
{
    // The square (0,0) (1,0) (1,1) (0,1), edges in shuffled order and mixed directions.
    std::vector<CLineToReOrder> pieces =
        makePieces({{1, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 1}, {0, 0, 1, 0}});
    const std::vector<CReOrderLines::Chain> chains = CReOrderLines::exec(pieces);
    expectChainsWellFormed(chains, 4);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].size(), 4u);
    EXPECT_TRUE(chains[0].front().start.equals(chains[0].back().end, kPointEqualTolerance));
}

TEST(ReOrderLinesTest, ReversingSwapsPointIdsAndKeepsTheTag)
{
    GeoPoint2D a(0, 0);
    a.setID(7);
    GeoPoint2D b(1, 0);
    b.setID(8);
    GeoPoint2D c(2, 0);
    c.setID(9);
    // The second piece runs against the first and must be reversed in the input.
    std::vector<CLineToReOrder> pieces = {CLineToReOrder(a, b, 0xA1), CLineToReOrder(c, b, 0xB2)};
    const std::vector<CReOrderLines::Chain> chains = CReOrderLines::exec(pieces);
    ASSERT_EQ(chains.size(), 1u);
    const CLineToReOrder& reversed = chains[0].back();
    EXPECT_EQ(reversed.start.id(), 8u);
    EXPECT_EQ(reversed.end.id(), 9u);
    EXPECT_EQ(reversed.tag, quintptr(0xB2));
    EXPECT_EQ(pieces[1].start.id(), 8u);
    EXPECT_EQ(pieces[1].end.id(), 9u);
    EXPECT_EQ(pieces[1].tag, quintptr(0xB2));
}
