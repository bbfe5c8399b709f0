// Keeps a game safe and tells its story: the automatic save at the start of
// every turn (and when the program closes mid-game), SAVE and LOAD from the
// game menu, CONTINUE on the title screen, and the results window at the
// end of a game and from the menu's STATS.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "engine/game_figures.h"
#include "state/game_state.h"

namespace quorbis::ui {

class MainWindow;
class QtFrontEnd;

class SavedGames : public QObject {
  Q_OBJECT
 public:
  // `folder`: where the automatic save lives; empty for the user's data
  // folder (QStandardPaths::AppDataLocation).
  SavedGames(Game& g, QtFrontEnd& fe, const QString& folder = {});
  ~SavedGames() override;

  QString AutosavePath() const { return folder_ + QStringLiteral("/autosave.json"); }
  bool HasAutosave() const;
  const GameStory& story() const { return story_; }

  // Continues the automatic save (the title screen's CONTINUE).
  void Continue();
  // The same, when there is an automatic save (--continue).
  void ContinueIfAny() {
    if (HasAutosave()) Continue();
  }
  // Loads a saved game; false (after telling the player why) when the file
  // cannot be used. An unusable automatic save is renamed aside.
  bool LoadFile(const QString& path, bool is_autosave);
  // Writes the game as it stood at the start of this turn to `path`.
  bool SaveTo(const QString& path, QString* error = nullptr);
  // Opens the results window (modal) for the game now or last played.
  void ShowResults();

  // The game menu's entries, with their file dialogs.
  void SaveFromMenu();
  void LoadFromMenu();

  // Where the last refused file was moved aside, and the last message shown.
  QString last_moved_aside() const { return moved_aside_; }
  QString last_message() const { return last_message_; }

 private:
  void OnEvent(const GameEvent& e);
  void OnTurnStart();
  void OnGameEnded(bool finished);
  void WriteAutosave();
  void RemoveAutosave();
  // Removes the temporary files of saves a crash cut off.
  void RemoveCutOffSaves();
  void RefreshTitle();
  void Refuse(const QString& path, const QString& reason, bool is_autosave);
  // Starts a loaded game once the one being played has gone.
  void StartLoaded(std::string text, QString path, int tries);

  Game& g_;
  QtFrontEnd& fe_;
  MainWindow& main_;
  QString folder_;
  GameStory story_;
  // The game as it stood at the start of the current turn, ready to write,
  // and that turn's number in the game (counted from 1).
  std::string turn_start_text_;
  size_t turn_start_number_ = 0;
  // QUORBIS_REPORT_SAVES set: a line on stderr for every automatic save
  // written or removed, for the test that kills the game at random moments.
  bool report_saves_ = false;
  // History lines of a loaded game, shown once its screen is up.
  QStringList pending_history_;
  bool restoring_history_ = false;
  bool game_live_ = false;
  bool finished_ = false;
  QString moved_aside_;
  QString last_message_;
};

}  // namespace quorbis::ui
