/*
 * Puts the board picture on screen and turns the player's clicks, mouse moves and arrow keys on it
 * into squarePressed and leftSquares. BoardView scales the layout-pixel geometry of a lazily made
 * BoardRenderer into widget pixels and copies the renderer's picture into each repainted area. Its
 * children are the action bar, the bankrupt button and the debt prompt. ActionBar holds the menu
 * button and four asset buttons with application-wide keys: SetState shows the asset buttons the
 * state allows, and paintEvent draws dimmed pictures where hidden ones would be. Until LayOut
 * gives the renderer valid geometry, every drawing call returns at once.
 */
#include "ui/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <vector>

#include "ui/look.h"

namespace quorbis::ui {
namespace {

// Each entry gives a bar button's left edge and width in layout pixels, its picture's name under
// appdata, its caption, and its key sequence. The five buttons lie edge to edge, from 0 to 557.
struct BarButton {
  int x;
  int width;
  const char* picture;
  const char* caption;
  const char* key;
};
// Game menu, upgrade, sell, mortgage, unmortgage, at their places on the bar,
// and their keys (from every game window but a modal one).
constexpr BarButton kBarButtons[5] = {{0, 78, "bar_menu", "MENU", "F10"},
                                      {78, 116, "bar_upgrade", "UPGRADE", "Ctrl+U"},
                                      {194, 68, "bar_sell", "SELL", "Ctrl+S"},
                                      {262, 135, "bar_mortgage", "MORTGAGE", "Ctrl+M"},
                                      {397, 160, "bar_unmortgage", "UNMORTGAGE", "Ctrl+R"}};
// The asset dialog's mode of each asset button (buttons 1 to 4; 0 is the menu).
constexpr DisposeKind kManageModes[4] = {DisposeKind::Upgrade, DisposeKind::Sell,
                                         DisposeKind::Mortgage, DisposeKind::Unmortgage};

}  // namespace

// An asset button's key clicks the button itself, so the key and the mouse both reach the same
// manageClicked. The menu's key instead emits its own menuKey. The closing SetState({}) starts the
// bar with only the menu button showing.
ActionBar::ActionBar(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < 5; ++i) {
    const BarButton& b = kBarButtons[i];
    auto* button = new PictureButton(Picture(QStringLiteral("appdata/%1.png").arg(b.picture)),
                                     QString::fromLatin1(b.caption), this);
    button->setObjectName(QStringLiteral("bar%1").arg(i));
    button->setGeometry(Sc(QRect(b.x, 1, b.width, 29)));
    button->SetPlateColor(QColor(28, 60, 112));
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(QString::fromLatin1(b.caption), QString::fromLatin1(b.key)));
    buttons_[i] = button;
    // Parented to its button: a hidden button's key does nothing.
    auto* key = new QShortcut(QKeySequence(QString::fromLatin1(b.key)), button);
    key->setContext(Qt::ApplicationShortcut);
    if (i == 0) {
      connect(button, &QAbstractButton::clicked, this, &ActionBar::menuClicked);
      connect(key, &QShortcut::activated, this, &ActionBar::menuKey);
    } else {
      connect(key, &QShortcut::activated, button, &QAbstractButton::click);
      const DisposeKind mode = kManageModes[i - 1];
      connect(button, &QAbstractButton::clicked, this, [this, mode] { emit manageClicked(mode); });
    }
  }
  SetState({});
}

// Places and pictures are taken again from the layout-pixel table on every resize, because Sc
// turns them into widget pixels at the current scale.
void ActionBar::resizeEvent(QResizeEvent*) {
  for (int i = 0; i < 5; ++i) {
    const BarButton& b = kBarButtons[i];
    buttons_[i]->setGeometry(Sc(QRect(b.x, 1, b.width, 29)));
    // The double picture where the scale has come to need it.
    buttons_[i]->SetPicture(Picture(QStringLiteral("appdata/%1.png").arg(b.picture)));
  }
}

void ActionBar::SetState(const ActionMenuState& state) {
  state_ = state;
  // Button 0, the menu, is never hidden here.
  buttons_[1]->setVisible(state.upgrade);
  buttons_[2]->setVisible(state.sell);
  buttons_[3]->setVisible(state.mortgage);
  buttons_[4]->setVisible(state.unmortgage);
  update();
}

void ActionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Smooth where the bar is drawn larger than laid out.
  if (LayoutScale() != 1.0) p.setRenderHint(QPainter::SmoothPixmapTransform);
  // From here on the painter works in layout pixels, so the table's places are used unscaled.
  const QRect area = ScalePainter(p, this);
  const QPixmap strip = Picture(QStringLiteral("appdata/bar.png"));
  if (!strip.isNull()) {
    p.drawPixmap(area, strip);
  } else {
    p.fillRect(area, kBackdrop);
  }
  // The dimmed counterparts of hidden buttons.
  for (int i = 1; i < 5; ++i) {
    if (buttons_[i]->isVisible()) continue;
    const BarButton& b = kBarButtons[i];
    const QRect place(b.x, 1, b.width, 29);
    const QPixmap off = Picture(QStringLiteral("appdata/%1_off.png").arg(b.picture));
    if (!off.isNull()) {
      p.drawPixmap(place, off);
    } else {
      p.setPen(QColor(255, 255, 255, 70));
      p.setFont(Arial(9, true));
      p.drawText(place, Qt::AlignCenter, QString::fromLatin1(b.caption));
    }
  }
}

// Mouse tracking delivers moves without a held button, so hovering off the squares is noticed.
// Strong focus lets the arrow keys reach keyPressEvent. The opaque flag holds because paintEvent
// fills every pixel of its rectangle, so Qt need not clear it first. The renderer is not made
// here.
BoardView::BoardView(Game& g, QWidget* parent) : QWidget(parent), g_(g) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  bar_ = new ActionBar(this);
  bankrupt_ = new PictureButton(Picture(QStringLiteral("appdata/bankrupt.png")),
                                QStringLiteral("DECLARE BANKRUPTCY"), this);
  bankrupt_->setObjectName(QStringLiteral("bankrupt"));
  bankrupt_->SetPlateColor(QColor(150, 30, 30));
  bankrupt_->resize(Sc(QSize(kBankruptWidth, kBankruptHeight)));
  bankrupt_->hide();
  debt_prompt_ = new DebtPrompt(g_, this);
}

BoardRenderer& BoardView::renderer() {
  if (!renderer_) renderer_ = std::make_unique<BoardRenderer>(g_.MapPath);
  return *renderer_;
}

double BoardView::PixelRatio() const {
  // The pictures hold as many pixels as the screen shows for them: the
  // layout scale times the screen's own pixel ratio.
  return LayoutScale() * devicePixelRatioF();
}

void BoardView::LayOut(int client_w, int client_h) {
  // This makes the renderer if need be, because the lines below use renderer_ directly.
  renderer();
  // The board is laid out in layout pixels: the client area over the scale.
  const int layout_w = static_cast<int>(client_w / LayoutScale());
  const int layout_h = static_cast<int>(client_h / LayoutScale());
  // When LayOutBoard fails, the view is still placed using the renderer's earlier geometry if that
  // is valid. It is left untouched only when no valid geometry exists.
  if (!LayOutBoard(g_, *renderer_, layout_w, layout_h, PixelRatio()) &&
      !renderer_->geometry().Valid)
    return;
  const BoardGeometry& geo = renderer_->geometry();
  setGeometry(Sc(QRect(geo.MapLeft, geo.MapTop, geo.B, geo.MapHeight)));
  bar_->setGeometry(Sc(QRect(geo.MenuBarLeft, geo.MenuBarTop, geo.MenuBarWidth, 31)));
  bankrupt_->resize(Sc(QSize(kBankruptWidth, kBankruptHeight)));
  bankrupt_->SetPicture(Picture(QStringLiteral("appdata/bankrupt.png")));
  bankrupt_->move(Sc(geo.BankruptLeft), Sc(geo.BankruptTop));
  // This must follow the bankrupt button's move, because the prompt is placed from that button's
  // geometry.
  debt_prompt_->PlaceBeside(bankrupt_->geometry());
  Redraw();
  renderer_->ExchangePic(g_, -1);
}

void BoardView::Redraw() {
  // Without valid geometry there is no picture to draw into yet, so each drawing call below
  // returns at once.
  if (!renderer_ || !renderer_->geometry().Valid) return;
  renderer_->UpdateMap(g_);
  renderer_->DrawPlayer(g_, -1);
  update();
}

void BoardView::ExchangePic(int hide_player) {
  if (!renderer_ || !renderer_->geometry().Valid) return;
  renderer_->ExchangePic(g_, hide_player);
}

void BoardView::DrawPlayerMove(int x, int y) {
  if (!renderer_ || !renderer_->geometry().Valid) return;
  // Only the rectangle the renderer reports as changed is repainted, converted to widget pixels.
  update(ToWidget(renderer_->DrawPlayerMove(g_, x, y)));
}

void BoardView::EraseToken(int player) {
  if (!renderer_ || !renderer_->geometry().Valid) return;
  update(ToWidget(renderer_->EraseToken(g_, player)));
}

