// The program: its options checked first, one copy at a time, folders found
// from the executable, option defaults, and the main window on its title
// screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "engine/game_trace.h"
#include "state/game_state.h"
#include "state/startup.h"
#include "ui/build_info.h"
#include "ui/command_line.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/media_bridge.h"
#include "ui/menus.h"
#include "ui/program_signals.h"
#include "ui/pump.h"
#include "ui/qt_front_end.h"
#include "ui/saved_games.h"
#include "ui/single_instance.h"

Q_LOGGING_CATEGORY(lcInstance, "quorbis.instance", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPaths, "quorbis.paths", QtWarningMsg)

namespace {

void PrintLine(FILE* to, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fputs(bytes.constData(), to);
  if (!bytes.endsWith('\n')) std::fputc('\n', to);
}

// The one line printed when there is no display, instead of Qt's abort
// text about platform plug-ins.
constexpr char kNoDisplay[] =
    "quorbis: no display to open the game window on: start it from a desktop session, "
    "or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)";

// Whether the platform Qt is about to load has somewhere to show a window.
// Platforms that need no display (offscreen, vnc, ...) always do.
bool DisplayNamed(const QStringList& args) {
  QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == QStringLiteral("-platform") || args[i] == QStringLiteral("--platform"))
      platform = args[i + 1];
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (platform.isEmpty()) return x11 || wayland;
  // "xcb;offscreen" style lists fall back in order: any usable one will do.
  for (const QString& p : platform.split(QLatin1Char(';'))) {
    if (p.startsWith(QStringLiteral("xcb"))) {
      if (x11) return true;
    } else if (p.startsWith(QStringLiteral("wayland"))) {
      if (wayland) return true;
    } else {
      return true;
    }
  }
  return false;
}

// While the application object is made: a display that is named but cannot
// be reached (a stale DISPLAY over ssh) ends here with the same one line.
QtMessageHandler g_qt_handler = nullptr;
void OnQtMessageDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& m) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", kNoDisplay);
    std::_Exit(1);
  }
  // The platform plug-in's own complaints lead up to the fatal message.
  if (context.category && QByteArray(context.category).startsWith("qt.qpa")) return;
  if (g_qt_handler) g_qt_handler(type, context, m);
}

// The folder of the pictures, sounds and music: beside the executable in a
// build folder, or ../share/quorbis/ once installed (to any prefix).
QString DataFolder() {
  const QString program = QCoreApplication::applicationDirPath();
  const QString installed = QDir::cleanPath(program + QStringLiteral("/../share/quorbis"));
  if (!QFileInfo::exists(program + QStringLiteral("/appdata")) &&
      QFileInfo::exists(installed + QStringLiteral("/appdata")))
    return installed;
  return program;
}

