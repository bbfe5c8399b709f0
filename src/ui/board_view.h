// The board the player sees (the board picture under the action bar), the
// action bar with its buttons, the bankrupt button, and the board's mouse
// handling that opens and closes the property hover card.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "engine/front_end.h"
#include "render/board_renderer.h"
#include "state/game_state.h"
#include "ui/debt_prompt.h"
#include "ui/skin.h"

namespace quorbis::ui {

// The bar under the board: the game-menu button and the four asset buttons
// (upgrade, sell, mortgage, unmortgage). A hidden button shows its dimmed
// counterpart lying underneath.
class ActionBar : public QWidget {
  Q_OBJECT
 public:
  explicit ActionBar(QWidget* parent);
  void SetState(const ActionMenuState& state);
  // Hides the four asset buttons (title screen, computer players).
  void HideAssetButtons() { SetState({}); }
  PictureButton* Button(int index) const { return buttons_[index]; }
  ActionMenuState State() const { return state_; }

 signals:
  void menuClicked();
  // The game menu's key (F10).
  void menuKey();
  // An asset button: the asset dialog's mode it opens.
  void manageClicked(quorbis::DisposeKind mode);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  std::array<PictureButton*, 5> buttons_{};
  ActionMenuState state_;
};

class BoardView : public QWidget {
  Q_OBJECT
 public:
  BoardView(Game& g, QWidget* parent);

  // Lays the board out for a client area of w x h (widget pixels; laid out
  // in layout pixels at the current layout scale), redraws it and places
  // the board picture, the action bar and the bankrupt button.
  void LayOut(int client_w, int client_h);
  // The board picture again from the static board, with every token.
  void Redraw();
  void ExchangePic(int hide_player);
  void DrawPlayerMove(int x, int y);
  void EraseToken(int player);
  void DrawDice(int total);

  // The board painter, made on first use: the title screen never needs the
  // board's pictures.
  BoardRenderer& renderer();
  ActionBar* actionBar() const { return bar_; }
  PictureButton* bankruptButton() const { return bankrupt_; }
  DebtPrompt* debtPrompt() const { return debt_prompt_; }
  // Device pixels of the board's pictures to a layout pixel.
  double PixelRatio() const;
  // The ownable square under a point of the board picture (layout pixels), or -1.
  int SquareAt(QPoint p) const;
  // The square the arrow keys have reached (-1 none yet).
  int KeySquare() const { return key_square_; }

 signals:
  // A click on an ownable square (or -1 off them) and a move off them.
  void squarePressed(int square);
  void leftSquares();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  // The arrow keys walk the squares that have a card, showing it.
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  // A rectangle of the board in layout pixels, in the widget's pixels.
  QRect ToWidget(const QRect& r) const;
  Game& g_;
  int key_square_ = -1;
  std::unique_ptr<BoardRenderer> renderer_;
  ActionBar* bar_;
  PictureButton* bankrupt_;
  DebtPrompt* debt_prompt_;
};

}  // namespace quorbis::ui
