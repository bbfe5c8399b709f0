// quorbis-campaign: a fuzzing campaign over whole games with people in them.
//
// Every game seats a mix of people and computer players (every mix of two to
// four seats with at least one person, in turn). The people answer every
// window at random, bad amounts included (the random game driver of the
// tests), and besides click whatever they can see while the game moves
// (between the steps of a turn, in the middle of a move), and some games are
// quit in the middle of a move. After every step the campaign checks
//   - the invariants of the game's state,
//   - the books: every player's cash, deposit and loan replayed from the
//     game's events match what the game holds, and every event is one the
//     books can explain,
//   - that a person who must act sees a way on: the bankrupt picture is
//     shown whenever he owes money and no open window covers it,
// and reports games, throws and the first failure with the seed and step
// that replay it.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/cards.h"
#include "cards/jail.h"
#include "economy/manage.h"
#include "engine/card_turn.h"
#include "engine/commands.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "ledger_check.h"
#include "render/board_geometry.h"
#include "state/rng.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"
#include "support/invariants.h"

namespace quorbis::campaign {
namespace {

constexpr int kPerson = -1;

struct Mix {
  int count = 0;
  int seat[kMaxPlayers] = {};  // kPerson or a computer level
};

// Every seating of two to four players with at least one person.
std::vector<Mix> AllMixes() {
  std::vector<Mix> mixes;
  for (int count = 2; count <= kMaxPlayers; ++count) {
    int total = 1;
    for (int i = 0; i < count; ++i) total *= 4;
    for (int code = 0; code < total; ++code) {
      Mix m;
      m.count = count;
      bool person = false;
      int c = code;
      for (int i = 0; i < count; ++i, c /= 4) {
        m.seat[i] = c % 4 == 3 ? kPerson : c % 4;
        person |= m.seat[i] == kPerson;
      }
      if (person) mixes.push_back(m);
    }
  }
  return mixes;
}

std::string MixName(const Mix& m) {
  static constexpr const char* kNames[] = {"easy", "normal", "hard"};
  std::string s;
  for (int i = 0; i < m.count; ++i) {
    if (i) s += ',';
    s += m.seat[i] == kPerson ? "person" : kNames[m.seat[i]];
  }
  return s;
}

// Game windows as they open, centred over the board, by GameWindow.
constexpr int kWindowSizes[kGameWindowCount][2] = {{242, 98},  {462, 459}, {396, 356}, {454, 460},
                                                   {480, 356}, {489, 381}, {431, 319}};
constexpr const char* kWindowNames[kGameWindowCount] = {"dice", "property", "card", "jail",
                                                        "bank", "casino",   "asset"};

uint64_t GameSeed(uint64_t campaign_seed, int64_t game) {
  // SplitMix64 of the pair: neighbouring games get unrelated seeds.
  uint64_t z = campaign_seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(game) + 1;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Outcome {
  int throws = 0;
  int64_t steps = 0;
  int64_t events = 0;
  int64_t comparisons = 0;
  int stray_clicks = 0;
  bool quit = false;
  std::string failure;  // empty when the game went well
  int64_t failure_step = 0;
};

class CampaignGame {
 public:
  CampaignGame(uint64_t seed, const Mix& mix, int max_throws, bool verbose)
      : seed_(seed), mix_(mix), max_throws_(max_throws), verbose_(verbose), rng_(seed ^ 0xC1) {
    static const Dollars kCash[] = {1500, 1500, 600, 250, 5000};
    const Dollars cash = kCash[rng_.NextU64() % 5];
    testing::SeatSpec s[kMaxPlayers];
    static constexpr const char* kNames[] = {"Ann", "Bob", "Cat", "Dan"};
    for (int i = 0; i < mix.count; ++i)
      s[i] = {kNames[i], mix.seat[i] != kPerson,
              mix.seat[i] == kPerson ? RobotLevel::Easy : static_cast<RobotLevel>(mix.seat[i]),
              cash};
    switch (mix.count) {
      case 2:
        fx_ = std::make_unique<testing::GameFixture>(
            std::initializer_list<testing::SeatSpec>{s[0], s[1]}, seed);
        break;
      case 3:
        fx_ = std::make_unique<testing::GameFixture>(
            std::initializer_list<testing::SeatSpec>{s[0], s[1], s[2]}, seed);
        break;
      default:
        fx_ = std::make_unique<testing::GameFixture>(
            std::initializer_list<testing::SeatSpec>{s[0], s[1], s[2], s[3]}, seed);
        break;
    }
    // One game in eight is quit in the middle of a move, after some throw.
    if (rng_.NextU64() % 8 == 0) quit_after_throw_ = 1 + static_cast<int>(rng_.NextU64() % 200);
    for (const int* client : {kClientSmall, kClientUsual, kClientLarge})
      geometries_.push_back(ComputeBoardGeometry(client[0], client[1]));
  }

  Outcome Play() {
    Game& g = fx_->g;
    HeadlessFrontEnd& ui = fx_->ui;
    testing::FuzzDriver driver(g, ui, seed_ * 31 + 7);
    auto driver_events = ui.on_event;
    ui.on_event = [&](const GameEvent& e) {
      driver_events(e);
      ++out_.events;
      if (e.type == EventType::Throw) ++throws_;
      if (verbose_) {
        std::string line;
        sim::FormatEvent(line, 0, throws_, e);
        std::printf("    %s\n", line.c_str());
      }
      if (e.type == EventType::GameStarted) {
        book_.Begin(g);
        return;
      }
      if (!ledger_error_.empty()) return;
      const std::string error = book_.Apply(e);
      if (!error.empty())
        ledger_error_ = std::string("the books cannot explain event ") + sim::EventName(e.type) +
                        " of player " + std::to_string(e.player) + ": " + error;
    };
    ui.on_process_events = [&] { BetweenSteps(); };
    driver.after_step = [&](const std::string& step) { AfterStep(step); };
    book_.Begin(g);
    StartNewGame(g);
    const testing::FuzzResult r = driver.Play(max_throws_);
    out_.throws = r.throws;
    if (out_.failure.empty() && !r.stuck.empty()) Fail(r.stuck);
    return out_;
  }

 private:
  static constexpr int kClientSmall[2] = {kMinClientWidth, kMinClientHeight};
  static constexpr int kClientUsual[2] = {1024, 768};
  static constexpr int kClientLarge[2] = {1920, 1080};

  void Fail(const std::string& what) {
    if (!out_.failure.empty()) return;
    out_.failure = what;
    out_.failure_step = out_.steps;
    // End the game at once; the driver sees it over.
    ApplyCommand(fx_->g, CommandKind::Quit, 0);
  }

  // Window events while the game moves: a person clicks something he sees,
  // or quits the game.
  void BetweenSteps() {
    Game& g = fx_->g;
    if (nested_ > 0 || g.GameOver() || !out_.failure.empty()) return;
    if (quit_after_throw_ > 0 && throws_ >= quit_after_throw_) {
      quit_after_throw_ = 0;
      out_.quit = true;
      if (verbose_)
        std::printf("  step %lld: QUIT in the middle of a move\n",
                    static_cast<long long>(out_.steps));
      ApplyCommand(g, CommandKind::Quit, 0);
      return;
    }
    if (rng_.NextU64() % 64 != 0) return;
    ++nested_;
    StrayClick();
    --nested_;
  }

  void StrayClick() {
    Game& g = fx_->g;
    std::vector<std::pair<const char*, int>> seen;  // what, argument
    // A modal window (the bank, the casino, a tip) takes every click for
    // itself; its own answers are played by the driver. The asset dialog
    // opened modal for a loan takes clicks on itself only.
    if (g.BankDialogOpen || g.BetDialogOpen || g.TipWindowOpen) return;
    if (g.ManageDialogOpen && g.ManageModal) {
      seen.push_back({"asset done", 0});
      for (int k = 1; k < kSquareCount; ++k)
        if (ManageCardEnabled(g, k, g.ManageMode)) seen.push_back({"asset card", k});
    } else {
      StrayChoices(seen);
    }
    if (seen.empty()) return;
    PlayStray(seen);
  }

  void StrayChoices(std::vector<std::pair<const char*, int>>& seen) {
    Game& g = fx_->g;
    HeadlessFrontEnd& ui = fx_->ui;
    if (g.DiceDialogOpen) seen.push_back({"dice", 0});
    if (g.CardDialogOpen && CardOkEnabled(g)) seen.push_back({"card ok", 0});
    if (g.DetailDialogOpen) {
      const PropertyDialogState st = PropertyDialogFor(g, g.CurSquare);
      for (int i = 0; i < 4; ++i)
        if (st.buttons[i].visible && st.buttons[i].enabled) seen.push_back({"property", i});
    }
    if (g.JailDialogOpen) {
      const JailWindowView jail = JailWindowFor(g);
      for (int i = 0; i < kJailButtonCount; ++i)
        if (jail.buttons[i].visible && jail.buttons[i].enabled) seen.push_back({"jail", i});
    }
    if (ui.bankrupt_button && rng_.NextU64() % 8 == 0) seen.push_back({"bankrupt", 0});
    // The action bar under the board, and the asset dialog it opens.
    if (ui.action_menu.upgrade) seen.push_back({"bar", static_cast<int>(DisposeKind::Upgrade)});
    if (ui.action_menu.sell) seen.push_back({"bar", static_cast<int>(DisposeKind::Sell)});
    if (ui.action_menu.mortgage) seen.push_back({"bar", static_cast<int>(DisposeKind::Mortgage)});
    if (ui.action_menu.unmortgage)
      seen.push_back({"bar", static_cast<int>(DisposeKind::Unmortgage)});
    if (g.ManageDialogOpen) {
      seen.push_back({"asset done", 0});
      for (int k = 1; k < kSquareCount; ++k)
        if (ManageCardEnabled(g, k, g.ManageMode)) seen.push_back({"asset card", k});
    }
  }

  void PlayStray(const std::vector<std::pair<const char*, int>>& seen) {
    Game& g = fx_->g;
    const auto [what, arg] = seen[rng_.NextU64() % seen.size()];
    ++out_.stray_clicks;
    if (verbose_)
      std::printf("  step %lld: click between steps: %s %d\n", static_cast<long long>(out_.steps),
                  what, arg);
    const std::string_view w = what;
    CommandKind kind = CommandKind::GiveUp;
    if (w == "dice") {
      kind = CommandKind::Throw;
    } else if (w == "card ok") {
      kind = CommandKind::CardOk;
    } else if (w == "property") {
      kind = CommandKind::Property;
    } else if (w == "jail") {
      kind = CommandKind::Jail;
    } else if (w == "bar") {
      kind = CommandKind::OpenAssets;
    } else if (w == "asset done") {
      kind = CommandKind::AssetsDone;
    } else if (w == "asset card") {
      kind = CommandKind::AssetCard;
    }
    // What is not on offer at this moment (another player's window, a
    // button of a computer player's turn) is refused and changes nothing.
    ApplyCommand(g, kind, arg);
  }

  void AfterStep(const std::string& step) {
    ++out_.steps;
    Game& g = fx_->g;
    HeadlessFrontEnd& ui = fx_->ui;
    if (verbose_)
      std::printf("  step %lld: %s (throws %d)\n", static_cast<long long>(out_.steps), step.c_str(),
                  throws_);
    // The records of a long game are of no use here and only grow.
    if (ui.history.size() > 256 || ui.tips.size() > 256) ui.ClearRecords();
    if (!out_.failure.empty()) return;
    // Once a game is quit its worths and rankings are no longer kept up (a
    // quit in the middle of a move leaves them as they were); the books are.
    testing::InvariantOptions checks;
    checks.money = !g.GameOver();
    const std::vector<std::string> broken = testing::CheckInvariants(g, checks);
    if (!broken.empty()) return Fail("after " + step + ": " + broken.front());
    if (!ledger_error_.empty()) return Fail("after " + step + ": " + ledger_error_);
    for (int i = 0; i < g.PlayerCount; ++i) {
      const Player& p = g.Players[i];
      ++out_.comparisons;
      const std::string diff = book_.Compare(i, {p.Cash, p.Deposit, p.Loan});
      if (!diff.empty()) return Fail("after " + step + ": " + diff);
    }
    const std::string way = WayOnProblem();
    if (!way.empty()) return Fail("after " + step + ": " + way);
  }

  // A person who must act sees what carries the game on.
  std::string WayOnProblem() const {
    const Game& g = fx_->g;
    const HeadlessFrontEnd& ui = fx_->ui;
    if (g.GameOver() || !g.GameRunning()) return "";
    if (ui.bankrupt_button) {
      for (const BoardGeometry& geo : geometries_) {
        const BoardRect picture{geo.BankruptLeft, geo.BankruptTop,
                                geo.BankruptLeft + kBankruptWidth,
                                geo.BankruptTop + kBankruptHeight};
        for (int w = 0; w < kGameWindowCount; ++w) {
          if (!ui.open[w]) continue;
          const BoardRect r = CentredWindowRect(geo, kWindowSizes[w][0], kWindowSizes[w][1]);
          if (picture.Left < r.Right && r.Left < picture.Right && picture.Top < r.Bottom &&
              r.Top < picture.Bottom)
            return std::string("the bankrupt picture lies under the ") + kWindowNames[w] +
                   " window at " + std::to_string(geo.MapWidth) + "x" +
                   std::to_string(geo.MapHeight);
        }
      }
    }
    if (ui.HasPending()) return "";  // the game carries itself on
    const Player& p = g.Players[g.CurPlayer];
    if (p.IsRobot || p.Bankrupt) return "";
    if (g.DebtPending && p.Cash < 0 && !ui.bankrupt_button)
      return "the person owes money and the bankrupt picture is hidden";
    // A button in an open window, or else the bankrupt picture: the action
    // bar alone is no way on that anything points to.
    if (g.DiceDialogOpen && !(g.DiceMode == DiceWindowMode::EndTurn && g.DebtPending)) return "";
    if (g.CardDialogOpen && CardOkEnabled(g)) return "";
    if (g.ManageDialogOpen) return "";
    if (g.DetailDialogOpen) {
      const PropertyDialogState st = PropertyDialogFor(g, g.CurSquare);
      for (const auto& b : st.buttons)
        if (b.visible && b.enabled) return "";
    }
    if (g.JailDialogOpen) {
      const JailWindowView jail = JailWindowFor(g);
      for (const auto& b : jail.buttons)
        if (b.visible && b.enabled) return "";
    }
    if (ui.bankrupt_button) return "";
    return "no window offers the person a button and the bankrupt picture is hidden";
  }

  uint64_t seed_;
  Mix mix_;
  int max_throws_;
  bool verbose_;
  Rng rng_;
  std::unique_ptr<testing::GameFixture> fx_;
  std::vector<BoardGeometry> geometries_;
  sim::LedgerBook book_;
  std::string ledger_error_;
  Outcome out_;
  int throws_ = 0;
  int quit_after_throw_ = 0;
  int nested_ = 0;
};

struct Options {
  int64_t games = 1000;
  uint64_t seed = 1;
  int max_throws = 400;
  int64_t only = -1;     // play just this game of the campaign
  int64_t from = 1;      // the first game played (to split a campaign)
  int64_t progress = 0;  // a line every this many games (0: none)
  bool verbose = false;
  bool keep_going = false;
};

constexpr const char* kUsage =
    "Usage: quorbis-campaign [options]\n"
    "Plays randomized games with people clicking at random and checks every step.\n\n"
    "  --games N        games to play (default 1000)\n"
    "  --seed S         the campaign's seed (default 1)\n"
    "  --max-throws T   throws after which a game is left (default 400)\n"
    "  --only G         play only game G of the campaign (to replay a failure)\n"
    "  --from G         start at game G (games G .. G+N-1; to split a campaign)\n"
    "  --progress K     print the figures so far every K games\n"
    "  --verbose        print every step\n"
    "  --keep-going     play on after a failure (default: stop at the first)\n";

bool ParseInt(const char* text, int64_t* out, int64_t min) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < min) return false;
  *out = v;
  return true;
}

int Main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    int64_t v = 0;
    auto number = [&](int64_t min) { return i + 1 < argc && ParseInt(argv[++i], &v, min); };
    if (arg == "--games" && number(1)) {
      o.games = v;
    } else if (arg == "--seed" && number(0)) {
      o.seed = static_cast<uint64_t>(v);
    } else if (arg == "--max-throws" && number(1)) {
      o.max_throws = static_cast<int>(v > 1000000 ? 1000000 : v);
    } else if (arg == "--only" && number(1)) {
      o.only = v;
    } else if (arg == "--from" && number(1)) {
      o.from = v;
    } else if (arg == "--progress" && number(1)) {
      o.progress = v;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--keep-going") {
      o.keep_going = true;
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "quorbis-campaign: bad option or value: %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  const std::vector<Mix> mixes = AllMixes();
  int64_t games = 0, throws = 0, steps = 0, events = 0, comparisons = 0, failures = 0;
  int64_t quits = 0, stray = 0;
  std::string first_failure;
  const auto start = std::chrono::steady_clock::now();
  const int64_t first = o.only > 0 ? o.only : o.from;
  const int64_t last = o.only > 0 ? o.only : o.from + o.games - 1;
  for (int64_t game = first; game <= last; ++game) {
    const Mix& mix = mixes[static_cast<size_t>((game - 1) % static_cast<int64_t>(mixes.size()))];
    const uint64_t seed = GameSeed(o.seed, game);
    if (o.verbose)
      std::printf("game %lld: seats %s\n", static_cast<long long>(game), MixName(mix).c_str());
    Outcome r;
    try {
      CampaignGame cg(seed, mix, o.max_throws, o.verbose);
      r = cg.Play();
    } catch (const std::exception& e) {
      r.failure = std::string("exception: ") + e.what();
    }
    ++games;
    throws += r.throws;
    steps += r.steps;
    events += r.events;
    comparisons += r.comparisons;
    quits += r.quit ? 1 : 0;
    stray += r.stray_clicks;
    if (!r.failure.empty()) {
      ++failures;
      const std::string where = "game " + std::to_string(game) + " (seats " + MixName(mix) +
                                "), step " + std::to_string(r.failure_step) + ": " + r.failure;
      if (first_failure.empty()) first_failure = where;
      std::fprintf(stderr,
                   "FAILED %s\n  replay: quorbis-campaign --seed %llu --only %lld "
                   "--max-throws %d --verbose\n",
                   where.c_str(), static_cast<unsigned long long>(o.seed),
                   static_cast<long long>(game), o.max_throws);
      if (!o.keep_going) break;
    }
    if (o.progress > 0 && games % o.progress == 0) {
      std::printf("... %lld games, %lld throws, %lld failures\n", static_cast<long long>(games),
                  static_cast<long long>(throws), static_cast<long long>(failures));
      std::fflush(stdout);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "quorbis-campaign: seed %llu, games %lld..%lld: %lld games (%zu seat mixes), %lld throws, "
      "%lld steps, %lld "
      "events, %lld balances compared, %lld clicks between steps, %lld games quit mid-move, "
      "%lld failures, %.1f s\n",
      static_cast<unsigned long long>(o.seed), static_cast<long long>(first),
      static_cast<long long>(last), static_cast<long long>(games), mixes.size(),
      static_cast<long long>(throws), static_cast<long long>(steps), static_cast<long long>(events),
      static_cast<long long>(comparisons), static_cast<long long>(stray),
      static_cast<long long>(quits), static_cast<long long>(failures), seconds);
  if (!first_failure.empty()) std::printf("first failure: %s\n", first_failure.c_str());
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quorbis::campaign

int main(int argc, char** argv) {
  return quorbis::campaign::Main(argc, argv);
}