void BoardView::DrawDice(int total) {
  if (!renderer_ || !renderer_->geometry().Valid) return;
  update(ToWidget(renderer_->DrawDice(total)));
}

QRect BoardView::ToWidget(const QRect& r) const {
  // An empty rectangle stays empty, so update() repaints nothing. Otherwise the scaled rectangle
  // is grown by one pixel on each side, turning a 10 by 10 rectangle at scale 1.5 into about 17 by
  // 17.
  return r.isEmpty() ? r : Sc(r).adjusted(-1, -1, 1, 1);
}

int BoardView::SquareAt(QPoint p) const {
  // Edges count as inside. The first square whose rectangle holds the point decides, and if it is
  // not a property the answer is -1 without looking further.
  for (int s = 0; s < kSquareCount; ++s) {
    const ScreenRect& sq = g_.SquareRects[s];
    if (p.x() >= sq.Left && p.x() <= sq.Right && p.y() >= sq.Top && p.y() <= sq.Bottom)
      return g_.Squares[s].Kind == SquareKind::Property ? s : -1;
  }
  return -1;
}

void BoardView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (!renderer_ || renderer_->Map().isNull()) {
    p.fillRect(e->rect(), kBackdrop);
    return;
  }
  // The picture holds device pixels: the widget's rectangle at the
  // screen's pixel ratio is the part of it to show.
  const QImage& map = renderer_->Map();
  // k is the picture's device pixels per widget pixel. For a picture made at ratio 3 and a scale
  // of 1.5, k is 2, so widget x 30 reads picture x 60. At k equal to 1, the integer overload
  // copies pixels unchanged.
  const double k = map.devicePixelRatio() / LayoutScale();
  const QRectF target(e->rect());
  const QRectF source(target.x() * k, target.y() * k, target.width() * k, target.height() * k);
  if (k == 1.0)
    p.drawImage(e->rect(), map, e->rect());
  else
    p.drawImage(target, map, source);
  ScalePainter(p, this);
  // The keyboard frame is drawn in layout pixels, after ScalePainter, and only while the board has
  // focus. It is a dark 4-pixel band with a dashed gold line over it.
  if (hasFocus() && key_square_ >= 0) {
    const ScreenRect& sq = g_.SquareRects[key_square_];
    const QRect r(QPoint(sq.Left, sq.Top), QPoint(sq.Right, sq.Bottom));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 200), 4));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(255, 214, 110), 2, Qt::DashLine));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
}

void BoardView::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  // Only bare arrow keys move the frame; the keypad modifier is ignored, so keypad arrows count
  // too. Every other key goes on to QWidget.
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
      (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)) {
    QWidget::keyPressEvent(e);
    return;
  }
  std::vector<QRect> places;
  std::vector<int> squares;
  int from = -1;
  // Candidates are properties whose laid-out rectangle has positive width. `from` is the chosen
  // square's index among them, or -1 when none is chosen or the chosen square is not a candidate.
  for (int s = 0; s < kSquareCount; ++s) {
    const ScreenRect& sq = g_.SquareRects[s];
    if (g_.Squares[s].Kind != SquareKind::Property || sq.Right <= sq.Left) continue;
    if (s == key_square_) from = static_cast<int>(places.size());
    places.emplace_back(QPoint(sq.Left, sq.Top), QPoint(sq.Right, sq.Bottom));
    squares.push_back(s);
  }
  const int to = NearestInDirection(places, from, key);
  // With no square in that direction, the key is taken and nothing changes.
  if (to < 0) return;
  key_square_ = squares[static_cast<size_t>(to)];
  update();
  // The same signal as a click, so the square reached is handled as if it had been clicked.
  emit squarePressed(key_square_);
}

void BoardView::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  // Focus lost to another window or to a popup keeps the chosen square, so the keys resume from it
  // on return. Any other loss of focus drops the frame and emits leftSquares.
  if (key_square_ >= 0 && e->reason() != Qt::ActiveWindowFocusReason &&
      e->reason() != Qt::PopupFocusReason) {
    key_square_ = -1;
    update();
    emit leftSquares();
  }
}

void BoardView::mousePressEvent(QMouseEvent* e) {
  // The position arrives in widget pixels and is turned back into layout pixels before the lookup.
  // A click off the properties emits -1.
  emit squarePressed(SquareAt(Unscaled(e->position())));
}

void BoardView::mouseMoveEvent(QMouseEvent* e) {
  // Only a move off the properties emits a signal; a move onto one emits nothing.
  if (SquareAt(Unscaled(e->position())) < 0) emit leftSquares();
}

}  // namespace quorbis::ui