// The board needs a screen of at least 1024 x 720 pixels to be read
// comfortably; a smaller one may still be used if the player says so. A
// platform without a real screen (offscreen) is not asked about.
bool ScreenLargeEnough() {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return true;
  const QSize size = screen->size();
  if (size.width() >= 1024 && size.height() >= 720) return true;
  return quorbis::ui::AskYesNo(nullptr, QStringLiteral("Plutora Games"),
                               QStringLiteral("Please set display resolution to 1024 * 768 or "
                                              "High, then restart Plutora Games.  Or proceed "
                                              "anyway?"),
                               QMessageBox::Warning);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const quorbis::ui::CommandLine command = quorbis::ui::ParseCommandLine(
      args, [](const char* name) { return qEnvironmentVariable(name); });
  switch (command.action) {
    case quorbis::ui::CommandLine::Action::Print:
      PrintLine(stdout, command.text);
      return 0;
    case quorbis::ui::CommandLine::Action::Refuse:
      PrintLine(stderr, command.text);
      return 2;
    case quorbis::ui::CommandLine::Action::Run:
      break;
  }
  const quorbis::ui::LaunchOptions& options = command.options;
  if (!DisplayNamed(args)) {
    std::fprintf(stderr, "%s\n", kNoDisplay);
    return 1;
  }

  // Before the lock, so that a copy holding it always answers a second start.
  quorbis::ui::CatchProgramSignals();
  quorbis::SingleInstance instance;
  switch (instance.Acquire()) {
    case quorbis::SingleInstance::Outcome::Acquired:
      break;
    case quorbis::SingleInstance::Outcome::HeldByLiveCopy:
      // The running game comes forward; this copy ends without a word.
      quorbis::AskToComeForward(instance.HolderPid());
      return 0;
    case quorbis::SingleInstance::Outcome::Unavailable:
      PrintLine(stderr, QStringLiteral("quorbis: cannot make sure only one copy runs (%1); "
                                       "starting all the same")
                            .arg(instance.Problem()));
      break;
  }

  g_qt_handler = qInstallMessageHandler(&OnQtMessageDuringStart);
  QApplication app(argc, argv);
  qInstallMessageHandler(g_qt_handler);
  QApplication::setApplicationName(QStringLiteral("Quorbis of New York"));
  QApplication::setOrganizationName(QStringLiteral("Plutora Games"));
  QApplication::setApplicationVersion(QString::fromLatin1(quorbis::build::kVersion));
  // Matches the desktop entry, so the desktop shows the game's icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral("quorbis"));

  static quorbis::Game game;
  quorbis::SetOptionDefaults(game);
  // One seed per run, from the clock; a game is never re-seeded.
  // QUORBIS_SEED replays the same dice and cards (the whole-game test uses it).
  const std::uint64_t seed = options.seed ? *options.seed : quorbis::Rng::ClockSeed();
  game.rng.Seed(seed);
  quorbis::ui::SetSpeedFactor(options.speed);
  const QString data_folder = DataFolder();
  qCInfo(lcPaths, "pictures, sounds and music from %s", qPrintable(data_folder));
  quorbis::ResolvePaths(game, data_folder.toStdString());
  quorbis::ui::SetPictureRoot(QString::fromStdString(game.AppPath));

  if (!ScreenLargeEnough()) return 0;

  quorbis::ui::MainWindow window(game);
  quorbis::ui::QtFrontEnd front_end(game, window);
  // Sound, music, F7 and Esc; without a sound device the game runs silently.
  quorbis::ui::MediaBridge media(game, window, front_end);
  // The automatic save, SAVE / LOAD / CONTINUE and the results window.
  quorbis::ui::SavedGames saves(game, front_end);
  // Every game leaves its trace (its start and every click, in order) where
  // a bug report can pick it up after the fact: the last two games' in the
  // data folder beside the automatic save (the one before survives a restart
  // that continues the game left unfinished), or the game's in the file
  // --trace names. A trace that cannot be written is told once and the game
  // goes on without it.
  const QString data_home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const bool own_trace = !options.trace_path.isEmpty();
  const QString trace_path =
      own_trace ? options.trace_path : data_home + QStringLiteral("/last-game-trace.jsonl");
  quorbis::TraceRecorder trace(QFile::encodeName(trace_path).toStdString());
  if (!own_trace)
    trace.KeepPreviousAt(
        QFile::encodeName(data_home + QStringLiteral("/previous-game-trace.jsonl")).toStdString());
  trace.SetRunSeed(seed);
  trace.on_error = [](const std::string& error) {
    qWarning("quorbis: %s; the game goes on without it", error.c_str());
  };
  front_end.SetTrace(&trace);
  if (game.WindowMaximized != 0) {
    window.showMaximized();
  } else {
    window.show();
  }
  // The sound device, the music decoder and the hot keys wait until the
  // title screen is on screen: the player sees it sooner and hears its music
  // a frame later, as before.
  QObject::connect(
      &window, &quorbis::ui::MainWindow::firstPainted, &app,
      [&] {
        // A start-up measurement ends here: nothing after it is waited for.
        if (options.exit_on_title) return;
        media.Start();
        front_end.PlayMusic(quorbis::Music::Begin);
      },
      Qt::SingleShotConnection);

  // --continue: the game left unfinished comes back as soon as the title
  // screen is up, as if CONTINUE had been clicked; without one the title stays.
  if (options.continue_game)
    QObject::connect(
        &window, &quorbis::ui::MainWindow::firstPainted, &saves,
        [&saves] { QTimer::singleShot(0, &saves, [&saves] { saves.ContinueIfAny(); }); },
        Qt::SingleShotConnection);

  // Every way out ends the event loops the same way: the last window closed,
  // EXIT, a signal from the session or a terminal, --quit-after-ms. What must
  // happen before the program ends belongs after exec() below.
  // A signal ends the program without asking: quit() would first offer the
  // windows a close, and mid-game the main window answers with "Are you sure
  // to quit game?", which nobody is there to click when the session logs out.
  // The automatic save is written on the way out all the same.
  quorbis::ui::ListenForProgramSignals(
      &app, [] { QCoreApplication::exit(0); },
      [&] {
        qCInfo(lcInstance, "asked to come forward by a second start");
        media.BringForward();
      });
  // Start-up measurements end as soon as the title screen has been drawn.
  if (options.exit_on_title)
    QObject::connect(&window, &quorbis::ui::MainWindow::firstPainted, &app, &QApplication::quit);
  if (options.quit_after_ms >= 0)
    QTimer::singleShot(options.quit_after_ms, &app, &QApplication::quit);
  const int status = QApplication::exec();
  // Nothing of a game may outlive the windows it was drawn in.
  game.EndPlay();
  front_end.SetSoundOutput(nullptr);
  front_end.SetTrace(nullptr);
  media.Stop();
  return status;
}
