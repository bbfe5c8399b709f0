// The game on screen: the front end the rules talk to, with real windows.
// Modal windows and pauses run nested event loops; modeless windows return at
// once and their buttons call the rules' entry points; posted work runs from
// the outermost event loop only, so computer turns never pile up on the stack.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/front_end.h"
#include "engine/game_trace.h"
#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/tip_window.h"

namespace quorbis::ui {

// Where sounds and music go (the sound system plugs in here; without one the
// game runs silently).
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void PlayWave(Sound s, WaveMode mode) = 0;
  // Plays `s` and calls `done` from the event loop once a wait for it would
  // have ended.
  virtual void PlayWaveThen(Sound s, std::function<void()> done) = 0;
  virtual void StopWave() = 0;
  virtual void PlayMusic(Music m) = 0;
};

class QtFrontEnd : public QObject, public FrontEnd {
  Q_OBJECT
 public:
  QtFrontEnd(Game& g, MainWindow& main);
  ~QtFrontEnd() override;

  void SetSoundOutput(SoundOutput* out) { sound_ = out; }
  // The boss key has hidden the game: pauses hold until it comes back, and
  // messages still open (out of sight, shown again with the game).
  void SetGameHidden(bool hidden) { game_hidden_ = hidden; }
  // Builds a game window; the card, jail, bank and casino windows can be
  // replaced by richer ones this way.
  using WindowFactory = std::function<SkinnedWindow*(Game&, QWidget* owner)>;
  void SetWindowFactory(GameWindow w, WindowFactory make);

  // The open window of a kind, or null.
  SkinnedWindow* Window(GameWindow w) const { return windows_[static_cast<int>(w)]; }
  TipWindow* Tip() const { return tip_; }
  MainWindow& main() { return main_; }
  // Hands the keyboard to the person's next step (the open window he must
  // answer, else the dice window, else the board), if the game held it.
  void FocusNextStep(bool game_had_focus = GameHasFocus());
  SkinnedWindow* NextStepWindow() const;
  // Posted work still waiting to run.
  int PendingPosts() const { return static_cast<int>(posted_.size()); }

  // Every game event and every turn's start, for whoever keeps the game's
  // story and its saves.
  std::function<void(const GameEvent&)> on_event;
  std::function<void()> on_turn_start;

  // Where the game's command trace goes (not owned; null: nowhere).
  void SetTrace(TraceRecorder* trace) { trace_ = trace; }
  TraceRecorder* trace() const { return trace_; }

  // The title screen's first button: the set-up dialog, then the game.
  void OpenNewGameDialog();
  // Closes every window of the game that is open, without re-showing any or
  // carrying a turn on (the tip, the hover card and the menu included).
  void CloseEveryGameWindow();

  // --- FrontEnd ------------------------------------------------------------
  void ShowWindow(GameWindow w, WindowMode mode) override;
  void CloseWindow(GameWindow w) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  bool WantsText() const override { return true; }
  void ShowTip(std::string_view text, int seconds) override;
  void ShowTipThen(std::string_view text, int seconds, std::function<void()> done) override;
  void AddHistory(std::string_view text) override;
  void PlayWave(Sound s, WaveMode mode) override;
  void StopWave() override;
  void PlayMusic(Music m) override;
  void Pause(int ms) override;
  void ProcessEvents() override;
  void Post(std::function<void()> task, int delay_ms = 0) override;
  void PostAfterWave(Sound s, std::function<void()> task) override;
  bool Animates() const override { return true; }
  bool WalkToken(const Game& g, const TokenStretch& stretch,
                 const std::function<bool()>& between_frames) override;
  void WalkTokenThen(const Game& g, const TokenStretch& stretch,
                     std::function<void()> done) override;
  void PlaceToken(const Game& g, int player, int square) override;
  void EraseToken(int player) override;
  void DrawDice(int total) override;
  void DrawMap() override;
  void RefreshGame() override;
  void CurrentPlayer(int player) override;
  void ExchangePic(int hide_player) override;
  void SetTurnMarker(int player, bool visible) override;
  void ShowBankruptButton(bool visible) override;
  void UpdateActionMenu(const ActionMenuState& state) override;
  void MarkBankrupt(int player) override;
  void ShowWinner(int player) override;
  void ShowGameScreen() override;
  void HideGameScreen() override;
  void ReturnToTitle() override;
  void CloseMainWindow() override;
  void OnEvent(const GameEvent& e) override {
    if (trace_) trace_->OnEvent(g_, e);
    if (on_event) on_event(e);
  }
  void OnTurnStart() override {
    if (trace_) trace_->OnTurnStart(g_);
    if (on_turn_start) on_turn_start();
  }
  void OnCommand(const Command& c) override {
    if (trace_) trace_->OnCommand(c);
  }
  void OnTurnStep() override {
    if (trace_) trace_->OnTurnStep();
  }

 private:
  // One frame of a token's walk, with its 20 ms.
  void DrawPlayerMove(int x, int y);
  // The frames of a paced walk from `next` on, one every 20 ms from the
  // event loop.
  // A new tip window in place of the last, set up but not shown; null where
  // no game is on screen.
  TipWindow* OpenTip(std::string_view text, int seconds);
  void WalkFrom(std::shared_ptr<const std::vector<QPoint>> frames, size_t next,
                std::function<void()> done);
  struct Task {
    qint64 due;
    std::function<void()> run;
    // Posted from inside a game window's own loop (the casino's throw): it
    // may run in that loop while the window is up, at the depth it was
    // posted from.
    QPointer<SkinnedWindow> window;
    int depth = 0;
  };
  bool Runnable(const Task& t) const;
  void PostFrom(std::function<void()> task, int delay_ms, SkinnedWindow* window, int depth);
  void RunPosted();
  void SchedulePosted(int delay_ms);
  bool Stopping() const;
  SkinnedWindow* Make(GameWindow w);
  void FocusNextStepLater();
  // A pause of the game after the speed factor and the computer players'
  // pace.
  int Paced(int ms) const;

  Game& g_;
  MainWindow& main_;
  SoundOutput* sound_ = nullptr;
  TraceRecorder* trace_ = nullptr;
  std::array<QPointer<SkinnedWindow>, kGameWindowCount> windows_{};
  std::array<WindowFactory, kGameWindowCount> factories_{};
  QPointer<TipWindow> tip_;
  std::deque<Task> posted_;
  bool run_when_outermost_ = false;
  bool game_hidden_ = false;
  // A paced walk held by the game menu, its sound stopped.
  bool walk_held_ = false;
};

}  // namespace quorbis::ui
