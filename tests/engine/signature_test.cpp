// Signatures of scripted games with people: the event stream and the history
// of a few seeded games in which people answer every window at random. A
// change in what a game does changes a hash. A refactor keeps them; a
// deliberate rule change records the new values here, and the commit says
// why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/turn.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::FuzzDriver;
using testing::GameFixture;
using testing::SeatSpec;

// FNV-1a, 64 bits: small, stable across compilers and platforms.
class Fnv {
 public:
  void Add(int64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  }
  void Add(std::string_view s) {
    for (char c : s) Byte(static_cast<uint8_t>(c));
    Byte(0);
  }
  uint64_t value() const { return h_; }

 private:
  void Byte(uint8_t b) {
    h_ ^= b;
    h_ *= 0x100000001b3ULL;
  }
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

struct ScriptedGame {
  const char* name;
  std::initializer_list<SeatSpec> seats;
  uint64_t game_seed;
  uint64_t driver_seed;
  uint64_t events;   // hash of the event stream
  uint64_t history;  // hash of the history log
};

TEST(Signatures, ScriptedGamesWithPeoplePlayAsRecorded) {
  const ScriptedGame games[] = {
      {"four people",
       {{"Ann"}, {"Bob"}, {"Cat"}, {"Dan"}},
       101,
       7,
       0x9314e66dd1d1a1b0ULL,
       0xb046bf9e27f6abcfULL},
      {"two people, two computers",
       {{"Ann"}, {"Bob", true, RobotLevel::Hard}, {"Cat"}, {"Dan", true, RobotLevel::Normal}},
       202,
       11,
       0xfce62ea5baef49d9ULL,
       0x481a24b9fe48e6afULL},
      {"a person short of cash against a computer",
       {{"Ann", false, RobotLevel::Easy, 300}, {"Bob", true, RobotLevel::Easy, 300}},
       303,
       13,
       0x86b2aaeb8c9e1771ULL,
       0x0e868d256d21560bULL},
      {"one person, three computers",
       {{"Ann", false, RobotLevel::Easy, 800},
        {"Bob", true, RobotLevel::Hard, 800},
        {"Cat", true, RobotLevel::Easy, 800},
        {"Dan", true, RobotLevel::Normal, 800}},
       404,
       17,
       0xc8d2e1728f43fcd3ULL,
       0x16c549c5a95bba04ULL},
  };
  for (const ScriptedGame& s : games) {
    SCOPED_TRACE(s.name);
    GameFixture fx(s.seats, s.game_seed);
    FuzzDriver driver(fx.g, fx.ui, s.driver_seed);
    // The driver counts throws through the same hook: keep it running.
    Fnv events;
    fx.ui.on_event = [&, driver_hook = fx.ui.on_event](const GameEvent& e) {
      driver_hook(e);
      events.Add(static_cast<int64_t>(e.type));
      events.Add(e.player);
      events.Add(e.other);
      events.Add(e.square);
      events.Add(e.a);
      events.Add(e.b);
    };
    StartNewGame(fx.g);
    driver.Play(600);
    Fnv history;
    for (const std::string& line : fx.ui.history) history.Add(line);
    EXPECT_EQ(events.value(), s.events) << std::hex << "events 0x" << events.value();
    EXPECT_EQ(history.value(), s.history) << std::hex << "history 0x" << history.value();
  }
}

}  // namespace
}  // namespace quorbis
