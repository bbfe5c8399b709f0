// Saved games: a game saved at the start of a turn and loaded into a fresh
// game plays on exactly as the uninterrupted one; files that are damaged,
// foreign, too new or hold impossible values are refused with a reason and
// leave the game as it was; files are replaced whole or not at all.
#include "engine/save_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/casino.h"
#include "engine/turn.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using nlohmann::json;
using testing::GameFixture;

// Plays a game of computer players and keeps, at the start of turn
// `save_at`, the saved game and every event that follows it.
struct RecordedGame {
  std::string saved;
  std::vector<GameEvent> after;
  int turns = 0;
};

bool SameEvent(const GameEvent& a, const GameEvent& b) {
  return a.type == b.type && a.player == b.player && a.other == b.other && a.square == b.square &&
         a.a == b.a && a.b == b.b;
}

RecordedGame PlayAndSave(uint64_t seed, int save_at, int max_tasks) {
  GameFixture fx({{"Ann", true, RobotLevel::Hard},
                  {"Bob", true, RobotLevel::Normal},
                  {"Cid", true, RobotLevel::Easy}},
                 seed);
  RecordedGame r;
  SaveExtras extras;
  fx.ui.on_event = [&](const GameEvent& e) {
    extras.story.Record(e);
    if (!r.saved.empty()) r.after.push_back(e);
  };
  fx.ui.on_turn_start = [&] {
    if (++r.turns != save_at) return;
    extras.history = fx.ui.history;
    r.saved = SaveGameText(fx.g, extras);
  };
  StartNewGame(fx.g);
  fx.ui.RunUntilIdle(max_tasks);
  return r;
}

