// Chaining of loose line pieces: pieces are first placed on the open ends of the chains
// built so far, then chains whose ends meet are merged until no two ends meet.
#include "geometry/ReOrderLines.h"

#include "geometry/GeoStatus.h"

#include <utility>

namespace VynSystem {

namespace {

using Chain = CReOrderLines::Chain;

bool matches(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return a.equals(b, kPointEqualTolerance);
}

const GeoPoint2D& head(const Chain& chain)
{
    return chain.front().start;
}

const GeoPoint2D& tail(const Chain& chain)
{
    return chain.back().end;
}

// The same path walked the other way: every piece reversed, in reverse order.
void reverseChain(Chain& chain)
{
    chain.reverse();
    for (CLineToReOrder& piece : chain)
        piece.reverse();
}

// Puts the piece on an open end of the chain, reversing it (in the input too) if needed.
bool placeOnChain(CLineToReOrder& piece, Chain& chain)
{
    if (matches(head(chain), piece.end)) {
        chain.push_front(piece);
    } else if (matches(head(chain), piece.start)) {
        piece.reverse();
        chain.push_front(piece);
    } else if (matches(tail(chain), piece.start)) {
        chain.push_back(piece);
    } else if (matches(tail(chain), piece.end)) {
        piece.reverse();
        chain.push_back(piece);
    } else {
        return false;
    }
    return true;
}

// Moves the pieces of `from` onto an open end of `to` when two ends meet.
bool mergeInto(Chain& from, Chain& to)
{
    if (matches(head(from), head(to))) {
        reverseChain(from);
        to.splice(to.begin(), from);
    } else if (matches(head(from), tail(to))) {
        to.splice(to.end(), from);
    } else if (matches(tail(from), head(to))) {
        to.splice(to.begin(), from);
    } else if (matches(tail(from), tail(to))) {
        reverseChain(from);
        to.splice(to.end(), from);
    } else {
        return false;
    }
    return true;
}

// Merges the first pair of chains whose ends meet; false when no pair does.
bool mergeFirstMeetingPair(std::vector<Chain>& chains)
{
    for (std::size_t i = 0; i < chains.size(); ++i) {
        for (std::size_t j = i + 1; j < chains.size(); ++j) {
            if (mergeInto(chains[i], chains[j])) {
                chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
    }
    return false;
}

} // namespace

CLineToReOrder::CLineToReOrder(const GeoPoint2D& start, const GeoPoint2D& end, quintptr tag)
    : start(start), end(end), tag(tag)
{
}

void CLineToReOrder::reverse()
{
    std::swap(start, end);
}

std::vector<CReOrderLines::Chain> CReOrderLines::exec(std::vector<CLineToReOrder>& pieces)
{
    std::vector<Chain> chains;
    for (CLineToReOrder& piece : pieces) {
        bool placed = false;
        for (Chain& chain : chains) {
            if (placeOnChain(piece, chain)) {
                placed = true;
                break;
            }
        }
        if (!placed)
            chains.push_back(Chain{piece});
    }
    bool merged = true;
    while (merged && chains.size() >= 2)
        merged = mergeFirstMeetingPair(chains);
    return chains;
}

} // namespace VynSystem
