// The column at the right of the game screen: one small panel per player, the
// enlarged panel of the selected player (worth, owned squares, jail cards),
// and the history log with its clock.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>
#include "ui/look.h"

#include "state/game_state.h"

class QLabel;

namespace quorbis::ui {

// What a player panel shows, kept as text so that tests can read it.
struct PanelText {
  QString name;
  // The player's colour, and the same kept readable on the panel.
  QColor name_color;
  QColor readable_name_color;
  // His mark (initial), shown on the portrait in his colour.
  QString mark;
  QString cash;
  QString rank;
  bool turn = false;
  bool bankrupt = false;
  bool winner = false;
  int icon = 0;
};

class PlayerPanel : public QWidget {
  Q_OBJECT
 public:
  PlayerPanel(int index, QWidget* parent, QSize size = {256, 77});
  // Its size at the current layout scale.
  void Rescale() { resize(Sc(base_size_)); }
  void SetText(const PanelText& t) {
    text_ = t;
    update();
  }
  const PanelText& text() const { return text_; }
  PanelText& mutableText() { return text_; }

 signals:
  void iconClicked(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void PaintHeader(QPainter& p);

  int index_;
  PanelText text_;
  QSize base_size_;
};

// The enlarged panel of the selected player.
class CurrentPanel : public PlayerPanel {
  Q_OBJECT
 public:
  explicit CurrentPanel(Game& g, QWidget* parent);
  void Fill(int player);
  int player() const { return player_; }
  QString worthText() const { return worth_; }
  int jailCardsShown() const { return jail_cards_; }
  // The square whose icon lies under a point of the panel, or -1.
  int SquareAt(QPoint p) const;
  QRect IconRect(int square) const;

 signals:
  void squareHovered(int square);
  void backgroundHovered();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  Game& g_;
  int player_ = 0;
  QString worth_;
  int jail_cards_ = 0;
};

class HistoryPanel : public QWidget {
  Q_OBJECT
 public:
  explicit HistoryPanel(QWidget* parent);
  // Newest first: time, line break, text, line break.
  void Add(const QString& text);
  void Clear();
  // The whole log, newest first, each entry ending in "\r\n".
  QString Text() const;
  // What the log box shows: the same, with plain line breaks.
  QString Shown() const { return box_->toPlainText(); }
  // Every entry (its time, a line break, its text), oldest first, and the
  // log put back from them (a saved game).
  QStringList Entries() const { return entries_; }
  void Restore(const QStringList& entries);
  QString ClockText() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QLabel* clock_;
  QPlainTextEdit* box_;
  QTimer tick_;
  // The entries in the order they came, each "time\r\ntext".
  QStringList entries_;
};

// The current time of day in the system's time format, with seconds.
QString TimeOfDay();

class SidePanel : public QWidget {
  Q_OBJECT
 public:
  SidePanel(Game& g, QWidget* parent);

  // The panels of a new game (names, portraits, cash, first player).
  void StartGame();
  // Fills the enlarged panel for player p and moves the panels around it.
  void CurrentPlayer(int p);
  // Cash and rank of every player still in the game.
  void RefreshCash();
  void SetTurnMarker(int player, bool visible);
  void MarkBankrupt(int player);
  void ShowWinner(int player);
  // Places the panels and the history for a column of height h.
  void LayOut(int height);

  PlayerPanel* panel(int i) const { return panels_[i]; }
  CurrentPanel* current() const { return current_; }
  HistoryPanel* history() const { return history_; }

 signals:
  void squareHovered(int square);
  void backgroundHovered();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // The panels in their places, p's enlarged.
  void PlacePanels(int p);
  PanelText TextOf(int player) const;

  Game& g_;
  std::array<PlayerPanel*, kMaxPlayers> panels_{};
  CurrentPanel* current_;
  HistoryPanel* history_;
  int winner_ = -1;
};

}  // namespace quorbis::ui