TEST(SaveGame, ResumedGamePlaysOnLikeTheUninterruptedOne) {
  struct Case {
    const char* name;
    uint64_t seed;
    int save_at;
  };
  const Case cases[] = {
      {"first turn", 11, 1},
      {"early", 12, 9},
      {"mid game", 13, 60},
      {"late", 14, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordedGame whole = PlayAndSave(c.seed, c.save_at, 20000);
    ASSERT_FALSE(whole.saved.empty()) << "the game ended before turn " << c.save_at;

    // A fresh game of other players and another seed takes the file over.
    GameFixture fresh({{"Zed"}, {"Yan", true}}, 999);
    SaveExtras extras;
    ASSERT_EQ(LoadGameText(whole.saved, fresh.g, extras), "");
    EXPECT_FALSE(extras.history.empty());
    std::vector<GameEvent> after;
    fresh.ui.on_event = [&](const GameEvent& e) { after.push_back(e); };
    ResumeGame(fresh.g);
    fresh.ui.RunUntilIdle(20000);

    const size_t n = std::min(after.size(), whole.after.size());
    ASSERT_GT(n, 300u);
    for (size_t i = 0; i < n; ++i)
      ASSERT_TRUE(SameEvent(after[i], whole.after[i])) << "events differ from event " << i;
    // Saving again at once gives the same file: nothing was lost on the way.
    GameFixture again({{"Q"}, {"R", true}}, 5);
    SaveExtras extras2;
    ASSERT_EQ(LoadGameText(whole.saved, again.g, extras2), "");
    EXPECT_EQ(SaveGameText(again.g, extras2), whole.saved);
  }
}

// A sound file saved in the middle of a game, to spoil case by case.
const std::string& GoodSave() {
  static const std::string text = PlayAndSave(21, 40, 20000).saved;
  return text;
}

TEST(SaveGame, RefusesBadFilesAndKeepsTheGame) {
  using Edit = std::function<void(json&)>;
  struct Case {
    const char* name;
    std::function<std::string()> text;
    const char* reason;
  };
  const auto edited = [](Edit edit) {
    return [edit] {
      json j = json::parse(GoodSave());
      edit(j);
      return j.dump();
    };
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "empty"},
      {"cut short", [] { return GoodSave().substr(0, GoodSave().size() / 2); }, "cut short"},
      {"corrupt",
       [] {
         std::string t = GoodSave();
         t[t.size() / 3] = '\x01';
         return t;
       },
       "damaged"},
      {"not ours", [] { return std::string(R"({"title": "a shopping list"})"); },
       "not a saved game"},
      {"a picture", [] { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
       "not a saved game"},
      {"newer version", edited([](json& j) { j["version"] = 7; }), "newer version"},
      {"negative square number", edited([](json& j) { j["players"][0]["position"] = -3; }),
       "position is -3"},
      {"square number past the board", edited([](json& j) { j["turn"]["square"] = 48; }),
       "turn.square is 48"},
      {"owner who does not exist", edited([](json& j) { j["squares"][2]["owner"] = 3; }),
       "who does not exist"},
      {"owner far out of range", edited([](json& j) { j["squares"][2]["owner"] = 40; }),
       "squares[2].owner is 40"},
      {"owned GO", edited([](json& j) { j["squares"][0]["owner"] = 0; }), "cannot be owned"},
      {"money out of range", edited([](json& j) { j["players"][1]["cash"] = 5000000000000LL; }),
       "players[1].cash is 5000000000000"},
      {"money beyond 64 bits",
       edited([](json& j) { j["players"][1]["cash"] = 18446744073709551615ULL; }), "out of range"},
      {"money as text", edited([](json& j) { j["players"][0]["cash"] = "lots"; }),
       "not a whole number"},
      {"worth that does not add up",
       edited([](json& j) { j["players"][0]["cash"] = j["players"][0]["cash"].get<int>() + 1; }),
       "wrong worth"},
      {"one player", edited([](json& j) {
         j["players"].erase(1);
         j["players"].erase(1);
       }),
       "players holds 1"},
      {"missing deck", edited([](json& j) { j.erase("decks"); }), "no \"decks\""},
      {"generator all zero", edited([](json& j) {
         j["random"] = {0, 0, 0, 0};
       }),
       "all zero"},
      {"unknown event", edited([](json& j) { j["events"][0][0] = 99; }), "unknown kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob", true}}, 3);
    fx.P(0).Cash = 4321;
    SaveExtras extras;
    extras.history = {"kept"};
    const std::string reason = LoadGameText(c.text(), fx.g, extras);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(fx.g.PlayerCount, 2);
    EXPECT_EQ(fx.P(0).Cash, 4321);
    EXPECT_EQ(fx.P(0).Name.Trimmed(), "Ann");
    EXPECT_EQ(extras.history, std::vector<std::string>{"kept"});
  }
}

// A very long game holds its balances at the money ceiling; its save must
// load, or the autosave would be put aside as damaged.
TEST(SaveGame, BalancesAtTheMoneyCeilingLoad) {
  json j = json::parse(GoodSave());
  json& bob = j["players"][1];
  const Dollars raised =
      2 * kMoneyCeiling - bob["cash"].get<Dollars>() - bob["deposit"].get<Dollars>();
  bob["cash"] = kMoneyCeiling;
  bob["deposit"] = kMoneyCeiling;
  bob["worth"] = bob["worth"].get<Dollars>() + raised;
  GameFixture fx({{"Ann"}, {"Bob", true}}, 3);
  SaveExtras extras;
  EXPECT_EQ(LoadGameText(j.dump(), fx.g, extras), "");
  EXPECT_EQ(fx.P(1).Cash, kMoneyCeiling);
}

TEST(SaveGame, FileIsReplacedWholeOrNotAtAll) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("quorbis_save_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "sub" / "autosave.json").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
  ASSERT_TRUE(WriteFileAtomically(path, "second, longer", &error)) << error;
  std::string back;
  ASSERT_TRUE(ReadWholeFile(path, &back, &error));
  EXPECT_EQ(back, "second, longer");
  // Nothing but the file itself is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "sub")) ++entries;
  EXPECT_EQ(entries, 1);

  // A folder that cannot exist (its parent is a file): refused, said why.
  const std::string blocked = path + "/inside.json";
  EXPECT_FALSE(WriteFileAtomically(blocked, "x", &error));
  EXPECT_NE(error.find(blocked), std::string::npos) << error;
  ASSERT_TRUE(ReadWholeFile(path, &back, &error));
  EXPECT_EQ(back, "second, longer");
  EXPECT_FALSE(ReadWholeFile((dir / "missing.json").string(), &back, &error));
  fs::remove_all(dir);
}

