#include "ui/saved_games.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "engine/save_game.h"
#include "engine/turn.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/pump.h"
#include "ui/qt_front_end.h"
#include "ui/results_window.h"
#include "ui/send_command.h"

namespace quorbis::ui {
namespace {

const QString kFilter = QStringLiteral("Saved games (*.json);;All files (*)");

std::string Utf8(const QString& s) {
  return s.toUtf8().toStdString();
}

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// How long a new game may take to leave the screen before a loaded one
// takes its place (the turn under way unwinds first).
constexpr int kLeaveTries = 200;
constexpr int kLeaveStepMs = 25;

}  // namespace

SavedGames::SavedGames(Game& g, QtFrontEnd& fe, const QString& folder)
    : g_(g), fe_(fe), main_(fe.main()) {
  folder_ =
      folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder;
  report_saves_ = !qEnvironmentVariableIsEmpty("QUORBIS_REPORT_SAVES");
  RemoveCutOffSaves();
  fe_.on_event = [this](const GameEvent& e) { OnEvent(e); };
  fe_.on_turn_start = [this] { OnTurnStart(); };
  main_.onContinue = [this] { Continue(); };
  main_.onSaveGame = [this] { SaveFromMenu(); };
  main_.onLoadGame = [this] { LoadFromMenu(); };
  main_.onStats = [this] { ShowResults(); };
  // Quitting by any other way than the window's close (a signal, the
  // session ending) still leaves the last turn's start on the disk.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (game_live_) WriteAutosave();
  });
  RefreshTitle();
}

SavedGames::~SavedGames() {
  fe_.on_event = nullptr;
  fe_.on_turn_start = nullptr;
  main_.onContinue = nullptr;
  main_.onSaveGame = nullptr;
  main_.onLoadGame = nullptr;
  main_.onStats = nullptr;
}

bool SavedGames::HasAutosave() const {
  return QFileInfo::exists(AutosavePath());
}

// --- The game's events ------------------------------------------------------

void SavedGames::OnEvent(const GameEvent& e) {
  if (e.type == EventType::GameStarted) {
    story_.Clear();
    turn_start_text_.clear();
    pending_history_.clear();
    game_live_ = true;
    finished_ = false;
  }
  story_.Record(e);
  if (e.type == EventType::Winner) finished_ = true;
  if (e.type == EventType::GameEnded) {
    game_live_ = false;
    OnGameEnded(finished_);
  }
}

void SavedGames::OnTurnStart() {
  HistoryPanel* history = main_.side()->history();
  if (restoring_history_) {
    // The loaded game's screen is up: its history comes back before the
    // turn adds to it.
    restoring_history_ = false;
    history->Restore(pending_history_);
    pending_history_.clear();
  }
  SaveExtras extras;
  for (const QString& line : history->Entries()) extras.history.push_back(Utf8(line));
  extras.story = story_;
  extras.saved_at = SaveTimestamp();
  turn_start_text_ = SaveGameText(g_, extras);
  // One worth sample for every turn started before this one.
  turn_start_number_ = story_.worth.size() + 1;
  WriteAutosave();
  // Sampled after saving: a resumed game samples this turn again itself.
  story_.SampleWorth(g_);
}

void SavedGames::OnGameEnded(bool finished) {
  if (finished) {
    // The final worths close the graph.
    story_.SampleWorth(g_);
    RemoveAutosave();
    turn_start_text_.clear();
    if (!g_.ExitRequested) QTimer::singleShot(0, this, &SavedGames::ShowResults);
  } else {
    // Left mid-game (QUIT, EXIT, the window closed): the game as it stood at
    // the start of this turn waits to be continued.
    WriteAutosave();
  }
  QTimer::singleShot(0, this, &SavedGames::RefreshTitle);
}

// --- Files ------------------------------------------------------------------

void SavedGames::WriteAutosave() {
  if (turn_start_text_.empty()) return;
  std::string error;
  if (!WriteFileAtomically(Utf8(AutosavePath()), turn_start_text_, &error)) {
    qWarning("The game could not be saved: %s", error.c_str());
    return;
  }
  if (report_saves_) {
    std::fprintf(stderr, "quorbis: automatic save done at the start of turn %zu\n",
                 turn_start_number_);
    std::fflush(stderr);
  }
}

void SavedGames::RemoveCutOffSaves() {
  // A save cut off by a crash leaves its temporary file (named after the
  // writing process) behind; the save itself stays whole. A file of a
  // process still running is being written and stays.
  const QString prefix = QStringLiteral("autosave.json.tmp");
  QDir dir(folder_);
  for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Files)) {
    bool ok = false;
    const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
    const bool running =
        ok && pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    if (!running) dir.remove(name);
  }
}

void SavedGames::RemoveAutosave() {
  QFile::remove(AutosavePath());
  if (report_saves_) std::fprintf(stderr, "quorbis: the game is over, its automatic save gone\n");
}

