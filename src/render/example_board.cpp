/*
 * Fills a Game with a start position for two to four named players with fixed colours, icons and
 * 1500 cash, and on top of that a fixed four-player position with owned, upgraded and mortgaged
 * squares and scattered tokens.
 */
#include "render/example_board.h"

#include <algorithm>

#include "state/board.h"
#include "state/new_game.h"

namespace quorbis {

void MakeFreshBoard(Game& g, int players) {
  InitBoard(g);
  static const char* const kNames[kMaxPlayers] = {"Mara", "Theo", "Ines", "Kofi"};
  static const int kColors[kMaxPlayers] = {0, 2, 5, 4};  // red, blue, magenta, black
  // Counts outside 2..kMaxPlayers are clamped, so 1 becomes 2; seats beyond the count are not
  // touched by the loop below.
  g.PlayerCount = std::clamp(players, 2, kMaxPlayers);
  for (int i = 0; i < g.PlayerCount; ++i) {
    Player& p = g.Players[i];
    p.Name = kNames[i];
    p.ColorIndex = kColors[i];
    p.Color = kPlayerColors[kColors[i]];
    // Icons are spread three apart: 0, 3, 6, 9.
    p.Icon = i * 3;
    p.Cash = 1500;
    p.Position = 0;
    p.Bankrupt = false;
  }
  g.CurPlayer = 0;
}

void MakeExampleGame(Game& g) {
  MakeFreshBoard(g, 4);
  struct Holding {
    int square, owner, star_class;
    bool mortgaged;
  };
  const Holding holdings[] = {
      {2, 0, 3, false},  {4, 0, 4, false},  {6, 0, 5, false},  {1, 0, 0, false},
      {13, 1, 0, false}, {18, 1, 0, false}, {22, 1, 0, true},  {7, 1, 0, false},
      {26, 2, 3, false}, {28, 2, 0, false}, {30, 2, 0, false}, {35, 2, 0, true},
      {39, 3, 0, false}, {42, 3, 0, false}, {46, 3, 0, false}, {31, 3, 0, false},
  };
  for (const Holding& h : holdings) {
    Square& s = g.Squares[h.square];
    s.Owner = h.owner;
    s.StarClass = h.star_class;
    s.Mortgaged = h.mortgaged;
  }
  const int positions[kMaxPlayers] = {9, 20, 9, 33};
  // Sets the positions of all kMaxPlayers seats; players 0 and 2 share square 9.
  for (int i = 0; i < kMaxPlayers; ++i) g.Players[i].Position = positions[i];
  g.CurPlayer = 0;
}

}  // namespace quorbis
