#include "economy/groups.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "economy/disposal.h"
#include "state/board.h"
#include "state/holdings.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

// The members of the colour group, the trust and the utility pair each
// square would belong to, as sets of squares, and the share in per cent that
// holding `held` of `total` members gives: the group rules and tests below
// run for every landing, purchase and management pass.
constexpr int kMaxMembers = 4;

constexpr size_t Index(TrustKind type) {
  return static_cast<size_t>(type);
}

// The members of one group, trust or utility pair, and how many there are
// (0 for a square that belongs to none of that kind), read together.
struct Members {
  SquareSet set = 0;
  int64_t total = 0;
};

struct MemberSets {
  // By square and trust type (a TrustKind).
  std::array<std::array<Members, 3>, kSquareCount> of{};
  std::array<std::array<int64_t, kMaxMembers + 1>, kMaxMembers + 1> rate{};
};

MemberSets MakeMemberSets() {
  MemberSets t;
  for (int s = 1; s < kSquareCount; ++s) {
    for (int m : GroupSquares(BuildingGroup(s)))
      t.of[s][Index(TrustKind::Building)].set |= SquareBit(m);
    for (const TrustKind type : {TrustKind::Trust, TrustKind::Utility}) {
      const TrustRing ring = TrustMembers(s, type);
      for (int k = 0; k < ring.count; ++k) t.of[s][Index(type)].set |= SquareBit(ring.members[k]);
    }
    // No group, trust or pair has more than kMaxMembers: the rate table
    // below covers every count without a test at each look.
    for (Members& m : t.of[s]) {
      m.total = CountFewSquares(m.set);
      if (m.total > kMaxMembers) std::abort();
    }
  }
  // Worked out as the share always was (a real division, rounded half to
  // even), so that every boundary stays where it was.
  for (int total = 1; total <= kMaxMembers; ++total) {
    for (int held = 0; held <= total; ++held)
      t.rate[total][held] = HalfEven(static_cast<double>(held) / total * 100.0);
  }
  return t;
}

// Made once at start-up from the board's constant tables, so that the group
// tests check no guard.
const MemberSets kMembers = MakeMemberSets();

// The members of `members` that `player` owns, and those of them free of a
// mortgage.
struct Held {
  SquareSet owned = 0;
  SquareSet unmortgaged = 0;
};

Held HeldAmong(const Game& g, int player, SquareSet members) {
  if (HoldingPlayer(player)) {
    const SquareSet owned = g.OwnedSquares[player] & members;
    return {owned, owned & ~g.MortgagedSquares[player]};
  }
  // Nobody's set (the bank's squares, for one): read the board.
  Held h;
  for (SquareSet rest = members; rest != 0; rest &= rest - 1) {
    const int m = std::countr_zero(rest);
    if (g.Squares[m].Owner != player) continue;
    h.owned |= SquareBit(m);
    if (!g.Squares[m].Mortgaged) h.unmortgaged |= SquareBit(m);
  }
  return h;
}

// Trust members and utilities: the rent grows with the unmortgaged members
// the owner holds; mortgaged members he holds follow the same rent.
void ApplyTrustChange(Game& g, int square, int player, TrustKind trust_type) {
  const Members& members = kMembers.of[square][Index(trust_type)];
  const Held held_set = HeldAmong(g, player, members.set);
  const int held = CountFewSquares(held_set.unmortgaged);
  if (held == 0) return;
  const int64_t count = members.total;
  for (SquareSet rest = held_set.owned; rest != 0; rest &= rest - 1) {
    Square& m = g.Squares[std::countr_zero(rest)];
    if (trust_type == TrustKind::Utility) {
      // For a utility the "rent" is the multiplier applied to the dice.
      m.BaseRent = Currency::FromDollars(int64_t{5} * held);
      m.Rent = m.BaseRent;
    } else {
      m.Rent = m.BaseRent * held;
    }
    m.TrustComplete = held == count;
  }
}

void ApplyGroupChange(Game& g, int square, int player) {
  const SquareSet members = kMembers.of[square][Index(TrustKind::Building)].set;
  if (members == 0) return;
  const bool complete = HeldAmong(g, player, members).unmortgaged == members;
  for (SquareSet rest = members; rest != 0; rest &= rest - 1) {
    Square& b = g.Squares[std::countr_zero(rest)];
    if (!complete) {
      if (!b.CanUpgrade) continue;
      // The bonus is lost: a starred rent halves, a plain one falls back to a
      // fifth of the current price.
      b.Rent = b.StarClass != 0 ? b.Rent.DivideBy(2) : Share(b.Price, 1, 5);
      b.CanUpgrade = false;
    } else {
      // A building that already carries the bonus must not be doubled twice.
      if (b.CanUpgrade) continue;
      b.Rent = b.StarClass != 0 ? b.Rent * 2 : b.BaseRent * 2;
      b.CanUpgrade = true;
    }
  }
}

}  // namespace

void ApplyAssetChange(Game& g, int square, int player) {
  if (square == 0) square = g.CurSquare;
  if (player == -1) player = g.CurPlayer;
  if (square <= 0 || square >= kSquareCount) return;
  const Square& s = g.Squares[square];
  if (s.Kind != SquareKind::Property) return;
  switch (s.TrustType) {
    case TrustKind::Trust:
    case TrustKind::Utility:
      ApplyTrustChange(g, square, player, s.TrustType);
      return;
    default:
      ApplyGroupChange(g, square, player);
      return;
  }
}

bool CheckQuorbisFor(const Game& g, int player, int AssetID, int CheckRate) {
  if (AssetID <= 0 || AssetID >= kSquareCount) return false;
  const Square& s = g.Squares[AssetID];
  // As an unsigned index, a trust type below Building is past Utility too.
  const size_t type = Index(s.TrustType);
  if (s.Kind != SquareKind::Property || type > Index(TrustKind::Utility)) return false;
  const Members& members = kMembers.of[AssetID][type];
  if (members.total == 0) return false;
  int held = 0;
  if (HoldingPlayer(player)) {
    held = CountFewSquares(g.OwnedSquares[player] & members.set);
  } else {
    // Nobody's set: count on the board (the bank's squares, for one).
    for (SquareSet rest = members.set; rest != 0; rest &= rest - 1)
      if (g.Squares[std::countr_zero(rest)].Owner == player) ++held;
  }
  const int64_t rate = kMembers.rate[members.total][held];
  return type == Index(TrustKind::Building) ? rate > CheckRate : rate >= CheckRate;
}

bool CheckQuorbis(const Game& g, int AssetID, int CheckRate) {
  return CheckQuorbisFor(g, g.CurPlayer, AssetID, CheckRate);
}

void ShowQuorbisTip(Game& g, int AssetID) {
  if (!CheckQuorbis(g, AssetID, 99)) return;
  PlayWave(g, Sound::Trust, WaveMode::Async);
  Tip(g, 1, [&] {
    const Square& s = g.Squares[AssetID];
    if (s.TrustType == TrustKind::Building) return NameOf(g, g.CurPlayer) + ", You got a quorbis!";
    return NameOf(g, g.CurPlayer) + ", You are the " + std::string(SquareGroupName(AssetID));
  });
}

}  // namespace quorbis
