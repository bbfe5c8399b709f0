/*
 * Shows a skinned dialog for disposing of assets in sell or mortgage mode. It draws a grid of
 * small card icons, a large picture with the name, price and detail of the card under the pointer
 * or the keyboard, and buttons to finish, give up or switch mode. Every action is sent to the
 * shared Game through SendCommand. Rebuild then reads the mode, grid, enabled states and button
 * visibility back from Game, so the window keeps only its cards_ cache and the hovered_ square.
 * Mouse moves, arrow keys and leaving the window all change the hovered card through Hover.
 */
#include "ui/manage_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "engine/turn.h"
#include "ui/asset_icons.h"
#include "ui/look.h"
#include "ui/send_command.h"

namespace quorbis::ui {
namespace {

QPixmap LookPicture(const CardLook& look) {
  switch (look.set) {
    case CardPictures::Own:
      return OwnIcon(look.index);
    case CardPictures::Trust:
      return TrustMortgagedIcon();
    default:
      // Green .. Brown are the colour groups 1..6 in board order.
      return GroupIcon(static_cast<int>(look.set), look.index);
  }
}

// The labels ignore the mouse, so moves over their text still reach mouseMoveEvent for hit testing
// on the cards. Plain text keeps names from being read as rich text.
QLabel* WhiteLabel(QWidget* parent, const QRect& place, double points, bool bold,
                   Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setGeometry(place);
  l->setFont(Arial(points, bold));
  l->setAlignment(align);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

}  // namespace

ManageWindow::ManageWindow(Game& g, QWidget* owner) : SkinnedWindow(owner, {431, 319}, 12), g_(g) {
  setObjectName(QStringLiteral("manage"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  TakeArrowKeys();
  SetBackground(Picture(QStringLiteral("appdata/manage.jpg")), kDialogColor);
  name_ = WhiteLabel(this, QRect(25, 55, 136, 23), 9, true, Qt::AlignCenter);
  price_ = WhiteLabel(this, QRect(25, 262, 136, 23), 9, true, Qt::AlignCenter);
  detail_ = WhiteLabel(this, QRect(186, 204, 225, 60), 10.5, false, Qt::AlignLeft | Qt::AlignTop);
  detail_->setObjectName(QStringLiteral("detail"));
  done_ = new LabelButton(
      QString::fromLatin1(kManageDoneCaption.data(), static_cast<int>(kManageDoneCaption.size())),
      this);
  done_->setObjectName(QStringLiteral("done"));
  done_->setGeometry(236, 270, 80, 28);
  give_up_ = new LabelButton(QString::fromLatin1(kManageGiveUpCaption.data(),
                                                 static_cast<int>(kManageGiveUpCaption.size())),
                             this);
  give_up_->setObjectName(QStringLiteral("giveUp"));
  give_up_->setGeometry(320, 270, 96, 28);
  sell_mode_ = new LabelButton(QStringLiteral("Sell"), this, 9);
  sell_mode_->setObjectName(QStringLiteral("modeSell"));
  sell_mode_->setGeometry(300, 40, 50, 18);
  mortgage_mode_ = new LabelButton(QStringLiteral("Mortgage"), this, 9);
  mortgage_mode_->setObjectName(QStringLiteral("modeMortgage"));
  mortgage_mode_->setGeometry(350, 40, 70, 18);

  // The done and give-up commands are queued on the owner rather than on this window, so they
  // still run if the dialog is deleted before the event loop reaches them. Game is captured by
  // reference and must outlive them.
  Game& game = g_;
  QWidget* context = owner;
  connect(done_, &QAbstractButton::clicked, this, [&game, context] {
    QTimer::singleShot(0, context, [&game] { SendCommand(game, CommandKind::AssetsDone); });
  });
  connect(give_up_, &QAbstractButton::clicked, this, [this, &game, context] {
    // Disabled at once, so a second click cannot queue a second give-up.
    give_up_->setEnabled(false);
    QTimer::singleShot(0, context, [&game] { SendCommand(game, CommandKind::AssetsGiveUp); });
  });
  connect(sell_mode_, &QAbstractButton::clicked, this, [this] {
    SendCommand(g_, CommandKind::AssetMode, static_cast<int32_t>(DisposeKind::Sell));
    // The command changes g_.ManageMode, which Rebuild reads back to redraw the grid and swap the
    // mode buttons.
    Rebuild();
  });
  connect(mortgage_mode_, &QAbstractButton::clicked, this, [this] {
    SendCommand(g_, CommandKind::AssetMode, static_cast<int32_t>(DisposeKind::Mortgage));
    Rebuild();
  });
  Rebuild();
  CentreOverBoard();
}

void ManageWindow::Rebuild() {
  mode_ = g_.ManageMode;
  title_ =
      QString::fromLatin1(ManageTitle(mode_).data(), static_cast<int>(ManageTitle(mode_).size()));
  const std::array<ManageGridCell, kManageCardCount> grid = ManageGrid();
  for (int i = 0; i < kManageCardCount; ++i) {
    Card& c = cards_[i];
    c.square = grid[i].square;
    // Grid positions go through Px; every icon is a fixed 22x24.
    c.place = QRect(Px(grid[i].left), Px(grid[i].top), 22, 24);
    c.picture = LookPicture(ManageCardLook(g_, c.square, mode_));
    c.enabled = ManageCardEnabled(g_, c.square, mode_);
  }
  const bool switching = ManageModeSwitchOffered(g_);
  // Only the button for the other mode shows, and neither shows unless Game offers switching.
  sell_mode_->setVisible(switching && mode_ != DisposeKind::Sell);
  mortgage_mode_->setVisible(switching && mode_ != DisposeKind::Mortgage);
  give_up_->setVisible(ManageGiveUpOffered(g_));
  // Refreshes the texts for the same hovered square under the new mode.
  Hover(hovered_);
  update();
}

QRect ManageWindow::CardRect(int square) const {
  // A linear search; a square not in the grid gives an empty rectangle, and CardEnabled below
  // gives false.
  for (const Card& c : cards_)
    if (c.square == square) return c.place;
  return {};
}

bool ManageWindow::CardEnabled(int square) const {
  for (const Card& c : cards_)
    if (c.square == square) return c.enabled;
  return false;
}

int ManageWindow::CardAt(QPoint p) const {
  // Returns the first card whose rectangle holds the point, or -1 over empty space.
  for (const Card& c : cards_)
    if (c.place.contains(p)) return c.square;
  return -1;
}

void ManageWindow::Hover(int square) {
  hovered_ = square;
  if (square < 0) {
    picture_ = QPixmap();
    name_->clear();
    price_->clear();
    // With no card hovered, the panel shows the mode's hint text instead of card details.
    detail_->setText(
        QString::fromLatin1(ManageHint(mode_).data(), static_cast<int>(ManageHint(mode_).size())));
  } else {
    const ManageHover h = ManageHoverFor(g_, square, mode_);
    name_->setText(QString::fromStdString(h.name));
    price_->setText(QString::fromStdString(h.price));
    QString detail = QString::fromStdString(h.detail);
    // CRLF pairs become single newlines before the text goes to the label.
    detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    detail_->setText(detail);
    picture_ = SquarePicture(h.picture);
  }
  update();
}

void ManageWindow::ClickCard(int square) {
  // Clicks on disabled cards are dropped here, so SendCommand is never called for them.
  if (!CardEnabled(square)) return;
  Game& g = g_;
  QPointer<ManageWindow> self(this);
  // Run from the event loop: a refusal shows a tip, and the click may close
  // this dialog; only a dialog still open rebuilds its grid.
  QTimer::singleShot(0, parentWidget(), [&g, self, square] {
    SendCommand(g, CommandKind::AssetCard, square);
    if (self && g.ManageDialogOpen && self->isVisible()) self->Rebuild();
  });
}

void ManageWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  // Everything below is drawn in the dialog's own unscaled coordinates; mouse positions are mapped
  // back with Unscaled to match.
  ScalePainter(p, this);
  // The background picture carries the dialog's name; the mode then goes in
  // its top right corner.
  if (Picture(QStringLiteral("appdata/manage.jpg")).isNull()) {
    p.setFont(Arial(14.25, true));
    p.setPen(Qt::white);
    p.drawText(QRect(6, 12, 419, 26), Qt::AlignCenter, title_);
  } else {
    p.setFont(Arial(12, true));
    p.setPen(QColor(255, 128, 0));
    p.drawText(QRect(300, 14, 116, 26), Qt::AlignRight | Qt::AlignVCenter, title_);
  }
  if (!picture_.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(24, 78, 138, 185), picture_);
  } else {
    p.setPen(QColor(255, 255, 255, 50));
    p.drawRect(QRect(24, 78, 137, 184));
  }
  for (const Card& c : cards_) {
    // Disabled cards are drawn at 45% opacity, and the opacity is reset afterwards for the frames.
    p.setOpacity(c.enabled ? 1.0 : 0.45);
    p.drawPixmap(c.place, c.picture);
  }
  p.setOpacity(1.0);
  if (hovered_ >= 0) {
    p.setPen(QPen(kPanelBorder, 1.5));
    p.drawRect(CardRect(hovered_).adjusted(-1, -1, 0, 0));
    if (hasFocus()) {
      // The keyboard's card: a second, light ring outside the first.
      p.setPen(QPen(QColor(255, 214, 110), 1.5, Qt::DashLine));
      p.drawRect(CardRect(hovered_).adjusted(-3, -3, 2, 2));
    }
  }
}

void ManageWindow::mouseMoveEvent(QMouseEvent* e) {
  const int square = CardAt(Unscaled(e->position()));
  // The hand cursor shows only over enabled cards, and Hover runs only when the card under the
  // pointer changes.
  setCursor(square >= 0 && CardEnabled(square) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (square != hovered_) Hover(square);
}

void ManageWindow::mousePressEvent(QMouseEvent* e) {
  const int square = CardAt(Unscaled(e->position()));
  if (square >= 0) {
    // A press on a card is used up whatever the button, but only the left button acts on it;
    // presses elsewhere go to SkinnedWindow.
    if (e->button() == Qt::LeftButton) ClickCard(square);
    return;
  }
  SkinnedWindow::mousePressEvent(e);
}

void ManageWindow::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      std::vector<QRect> places;
      int from = -1;
      for (const Card& c : cards_) {
        // from is the hovered card's index in cards_, or -1 when none is hovered; a result of -1
        // from NearestInDirection leaves the hover as it is.
        if (c.square == hovered_) from = static_cast<int>(places.size());
        places.push_back(c.place);
      }
      const int to = NearestInDirection(places, from, e->key());
      if (to >= 0) Hover(cards_[static_cast<size_t>(to)].square);
      // The cards, not a button, now hold the keys.
      setFocus(Qt::OtherFocusReason);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // These keys act on a card only when the window itself has the focus; otherwise they fall
      // through to SkinnedWindow.
      if (hovered_ >= 0 && hasFocus()) {
        ClickCard(hovered_);
        return;
      }
      break;
    default:
      break;
  }
  SkinnedWindow::keyPressEvent(e);
}

void ManageWindow::leaveEvent(QEvent*) {
  // Leaving the window clears the hover, which brings back the mode's hint text.
  if (hovered_ != -1) Hover(-1);
}

}  // namespace quorbis::ui
