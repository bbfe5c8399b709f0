// One run of a computer game through the real windows, for the tests that
// quit the process in the middle of a game and carry on in a new one. The
// automatic save goes where the program keeps it (the user's data folder,
// XDG_DATA_HOME), under the program's own names, so that the game itself
// can continue it too.
//   resume_run first SEED TURN CASH        plays a seeded game of four
//                                          computer players and ends the
//                                          process at the start of turn TURN,
//                                          just after its automatic save
//   resume_run continue OUT                takes CONTINUE on the title screen,
//                                          plays to the end and writes every
//                                          event from there on to OUT
//   resume_run whole SEED TURN CASH OUT    plays the same game uninterrupted
//                                          and writes its events from the
//                                          start of turn TURN on to OUT
// OUT holds a "turn" line at every turn's start, one line per event and, once
// the game has a winner, "end winner N". Exit 0 when the game came to its end.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/results_window.h"
#include "ui/saved_games.h"
#include "ui_harness.h"

namespace quorbis::ui {
namespace {

using testing::GameOnScreen;
using testing::Seat;
using testing::WaitUntil;

const std::vector<Seat> kComputers = {{"Hana", true, RobotLevel::Hard},
                                      {"Ivo", true, RobotLevel::Normal},
                                      {"Juno", true, RobotLevel::Hard},
                                      {"Kit", true, RobotLevel::Easy}};

// How fast the pauses run, and how long a game may take to its end.
constexpr double kSpeed = 1000;
constexpr int kGameTimeoutMs = 600000;

// Writes the game's story from the moment `Start` is called.
class StoryFile {
 public:
  explicit StoryFile(const char* path) : file_(std::fopen(path, "w")) {
    if (!file_) {
      std::perror(path);
      std::exit(2);
    }
  }
  ~StoryFile() { std::fclose(file_); }
  void Start() { on_ = true; }
  void Turn() {
    if (on_) std::fputs("turn\n", file_);
  }
  void Event(const GameEvent& e) {
    if (!on_) return;
    std::fprintf(file_, "%d %d %d %d %lld %lld\n", static_cast<int>(e.type), e.player, e.other,
                 e.square, static_cast<long long>(e.a), static_cast<long long>(e.b));
    if (e.type == EventType::Winner) std::fprintf(file_, "end winner %d\n", e.player);
  }

 private:
  std::FILE* file_;
  bool on_ = false;
};

// Closes the results window whenever the end of a game brings it up.
void CloseResultsWindows() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* r = qobject_cast<ResultsWindow*>(w); r && r->isVisible()) r->accept();
    }
  });
  timer->start();
}

// Plays a new game; `at_turn` runs at the start of every turn (the automatic
// save written) with the turn's number, `on_event` for every event.
int PlayNew(uint64_t seed, int cash, const std::function<void(int)>& at_turn,
            const std::function<void(const GameEvent&)>& on_event) {
  GameOnScreen s(seed, kSpeed);
  SavedGames saves(s.g(), s.fe());
  int turn = 0;
  bool ended = false;
  auto keep_turn = s.fe().on_turn_start;
  s.fe().on_turn_start = [&] {
    keep_turn();
    at_turn(++turn);
  };
  auto keep_event = s.fe().on_event;
  s.fe().on_event = [&](const GameEvent& e) {
    keep_event(e);
    on_event(e);
    ended |= e.type == EventType::GameEnded;
  };
  s.StartGame(kComputers, cash);
  const bool done = WaitUntil([&] { return ended; }, kGameTimeoutMs);
  s.fe().on_event = keep_event;
  s.fe().on_turn_start = keep_turn;
  std::fprintf(stderr, "resume_run: %d turns%s\n", turn, done ? "" : ", no end in time");
  return done ? 0 : 1;
}

int First(uint64_t seed, int stop_at, int cash) {
  return PlayNew(
      seed, cash,
      [&](int turn) {
        if (turn < stop_at) return;
        // The automatic save of this turn is on the disk: the process goes
        // at once, as if the machine had stopped.
        std::fprintf(stderr, "resume_run: ended the process at the start of turn %d\n", turn);
        std::fflush(nullptr);
        std::_Exit(0);
      },
      [](const GameEvent&) {});
}

int Whole(uint64_t seed, int from, int cash, const char* out) {
  StoryFile story(out);
  return PlayNew(
      seed, cash,
      [&](int turn) {
        if (turn == from) story.Start();
        story.Turn();
      },
      [&](const GameEvent& e) { story.Event(e); });
}

int Continue(const char* out) {
  StoryFile story(out);
  // Another seed: everything of the game must come from the file.
  GameOnScreen s(999, kSpeed);
  SavedGames saves(s.g(), s.fe());
  if (!s.window().continueButton()->isVisible()) {
    std::fprintf(stderr, "resume_run: no CONTINUE on the title screen (%s)\n",
                 qPrintable(saves.AutosavePath()));
    return 1;
  }
  bool ended = false;
  int turns = 0;
  auto keep_turn = s.fe().on_turn_start;
  s.fe().on_turn_start = [&] {
    keep_turn();
    ++turns;
    story.Turn();
  };
  auto keep_event = s.fe().on_event;
  s.fe().on_event = [&](const GameEvent& e) {
    keep_event(e);
    story.Event(e);
    ended |= e.type == EventType::GameEnded;
  };
  story.Start();
  QTest::mouseClick(s.window().continueButton(), Qt::LeftButton);
  const bool done = WaitUntil([&] { return ended; }, kGameTimeoutMs);
  s.fe().on_event = keep_event;
  s.fe().on_turn_start = keep_turn;
  std::fprintf(stderr, "resume_run: continued for %d turns%s\n", turns,
               done ? "" : ", no end in time");
  return done ? 0 : 1;
}

}  // namespace
}  // namespace quorbis::ui

int main(int argc, char** argv) {
  // The offscreen platform's word on every window raised says nothing here.
  static const QtMessageHandler qt_handler = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& m) {
    if (!m.contains(QLatin1String("does not support raise()"))) qt_handler(type, context, m);
  });
  QApplication app(argc, argv);
  // The program's own names: the automatic save lands where it looks.
  QApplication::setApplicationName(QStringLiteral("Quorbis of New York"));
  QApplication::setOrganizationName(QStringLiteral("Plutora Games"));
  quorbis::ui::CloseResultsWindows();
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto number = [&](int i) { return std::strtoull(argv[i], nullptr, 10); };
  if (mode == "first" && argc == 5)
    return quorbis::ui::First(number(2), static_cast<int>(number(3)), static_cast<int>(number(4)));
  if (mode == "whole" && argc == 6)
    return quorbis::ui::Whole(number(2), static_cast<int>(number(3)), static_cast<int>(number(4)),
                              argv[5]);
  if (mode == "continue" && argc == 3) return quorbis::ui::Continue(argv[2]);
  std::fprintf(
      stderr, "usage: resume_run first SEED TURN CASH | continue OUT | whole SEED TURN CASH OUT\n");
  return 2;
}