void SavedGames::RefreshTitle() {
  main_.SetContinueOffered(!game_live_ && HasAutosave());
}

bool SavedGames::SaveTo(const QString& path, QString* error) {
  if (turn_start_text_.empty()) {
    if (error) *error = QStringLiteral("no turn has started yet");
    return false;
  }
  std::string why;
  if (WriteFileAtomically(Utf8(path), turn_start_text_, &why)) return true;
  if (error) *error = Q(why);
  return false;
}

void SavedGames::Refuse(const QString& path, const QString& reason, bool is_autosave) {
  QString text = QStringLiteral("The saved game cannot be loaded.\n\nFile: %1\nProblem: %2.")
                     .arg(QDir::toNativeSeparators(path), reason);
  moved_aside_.clear();
  if (is_autosave && QFileInfo::exists(path)) {
    // Kept for whoever wants to look at it, but out of CONTINUE's way.
    const QString aside =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFile::rename(path, aside)) {
      moved_aside_ = aside;
      text += QStringLiteral("\n\nThe file was moved aside to %1.")
                  .arg(QDir::toNativeSeparators(aside));
    }
  }
  last_message_ = text;
  Warn(&main_, QStringLiteral("Load Game"), text);
  RefreshTitle();
}

bool SavedGames::LoadFile(const QString& path, bool is_autosave) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(Utf8(path), &text, &error)) {
    Refuse(path, Q(error), is_autosave);
    return false;
  }
  // Checked on a copy: the game on screen goes on when the file is refused.
  Game probe = g_;
  SaveExtras extras;
  const std::string reason = LoadGameText(text, probe, extras);
  if (!reason.empty()) {
    Refuse(path, Q(reason), is_autosave);
    return false;
  }
  if (game_live_ && g_.GameRunning()) SendCommand(g_, CommandKind::Quit, 0);
  // From the event loop, never nested in the click that chose the file.
  QTimer::singleShot(0, this, [this, text = std::move(text), path]() mutable {
    StartLoaded(std::move(text), path, 0);
  });
  return true;
}

void SavedGames::StartLoaded(std::string text, QString path, int tries) {
  // The game that was running first goes back to the title screen.
  const bool ready = main_.OnTitleScreen() && g_.TurnDepth == 0 && !g_.GameRunning();
  if (!ready) {
    if (tries >= kLeaveTries) {
      qWarning("The game under way did not end; the saved game was not loaded.");
      return;
    }
    QTimer::singleShot(kLeaveStepMs, this, [this, text = std::move(text), path, tries]() mutable {
      StartLoaded(std::move(text), path, tries + 1);
    });
    return;
  }
  SaveExtras extras;
  const std::string reason = LoadGameText(text, g_, extras);
  if (!reason.empty()) {
    Refuse(path, Q(reason), false);
    return;
  }
  story_ = std::move(extras.story);
  pending_history_.clear();
  for (const std::string& line : extras.history) pending_history_.append(Q(line));
  restoring_history_ = true;
  turn_start_text_.clear();
  game_live_ = true;
  finished_ = false;
  main_.SetContinueOffered(false);
  ResumeGame(g_);
}

void SavedGames::Continue() {
  if (!main_.OnTitleScreen() || game_live_) return;
  LoadFile(AutosavePath(), true);
}

// --- The game menu ----------------------------------------------------------

void SavedGames::SaveFromMenu() {
  if (turn_start_text_.empty()) {
    Inform(&main_, QStringLiteral("Save Game"), QStringLiteral("There is no game to save yet."));
    return;
  }
  const QString suggested =
      QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
          .filePath(
              QStringLiteral("Quorbis %1.json")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm"))));
  QString path;
  {
    NestedWait nested;
    path = QFileDialog::getSaveFileName(&main_, QStringLiteral("Save Game"), suggested, kFilter);
  }
  if (path.isEmpty()) return;
  QString error;
  if (SaveTo(path, &error)) {
    Inform(&main_, QStringLiteral("Save Game"),
           QStringLiteral("The game was saved as it stood at the start of this turn:\n%1")
               .arg(QDir::toNativeSeparators(path)));
  } else {
    Warn(&main_, QStringLiteral("Save Game"),
         QStringLiteral("The game could not be saved to %1:\n%2.")
             .arg(QDir::toNativeSeparators(path), error));
  }
}

void SavedGames::LoadFromMenu() {
  QString path;
  {
    NestedWait nested;
    path = QFileDialog::getOpenFileName(
        &main_, QStringLiteral("Load Game"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), kFilter);
  }
  if (path.isEmpty()) return;
  LoadFile(path, false);
}

void SavedGames::ShowResults() {
  if (g_.PlayerCount < 2) {
    Inform(&main_, QStringLiteral("Results"), QStringLiteral("No game has been played yet."));
    return;
  }
  ResultsWindow results(g_, story_, &main_);
  RunModal(&results);
}

}  // namespace quorbis::ui
