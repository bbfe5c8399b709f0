// The "New York" board: 48 squares, six colour groups, three trusts and the
// utilities, and the Luck and Chance decks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace quorbis {

// Writes every square 0..48, both decks, `Salary` and `TotalPrice`: the
// fresh board of a new game, however often it runs.
void InitBoard(GameState& g);

// The fixed texts of the board, the same in every game: a square's name on
// the board and in full, the trust or utility group it belongs to (empty for
// colour groups and squares that are not properties), and a card's text
// (deck 0 Luck, 1 Chance). Empty out of range.
std::string_view SquareShortName(int square);
std::string_view SquareFullName(int square);
std::string_view SquareGroupName(int square);
std::string_view CardText(int deck, int index);

// The price label of a square on the board ("$200"), and with its current
// rent ("$200 / $50").
std::string PriceText(const Square& sq);
std::string PriceRentText(const Square& sq);

constexpr int kCorners[4] = {0, 12, 24, 36};
// The squares 1..47 that can be owned, in board order: a constant the
// compiler can lay out in full where every property is looked at (the board's
// own table is checked against it where it is defined).
inline constexpr std::array<uint8_t, 34> kPropertySquares = {
    1,  2,  4,  6,  7,  8,  10, 11, 13, 14, 15, 16, 18, 19, 20, 22, 23,
    25, 26, 28, 30, 31, 32, 34, 35, 37, 38, 39, 40, 42, 43, 44, 46, 47};
constexpr int kGroupCount = 6;
constexpr int kMaxGroupSize = 4;

// The colour group (1..6) of a building square by the first matching range;
// 0 for any square that is not a building.
int BuildingGroup(int square);

// The buildings of colour group 1..6, in board order.
std::span<const int> GroupSquares(int group);
// The buildings of the colour group of `square` as a set (bit s for square
// s); empty for a square that is not a building.
uint64_t BuildingGroupSet(int square);

// The members of the trust of a trust member or utility, starting with the
// square itself and going round the board (s, s+12, s+24, s+36 or s, s+24).
struct TrustRing {
  std::array<int, 4> members{};
  int count = 0;
};
TrustRing TrustMembers(int square, TrustKind trust_type);

}  // namespace quorbis
