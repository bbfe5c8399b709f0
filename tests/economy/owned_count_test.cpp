// The board-wide count of owned squares read from the players' sets must be
// the count of the squares' owners at every moment of real games: purchases,
// takeovers, sales, mortgages and bankruptcies to a player or to the bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/transactions.h"
#include "engine/autoplay.h"

namespace quorbis {
namespace {

class OwnedCountAudit : public GameEventListener {
 public:
  void OnGameEvent(const Game& g, const GameEvent& e) override {
    ++looks;
    int owned = 0;
    for (int s = 0; s < kSquareCount; ++s)
      if (g.Squares[s].Owner != -1) ++owned;
    if (ChkTakeOver(g, owned) && !ChkTakeOver(g, owned + 1)) return;
    if (wrong.size() < 5)
      wrong.push_back("after event " + std::to_string(static_cast<int>(e.type)) + ": " +
                      std::to_string(owned) + " squares owned");
  }
  long looks = 0;
  std::vector<std::string> wrong;
};

TEST(OwnedCount, FollowsTheBoardThroughWholeGames) {
  const std::vector<std::vector<RobotLevel>> tables = {
      {RobotLevel::Hard, RobotLevel::Hard, RobotLevel::Hard, RobotLevel::Hard},
      {RobotLevel::Easy, RobotLevel::Normal, RobotLevel::Hard},
      {RobotLevel::Normal, RobotLevel::Easy},
  };
  for (const auto& levels : tables) {
    Autoplay autoplay(11);
    OwnedCountAudit audit;
    autoplay.set_listener(&audit);
    int bankruptcies = 0;
    for (int game = 0; game < 4; ++game)
      if (autoplay.Play(levels, 1500, 3000).finished) ++bankruptcies;
    EXPECT_GT(bankruptcies, 0) << levels.size() << " players: no game reached a bankruptcy";
    EXPECT_GT(audit.looks, 1000) << levels.size() << " players";
    EXPECT_TRUE(audit.wrong.empty()) << levels.size() << " players, " << audit.wrong.front();
  }
}

}  // namespace
}  // namespace quorbis
