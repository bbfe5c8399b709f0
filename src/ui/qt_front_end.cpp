#include "ui/qt_front_end.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/manage.h"
#include "engine/token_walk.h"
#include "engine/turn.h"
#include "render/board_renderer.h"
#include "state/ui_calls.h"
#include "ui/debt_prompt.h"
#include "ui/dice_window.h"
#include "ui/look.h"
#include "ui/manage_window.h"
#include "ui/menus.h"
#include "ui/plain_windows.h"
#include "ui/preferences.h"
#include "ui/property_window.h"
#include "ui/pump.h"
#include "ui/send_command.h"
#include "ui/setup_dialog.h"
#include "ui/tip_window.h"

namespace quorbis::ui {
namespace {

qint64 NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

template <typename W>
QtFrontEnd::WindowFactory FactoryOf() {
  return [](Game& g, QWidget* owner) -> SkinnedWindow* { return new W(g, owner); };
}

}  // namespace

QtFrontEnd::QtFrontEnd(Game& g, MainWindow& main) : g_(g), main_(main) {
  g_.ui = this;
  factories_[static_cast<int>(GameWindow::Dice)] = FactoryOf<DiceWindow>();
  factories_[static_cast<int>(GameWindow::Property)] = FactoryOf<PropertyWindow>();
  factories_[static_cast<int>(GameWindow::Card)] = FactoryOf<CardWindow>();
  factories_[static_cast<int>(GameWindow::Jail)] = FactoryOf<JailWindow>();
  factories_[static_cast<int>(GameWindow::Bank)] = FactoryOf<BankWindow>();
  factories_[static_cast<int>(GameWindow::Casino)] = FactoryOf<CasinoWindow>();
  factories_[static_cast<int>(GameWindow::Manage)] = FactoryOf<ManageWindow>();

  SetOnOutermostLevel([this] {
    if (run_when_outermost_) SchedulePosted(0);
  });
  main_.onNewGame = [this] { OpenNewGameDialog(); };
  main_.onKeysBack = [this] { FocusNextStep(true); };
  main_.onThrowKey = [this] {
    // Enter on the board: the dice window's button when the throw is the
    // person's next step, else the keys go to the window that waits.
    auto* dice = qobject_cast<DiceWindow*>(Window(GameWindow::Dice));
    if (dice && dice->isVisible() && NextStepWindow() == dice &&
        !g_.Players[g_.CurPlayer].IsRobot) {
      dice->Throw();
      return;
    }
    FocusNextStep(true);
  };
  connect(&main_, &MainWindow::quitRequested, this,
          [this](bool exit_program) { SendCommand(g_, CommandKind::Quit, exit_program ? 1 : 0); });
  connect(&main_, &MainWindow::leaveRequested, this, [this] {
    // The window is already closing: end the game in place; nothing shows
    // the title screen again.
    g_.ExitRequested = true;
    g_.EndPlay();
    SendCommand(g_, CommandKind::Quit, 1);
    CloseEveryGameWindow();
  });
  connect(main_.board()->actionBar(), &ActionBar::manageClicked, this, [this](DisposeKind mode) {
    QTimer::singleShot(0, this, [this, mode] {
      SendCommand(g_, CommandKind::OpenAssets, static_cast<int32_t>(mode));
    });
  });
  connect(main_.board()->bankruptButton(), &QAbstractButton::clicked, this, [this] {
    QTimer::singleShot(0, this, [this] {
      // A single click must not end a person's game: he is told what he
      // owes and what his squares would still raise, and No is the default.
      if (!g_.DebtPending || g_.Players[g_.CurPlayer].IsRobot) return;
      if (!AskYesNo(&main_, QStringLiteral("Declare Bankruptcy"), BankruptcyQuestion(g_),
                    QMessageBox::Warning))
        return;
      SendCommand(g_, CommandKind::GiveUp);
    });
  });
}

QtFrontEnd::~QtFrontEnd() {
  SetOnOutermostLevel({});
  for (auto& w : windows_) delete w.data();
  delete tip_.data();
  if (g_.ui == this) g_.ui = nullptr;
}

void QtFrontEnd::SetWindowFactory(GameWindow w, WindowFactory make) {
  factories_[static_cast<int>(w)] = std::move(make);
}

bool QtFrontEnd::Stopping() const {
  return g_.GameOver() || g_.ExitRequested;
}

// --- New game --------------------------------------------------------------

void QtFrontEnd::OpenNewGameDialog() {
  if (!main_.OnTitleScreen() || g_.SetupDialogOpen) return;
  bool play = false;
  {
    SetupDialog dialog(g_, &main_);
    play = dialog.Run();
    if (play) {
      dialog.setup().CreatePlayers();
    }
  }
  if (!play) return;
  // The game starts from the event loop, with the dialog gone.
  QTimer::singleShot(0, this, [this] { StartNewGame(g_); });
}

// --- Windows ---------------------------------------------------------------

SkinnedWindow* QtFrontEnd::Make(GameWindow w) {
  const WindowFactory& make = factories_[static_cast<int>(w)];
  return make ? make(g_, &main_) : nullptr;
}

void QtFrontEnd::ShowWindow(GameWindow w, WindowMode mode) {
  const int i = static_cast<int>(w);
  if (SkinnedWindow* old = windows_[i]) {
    // The window opens afresh (a reload in another mode, a new turn).
    windows_[i] = nullptr;
    old->close();
    old->deleteLater();
  }
  SkinnedWindow* win = Make(w);
  if (!win) return;
  windows_[i] = win;
  connect(win, &SkinnedWindow::closed, this, [this, i, win] {
    if (windows_[i] == win) windows_[i] = nullptr;
    win->deleteLater();
  });
  const bool robot = g_.Players[g_.CurPlayer].IsRobot;
  // A computer player's window, or any window while the person works in
  // another program, comes up without taking the keyboard.
  if (robot || !GameHasFocus()) win->setAttribute(Qt::WA_ShowWithoutActivating);
  if (mode == WindowMode::Modal) {
    RunModal(win);
    // The clicks that answered it are behind this point in the trace.
    if (trace_) trace_->OnModalEnd();
    return;
  }
  win->show();
  RaiseWindow(win);
  if (!robot) TakeFocus(win);
}

void QtFrontEnd::CloseWindow(GameWindow w) {
  const int i = static_cast<int>(w);
  SkinnedWindow* win = windows_[i];
  if (!win) return;
  windows_[i] = nullptr;
  const bool ours = GameHasFocus();
  win->close();
  if (ours) FocusNextStepLater();
}

SkinnedWindow* QtFrontEnd::NextStepWindow() const {
  // What the person answers first: the asset window over the others, the
  // bank, casino, card, jail and property windows, then the throw.
  static constexpr GameWindow kOrder[] = {
      GameWindow::Manage, GameWindow::Bank,     GameWindow::Casino, GameWindow::Card,
      GameWindow::Jail,   GameWindow::Property, GameWindow::Dice};
  for (GameWindow w : kOrder) {
    SkinnedWindow* win = windows_[static_cast<int>(w)];
    if (win && win->isVisible()) return win;
  }
  return nullptr;
}

void QtFrontEnd::FocusNextStep(bool game_had_focus) {
  if (!game_had_focus || game_hidden_ || Stopping()) return;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  if (main_.popMenu()) return;
  // A computer player's turn moves no keyboard at all: what the window
  // system does with a closed window's focus is enough.
  if (g_.Players[g_.CurPlayer].IsRobot) return;
  SkinnedWindow* next = NextStepWindow();
  TakeFocus(next ? static_cast<QWidget*>(next) : &main_, true);
}

void QtFrontEnd::FocusNextStepLater() {
  // After the closing window has gone and whatever the turn opens next is
  // on screen; the keyboard is handed on only if the game still holds it.
  // (The window system's own hand-over of the closed window's activation
  // comes first; a short delay keeps it from undoing this one.)
  // On a real screen the window manager hands the closed window's focus to
  // the main window when the person is still at the game; if by now he
  // works elsewhere, the keys stay there.
  QTimer::singleShot(20, this, [this] { FocusNextStep(GameHasFocus() || !HasRealScreen()); });
}

void QtFrontEnd::CloseEveryGameWindow() {
  // The rules close their windows by their open flags; anything still on
  // screen after that (a window whose flag was lost) goes too, silently.
  CloseAllGameWindows(g_);
  for (auto& w : windows_) {
    if (SkinnedWindow* win = w) {
      w = nullptr;
      win->close();
    }
  }
  if (TipWindow* tip = tip_) {
    tip_ = nullptr;
    tip->close();
  }
  main_.CloseGameMenu();
  main_.CloseHoverCard();
}

void QtFrontEnd::MessageBox(std::string_view title, std::string_view text) {
  const bool ours = GameHasFocus();
  Warn(&main_, Q(title), Q(text));
  if (ours) FocusNextStepLater();
}

// --- Messages --------------------------------------------------------------

TipWindow* QtFrontEnd::OpenTip(std::string_view text, int seconds) {
  if (TipWindow* old = tip_) {
    tip_ = nullptr;
    old->close();
    old->deleteLater();
  }
  if (!main_.isVisible() && !game_hidden_) return nullptr;
  auto* tip = new TipWindow(g_, &main_, Q(text), seconds);
  // A computer player's messages are read, not answered: they never take
  // the keyboard.
  if (g_.Players[g_.CurPlayer].IsRobot) {
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    tip->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  }
  tip->SetTickMs(std::max(1, Paced(1000)));
  tip_ = tip;
  connect(tip, &SkinnedWindow::closed, tip, &QObject::deleteLater);
  return tip;
}

void QtFrontEnd::ShowTip(std::string_view text, int seconds) {
  TipWindow* tip = OpenTip(text, seconds);
  if (!tip) return;
  const bool ours = GameHasFocus();
  RunModal(tip);
  if (tip_ == tip) tip_ = nullptr;
  if (ours) FocusNextStepLater();
}

void QtFrontEnd::ShowTipThen(std::string_view text, int seconds, std::function<void()> done) {
  TipWindow* tip = OpenTip(text, seconds);
  if (!tip) {
    Post(std::move(done), 0);
    return;
  }
  const bool ours = GameHasFocus();
  // What follows the tip joins the posted work once it has closed (by its
  // own time, or with the game); no loop waits for it meanwhile.
  connect(tip, &SkinnedWindow::closed, this, [this, tip, ours, done = std::move(done)]() mutable {
    if (!done) return;  // told once
    if (tip_ == tip) tip_ = nullptr;
    if (ours) FocusNextStepLater();
    // The turn goes on from the outermost loop, whatever window is
    // up when the tip ends.
    PostFrom(std::exchange(done, nullptr), 0, nullptr, 0);
  });
  ShowModalWithoutWaiting(tip);
}

void QtFrontEnd::AddHistory(std::string_view text) {
  main_.side()->history()->Add(Q(text));
}

// --- Sound -----------------------------------------------------------------

void QtFrontEnd::PlayWave(Sound s, WaveMode mode) {
  if (sound_) sound_->PlayWave(s, mode);
}

void QtFrontEnd::PostAfterWave(Sound s, std::function<void()> task) {
  if (!sound_) {
    Post(std::move(task), 0);
    return;
  }
  // The task joins the posted work when the sound has ended, so that it runs
  // in order with it and never inside a pause or a modal window other than
  // the one it was posted from.
  sound_->PlayWaveThen(s, [self = QPointer<QtFrontEnd>(this), task = std::move(task),
                           window = QPointer<SkinnedWindow>(InnermostModalWindow()),
                           depth = NestingDepth()]() mutable {
    if (self) self->PostFrom(std::move(task), 0, window.data(), depth);
  });
}

void QtFrontEnd::StopWave() {
  if (sound_) sound_->StopWave();
}

void QtFrontEnd::PlayMusic(Music m) {
  if (sound_) sound_->PlayMusic(m);
}

// --- Time and events -------------------------------------------------------

int QtFrontEnd::Paced(int ms) const {
  return static_cast<int>(std::lround(Scaled(ms) / PaceFor(g_)));
}

void QtFrontEnd::Pause(int ms) {
  const auto stop = [this] { return Stopping(); };
  WaitMs(Paced(ms), stop);
  // The game menu (or a hidden game) holds every pause until it is gone.
  while (g_.Paused && !Stopping() && !EventLoopsEnding()) WaitMs(25, stop);
}

void QtFrontEnd::ProcessEvents() {
  PumpEvents();
}

void QtFrontEnd::Post(std::function<void()> task, int delay_ms) {
  PostFrom(std::move(task), delay_ms, InnermostModalWindow(), NestingDepth());
}

void QtFrontEnd::PostFrom(std::function<void()> task, int delay_ms, SkinnedWindow* window,
                          int depth) {
  const int delay = Paced(std::max(delay_ms, 0));
  Task t{NowMs() + delay, std::move(task), window, depth};
  // Ordered by due time, then by posting order.
  auto pos = std::upper_bound(posted_.begin(), posted_.end(), t,
                              [](const Task& a, const Task& b) { return a.due < b.due; });
  posted_.insert(pos, std::move(t));
  SchedulePosted(delay);
}

void QtFrontEnd::SchedulePosted(int delay_ms) {
  QTimer::singleShot(delay_ms, this, &QtFrontEnd::RunPosted);
}

bool QtFrontEnd::Runnable(const Task& t) const {
  const int depth = NestingDepth();
  if (depth == 0) return true;
  // Inside a pause or a modal window, posted work waits for the outermost
  // loop, or it would run nested in the turn that posted it; only what the
  // innermost window's own clicks posted runs in its loop.
  return t.window && t.depth == depth && t.window == InnermostModalWindow() &&
         t.window->isVisible();
}

void QtFrontEnd::RunPosted() {
  if (posted_.empty()) return;
  const auto next =
      std::find_if(posted_.begin(), posted_.end(), [this](const Task& t) { return Runnable(t); });
  if (NestingDepth() > 0) run_when_outermost_ = true;
  if (next == posted_.end()) return;
  if (NestingDepth() == 0) run_when_outermost_ = false;
  const qint64 now = NowMs();
  if (next->due > now) {
    SchedulePosted(static_cast<int>(next->due - now));
    return;
  }
  Task t = std::move(*next);
  posted_.erase(next);
  t.run();
  if (!posted_.empty()) SchedulePosted(0);
}

// --- Board and panels ------------------------------------------------------

void QtFrontEnd::DrawPlayerMove(int x, int y) {
  main_.board()->DrawPlayerMove(x, y);
  Pause(20);
}

bool QtFrontEnd::WalkToken(const Game& g, const TokenStretch& stretch,
                           const std::function<bool()>& between_frames) {
  return WalkFrames(
      g, stretch, [this](int x, int y) { DrawPlayerMove(x, y); }, between_frames);
}

void QtFrontEnd::WalkTokenThen(const Game& g, const TokenStretch& stretch,
                               std::function<void()> done) {
  auto frames = std::make_shared<std::vector<QPoint>>();
  WalkFrames(
      g, stretch, [&frames](int x, int y) { frames->emplace_back(x, y); }, [] { return true; });
  Post([this, frames, done = std::move(done)]() mutable { WalkFrom(frames, 0, std::move(done)); });
}

void QtFrontEnd::WalkFrom(std::shared_ptr<const std::vector<QPoint>> frames, size_t next,
                          std::function<void()> done) {
  if (g_.GameOver() || next >= frames->size()) {
    done();
    return;
  }
  const bool heard = !g_.Mute && !g_.SoundOff;
  if (g_.Paused) {
    // The game menu holds the walk, and its sound, until it closes.
    if (!walk_held_ && heard) StopWave();
    walk_held_ = true;
    Post([this, frames, next,
          done = std::move(done)]() mutable { WalkFrom(frames, next, std::move(done)); },
         25);
    return;
  }
  if (walk_held_) {
    walk_held_ = false;
    if (heard) PlayWave(Sound::Move, WaveMode::Loop);
  }
  main_.board()->DrawPlayerMove(frames->at(next).x(), frames->at(next).y());
  Post([this, frames, next,
        done = std::move(done)]() mutable { WalkFrom(frames, next + 1, std::move(done)); },
       20);
}

void QtFrontEnd::PlaceToken(const Game& g, int player, int square) {
  DrawStandingToken(g, player, square, [this](int x, int y) { DrawPlayerMove(x, y); });
}

void QtFrontEnd::EraseToken(int player) {
  main_.board()->EraseToken(player);
}

void QtFrontEnd::DrawDice(int total) {
  main_.board()->DrawDice(total);
}

void QtFrontEnd::DrawMap() {
  main_.board()->LayOut(main_.width(), main_.height());
}

void QtFrontEnd::RefreshGame() {
  main_.board()->Redraw();
  main_.side()->RefreshCash();
  for (auto& w : windows_) {
    if (auto* r = qobject_cast<RefreshingWindow*>(w.data())) r->Refresh();
  }
}

void QtFrontEnd::CurrentPlayer(int player) {
  main_.side()->CurrentPlayer(player);
}

void QtFrontEnd::ExchangePic(int hide_player) {
  main_.board()->ExchangePic(hide_player);
}

void QtFrontEnd::SetTurnMarker(int player, bool visible) {
  main_.side()->SetTurnMarker(player, visible);
}

void QtFrontEnd::ShowBankruptButton(bool visible) {
  PictureButton* b = main_.board()->bankruptButton();
  b->setVisible(visible);
  if (visible) b->raise();
  main_.board()->debtPrompt()->Follow(visible);
}

void QtFrontEnd::UpdateActionMenu(const ActionMenuState& state) {
  main_.board()->actionBar()->SetState(state);
}

void QtFrontEnd::MarkBankrupt(int player) {
  main_.side()->MarkBankrupt(player);
}

void QtFrontEnd::ShowWinner(int player) {
  main_.side()->ShowWinner(player);
}

void QtFrontEnd::ShowGameScreen() {
  CloseEveryGameWindow();
  ApplyPalette(g_, Prefs().safe_colours);
  main_.ShowGameScreen();
}

void QtFrontEnd::HideGameScreen() {
  main_.ShowTitleScreen();
}

void QtFrontEnd::ReturnToTitle() {
  CloseEveryGameWindow();
  main_.ShowTitleScreen();
  PlayMusic(Music::Begin);
}

void QtFrontEnd::CloseMainWindow() {
  CloseEveryGameWindow();
  main_.CloseWithoutAsking();
}

}  // namespace quorbis::ui