TEST(GameFigures, ComeFromTheEvents) {
  GameStory story;
  const auto ev = [&](EventType t, int player, int other, int square, int64_t a, int64_t b) {
    story.Record({t, player, other, square, a, b});
  };
  const int64_t rent = static_cast<int64_t>(DebtCause::Rent);
  const int64_t card = static_cast<int64_t>(DebtCause::Card);
  const int64_t payment = static_cast<int64_t>(DebtCause::Payment);
  ev(EventType::Throw, 0, -1, -1, 7, 0);
  ev(EventType::Purchase, 0, -1, 2, 80, 0);
  ev(EventType::Throw, 1, -1, -1, 5, 0);
  ev(EventType::Payment, 1, 0, 2, 16, rent);
  ev(EventType::Credit, 0, 1, 2, 1, rent);  // a fractional rent rounded up for the owner
  ev(EventType::Payment, 1, -1, 5, 200, static_cast<int64_t>(DebtCause::Tax));
  ev(EventType::Throw, 0, -1, -1, 3, 0);
  ev(EventType::CardDrawn, 0, -1, -1, 1, 4);  // Chance
  ev(EventType::Payment, 1, 0, kScratchSquare, 50, payment);
  ev(EventType::Throw, 1, -1, -1, 6, 0);
  ev(EventType::CardDrawn, 1, -1, -1, 0, 2);  // Luck
  ev(EventType::Credit, 1, -1, -1, 100, card);
  ev(EventType::Payment, 1, -1, 3, 30, card);
  ev(EventType::Bet, 1, 1, 7, 20, 2);  // won
  ev(EventType::Bet, 1, 0, 4, 10, 1);  // lost
  ev(EventType::Interest, 0, -1, -1, 12, 30);
  ev(EventType::GoToJail, 0, -1, 12, 0, 0);
  ev(EventType::JailStay, 0, -1, -1, 0, 0);
  ev(EventType::JailBail, 0, -1, -1, 0, 0);
  ev(EventType::Throw, 0, -1, -1, 8, 0);  // the bail's throw: the same turn
  ev(EventType::Takeover, 1, 0, 2, 120, 0);
  ev(EventType::Upgrade, 1, -1, 2, 40, 3);
  ev(EventType::Bankruptcy, 0, 1, -1, 0, rent);
  ev(EventType::Winner, 1, -1, -1, 0, 0);

  const std::vector<PlayerFigures> f = Summarise(story, 2);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].squares_bought, 1);
  EXPECT_EQ(f[0].rent_received, 17);
  EXPECT_EQ(f[1].rent_paid, 16);
  EXPECT_EQ(f[0].chance_money, 50);
  EXPECT_EQ(f[1].chance_money, -50);
  EXPECT_EQ(f[1].luck_money, 70);
  EXPECT_EQ(f[1].casino_net, BetPayout(2, 20) - 10);
  EXPECT_EQ(f[1].bets, 2);
  EXPECT_EQ(f[0].interest_earned, 12);
  EXPECT_EQ(f[0].interest_paid, 30);
  EXPECT_EQ(f[0].times_jailed, 1);
  EXPECT_EQ(f[0].turns_in_jail, 1);
  EXPECT_EQ(f[1].squares_taken_over, 1);
  EXPECT_EQ(f[1].buildings_upgraded, 1);
  EXPECT_EQ(f[0].outcome, Outcome::Bankrupt);
  EXPECT_EQ(f[0].creditor, 1);
  EXPECT_EQ(f[0].turn_out, 6);
  EXPECT_EQ(f[1].outcome, Outcome::Winner);
}

}  // namespace
}  // namespace quorbis
