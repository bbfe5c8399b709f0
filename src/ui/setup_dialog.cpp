/*
 * Implements the new-game setup window and its portrait picker. SetupDialog lays out one column of
 * controls per player, each wired to the setup_ model. After every change that can affect other
 * controls it calls Sync, which rewrites the widgets from the model. A small colour panel floats
 * over a column's swatch and is hidden by most other clicks. IconPicker is a separate modal window
 * opened from a column's portrait: it sets IconDialogOpen on the Game for its lifetime and yields
 * a choice only when OK was pressed. Both windows run through RunModal and report acceptance
 * through an accepted_ flag set just before closing.
 */
#include "ui/setup_dialog.h"

#include "ui/preferences.h"

#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/look.h"
#include "ui/menus.h"
#include "ui/pump.h"

namespace quorbis::ui {
namespace {

// A plain colour button: the colour swatch of a column and the choices of
// the colour picker.
class ColorButton : public QAbstractButton {
 public:
  // StrongFocus lets the keyboard reach the colour choices; OpenColorPicker gives focus to the
  // first of them.
  ColorButton(QColor c, QWidget* parent) : QAbstractButton(parent), color_(c) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
  void SetColor(QColor c) {
    color_ = c;
    update();
  }

 protected:
  // A disabled button is drawn darker, so a column that is switched off shows its colour greyed.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), isEnabled() ? color_ : color_.darker(180));
    p.setPen(QColor(255, 255, 255, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    PaintFocusRing(p, this);
  }

 private:
  QColor color_;
};

// The tick or the cross shown on a column's Enabled switch.
QPixmap SwitchPicture(bool on) {
  return Picture(on ? QStringLiteral("appdata/tick.png") : QStringLiteral("appdata/cross.png"));
}

// The left edge of each column, 145 pixels apart; controls are placed relative to it, and loops
// over kMaxPlayers index it, so kMaxPlayers must not exceed 4.
constexpr int kColumnX[4] = {90, 235, 380, 525};

}  // namespace

// --- IconPicker ------------------------------------------------------------

IconPicker::IconPicker(Game& g, QWidget* owner, int icon)
    : SkinnedWindow(owner, {503, 368}, 9), g_(g), selected_(icon) {
  setObjectName(QStringLiteral("iconPicker"));
  SetUserClosable(true);
  SetBackground(Picture(QStringLiteral("appdata/icon_picker.jpg")), kDialogColor);
  RoundFormBordered(this, 9, kTwipsUnit);
  auto* ok = new LabelButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setGeometry(393, 296, 90, 26);
  connect(ok, &QAbstractButton::clicked, this, &IconPicker::Accept);
  auto* cancel = new LabelButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setGeometry(393, 330, 90, 26);
  connect(cancel, &QAbstractButton::clicked, this, &QWidget::close);
  // Centres the window over its owner.
  if (owner) {
    const QRect o(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    move(o.center() - rect().center());
  }
  // Set here and cleared in the destructor, so the flag holds for the picker's whole life.
  g_.IconDialogOpen = true;
}

IconPicker::~IconPicker() {
  g_.IconDialogOpen = false;
}

// Indices 0 to 4 lie in a row at y 48, index 5 below the first of them at y 120, indices 6 to 10
// in a row at y 216, and any higher index at (10, 288). For example, k = 8 gives kX[2] = 150, so
// the rectangle is (150, 216, 66, 66).
QRect IconPicker::PortraitRect(int k) {
  static const int kX[5] = {10, 80, 150, 220, 290};
  if (k < 5) return QRect(kX[k], 48, 66, 66);
  if (k == 5) return QRect(10, 120, 66, 66);
  if (k < 11) return QRect(kX[k - 6], 216, 66, 66);
  return QRect(10, 288, 66, 66);
}

// Blocks until the window closes. Only Accept sets accepted_, so Cancel or closing the window
// returns nothing even after a portrait was clicked.
std::optional<int> IconPicker::Run() {
  RunModal(this);
  if (accepted_) return selected_;
  return std::nullopt;
}

void IconPicker::Select(int icon) {
  // Out-of-range indices are ignored, leaving the selection unchanged.
  if (icon < 0 || icon >= kPortraitCount) return;
  selected_ = icon;
  update();
}

void IconPicker::Accept() {
  accepted_ = true;
  close();
}

void IconPicker::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  // Coordinates below are in the window's unscaled design units; the returned area gives the width
  // for centring the title.
  const QRect area = ScalePainter(p, this);
  p.setPen(QColor(255, 201, 60));
  p.setFont(Arial(14.25, true));
  p.drawText(QRect(0, 4, area.width(), 24), Qt::AlignCenter,
             QStringLiteral("Select  Player  Icon"));
  p.setPen(Qt::white);
  p.setFont(Arial(10.5, true));
  p.drawText(QPoint(24, 40), QStringLiteral(" Female "));
  p.drawText(QPoint(24, 208), QStringLiteral(" Male "));
  p.setPen(QColor(255, 128, 0));
  p.drawLine(90, 36, 360, 36);
  p.drawLine(80, 204, 360, 204);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int k = 0; k < kPortraitCount; ++k) {
    const QRect r = PortraitRect(k);
    p.fillRect(r, QColor(192, 192, 192));
    p.drawPixmap(r.adjusted(1, 1, -1, -1), Portrait(k));
    if (k == selected_) {
      p.setPen(QPen(QColor(255, 128, 0), 2));
      p.drawRect(r.adjusted(1, 1, -1, -1));
    }
  }
  // A larger preview of the selected portrait on the right.
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(QRect(410, 78, 67, 67));
  p.drawPixmap(QRect(412, 80, 64, 64), Portrait(selected_));
}

void IconPicker::mousePressEvent(QMouseEvent* e) {
  for (int k = 0; k < kPortraitCount; ++k) {
    // Unscaled converts the click back into design units so the hit test matches the scaled
    // painting; a click outside every portrait goes to the base class.
    if (PortraitRect(k).contains(Unscaled(e->position()))) {
      Select(k);
      return;
    }
  }
  SkinnedWindow::mousePressEvent(e);
}

// --- SetupDialog -----------------------------------------------------------

SetupDialog::SetupDialog(Game& g, QWidget* owner)
    : SkinnedWindow(owner, {680, 480}, 18), g_(g), setup_(g) {
  setObjectName(QStringLiteral("setup"));
  SetUserClosable(true);
  setFont(Arial(9));
  SetBackground(Picture(QStringLiteral("appdata/setup.jpg")), kDialogColor);

  // Labels are transparent to the mouse, so a click on one reaches the dialog's mousePressEvent,
  // which hides the colour panel.
  auto caption = [this](const QString& text, int x, int y, double pts = 9, bool bold = true) {
    auto* l = new QLabel(text, this);
    l->setFont(Arial(pts, bold));
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->move(x, y);
    l->adjustSize();
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
  };
  // The background picture carries its own title; without it the dialog
  // writes one.
  if (Picture(QStringLiteral("appdata/setup.jpg")).isNull()) {
    auto* title = caption(QStringLiteral("Create  New  Game"), 3, 19, 14.25);
    title->setStyleSheet(QStringLiteral("color: rgb(255,128,0); background: transparent;"));
    title->setGeometry(3, 19, 676, 25);
    title->setAlignment(Qt::AlignCenter);
  }
  caption(QStringLiteral("Enabled"), 35, 70);
  caption(QStringLiteral("Name"), 35, 122);
  caption(QStringLiteral("Icon"), 35, 164);
  caption(QStringLiteral("Color"), 35, 251);
  caption(QStringLiteral("Player"), 35, 288);
  caption(QStringLiteral("Level"), 35, 326);
  caption(QStringLiteral("Select Map"), 402, 367);
  caption(QStringLiteral(" Initial Cash "), 85, 366);

  for (int i = 0; i < kMaxPlayers; ++i) {
    Column& c = columns_[i];
    const int x = kColumnX[i];
    c.take_part = new PictureButton(QPixmap(), QString(), this);
    c.take_part->setObjectName(QStringLiteral("takePart%1").arg(i));
    c.take_part->setGeometry(x + 16, 55, 48, 48);
    // Every column handler except the name field hides the colour panel first, so the panel does
    // not stay open over a column whose state has just changed.
    connect(c.take_part, &QAbstractButton::clicked, this, [this, i] {
      picker_->hide();
      setup_.ToggleTakePart(i);
      Sync();
    });
    c.name = new QLineEdit(this);
    c.name->setObjectName(QStringLiteral("name%1").arg(i));
    c.name->setMaxLength(8);
    c.name->setFont(Arial(10.5));
    c.name->setGeometry(x, 118, 80, 24);
    c.name->setText(QString::fromStdString(setup_.column(i).name));
    // Typing updates the model without calling Sync, and Sync never writes the name back, so the
    // edit is not disturbed.
    connect(c.name, &QLineEdit::textChanged, this,
            [this, i](const QString& t) { setup_.SetName(i, t.toStdString()); });
    c.portrait = new PictureButton(QPixmap(), QString(), this);
    c.portrait->setObjectName(QStringLiteral("portrait%1").arg(i));
    c.portrait->setGeometry(x + 8, 163, 65, 65);
    connect(c.portrait, &QAbstractButton::clicked, this, [this, i] { PickPortrait(i); });
    c.left = new PictureButton(Picture(QStringLiteral("appdata/arrow_left.png")),
                               QStringLiteral("<"), this);
    c.left->setObjectName(QStringLiteral("left%1").arg(i));
    c.left->setGeometry(x - 26, 179, 32, 32);
    c.right = new PictureButton(Picture(QStringLiteral("appdata/arrow_right.png")),
                                QStringLiteral(">"), this);
    c.right->setObjectName(QStringLiteral("right%1").arg(i));
    c.right->setGeometry(x + 75, 179, 32, 32);
    connect(c.left, &QAbstractButton::clicked, this, [this, i] {
      picker_->hide();
      setup_.StepIcon(i, -1);
      Sync();
    });
    connect(c.right, &QAbstractButton::clicked, this, [this, i] {
      picker_->hide();
      setup_.StepIcon(i, +1);
      Sync();
    });
    auto* swatch = new ColorButton(ToColor(PaletteColour(setup_.column(i).color_index)), this);
    swatch->setObjectName(QStringLiteral("color%1").arg(i));
    swatch->setGeometry(x, 248, 80, 24);
    connect(swatch, &QAbstractButton::clicked, this, [this, i] { OpenColorPicker(i); });
    // Sync casts c.swatch back to ColorButton, so it must stay one.
    c.swatch = swatch;
    c.kind = new QComboBox(this);
    c.kind->setObjectName(QStringLiteral("kind%1").arg(i));
    // Index 1 stands for a robot player, matching is_robot in the model.
    c.kind->addItems({QStringLiteral("User"), QStringLiteral("PC")});
    c.kind->setGeometry(x, 285, 80, 24);
    c.kind->setCurrentIndex(setup_.column(i).is_robot ? 1 : 0);
    // activated fires only on a user's choice, not on Sync's setCurrentIndex, so Sync does not
    // call back into the model.
    connect(c.kind, &QComboBox::activated, this, [this, i](int index) {
      setup_.SetRobot(i, index == 1);
      Sync();
    });
    c.level = new QComboBox(this);
    c.level->setObjectName(QStringLiteral("level%1").arg(i));
    // The chosen index is cast straight to RobotLevel, so the items must stay in the enum's order.
    c.level->addItems({QStringLiteral("Easy"), QStringLiteral("Normal"), QStringLiteral("Hard"),
                       QStringLiteral("Master")});
    c.level->setGeometry(x, 323, 80, 24);
    connect(c.level, &QComboBox::activated, this,
            [this, i](int index) { setup_.SetLevel(i, static_cast<RobotLevel>(index)); });
  }

  // One colour panel is shared by all columns; picker_column_ records which column opened it.
  picker_ = new QWidget(this);
  picker_->setObjectName(QStringLiteral("colorPicker"));
  picker_->setAutoFillBackground(true);
  picker_->setStyleSheet(QStringLiteral("background: rgb(27,42,71);"));
  picker_->resize(54, 148);
  for (int k = 0; k < static_cast<int>(kPlayerColors.size()); ++k) {
    auto* choice = new ColorButton(ToColor(PaletteColour(k)), picker_);
    choice->setObjectName(QStringLiteral("choice%1").arg(k));
    // Choices sit 24 pixels apart; the panel's 148-pixel height holds six of them (3 + 24 × 5 + 22
    // = 145, plus a 3-pixel margin).
    choice->setGeometry(3, 3 + 24 * k, 48, 22);
    connect(choice, &QAbstractButton::clicked, this, [this, k] { ChooseColor(k); });
  }
  picker_->hide();

  cash_text_ = new QLineEdit(this);
  cash_text_->setObjectName(QStringLiteral("cash"));
  cash_text_->setReadOnly(true);
  cash_text_->setGeometry(90, 389, 116, 23);
  cash_ = new QScrollBar(Qt::Horizontal, this);
  cash_->setObjectName(QStringLiteral("cashLevel"));
  // One step per cash level; a click in the trough moves two levels.
  cash_->setRange(0, kCashLevels - 1);
  cash_->setPageStep(2);
  // Set before the connection is made, so nothing fires here; the Sync at the end of the
  // constructor fills in the cash text.
  cash_->setValue(setup_.cash_level());
  cash_->setGeometry(231, 389, 133, 22);
  connect(cash_, &QScrollBar::valueChanged, this, [this](int v) {
    setup_.SetCashLevel(v);
    Sync();
  });
  auto* map = new QComboBox(this);
  map->setObjectName(QStringLiteral("map"));
  map->addItem(QStringLiteral("Quorbis of New York"));
  map->setGeometry(404, 387, 201, 23);

  play_ = new LabelButton(QStringLiteral("&Play"), this);
  play_->setObjectName(QStringLiteral("play"));
  play_->setGeometry(420, 436, 96, 28);
  // accepted_ is set before closing, so Run returns true only for Play; Cancel and closing the
  // window leave it false.
  connect(play_, &QAbstractButton::clicked, this, [this] {
    accepted_ = true;
    close();
  });
  cancel_ = new LabelButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setGeometry(540, 436, 96, 28);
  SetDefaultButton(play_);
  connect(cancel_, &QAbstractButton::clicked, this, &QWidget::close);

  // Must come after every control exists, since Sync touches each column's widgets and the cash
  // text.
  Sync();
  if (owner) {
    const QRect o(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    move(o.center() - rect().center());
  }
}

SetupDialog::~SetupDialog() {
  g_.SetupDialogOpen = false;
}

bool SetupDialog::Run() {
  RunModal(this);
  // Cleared both here and in the destructor, so the flag is false once Run returns and also when
  // the dialog is destroyed without running.
  g_.SetupDialogOpen = false;
  return accepted_;
}

void SetupDialog::Sync() {
  for (int i = 0; i < kMaxPlayers; ++i) {
    const SetupColumn& col = setup_.column(i);
    Column& c = columns_[i];
    c.take_part->SetPicture(SwitchPicture(col.takes_part));
    c.take_part->setText(col.takes_part ? QStringLiteral("ON") : QStringLiteral("OFF"));
    // ColumnEnabled governs every control of the column except its on/off switch, which stays
    // clickable; the level box follows LevelEnabled instead.
    const bool on = setup_.ColumnEnabled(i);
    for (QWidget* w : {static_cast<QWidget*>(c.name), static_cast<QWidget*>(c.portrait),
                       static_cast<QWidget*>(c.left), static_cast<QWidget*>(c.right), c.swatch,
                       static_cast<QWidget*>(c.kind)})
      w->setEnabled(on);
    c.level->setEnabled(setup_.LevelEnabled(i));
    // setCurrentIndex does not emit activated, so refreshing the combo boxes does not feed back
    // into the model.
    c.kind->setCurrentIndex(col.is_robot ? 1 : 0);
    c.level->setCurrentIndex(static_cast<int>(col.level));
    QPixmap face =
        Portrait(col.icon).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    c.portrait->SetPicture(face);
    static_cast<ColorButton*>(c.swatch)->SetColor(ToColor(PaletteColour(col.color_index)));
  }
  cash_text_->setText(QString::number(setup_.starting_cash()));
}

void SetupDialog::OpenColorPicker(int column) {
  picker_column_ = column;
  // The panel's top-left corner is placed on the swatch's, covering it and reaching down below it.
  picker_->move(columns_[column].swatch->pos());
  picker_->show();
  picker_->raise();
  if (auto* first = picker_->findChild<QAbstractButton*>()) first->setFocus(Qt::OtherFocusReason);
}

void SetupDialog::ChooseColor(int k) {
  setup_.SetColor(picker_column_, k);
  picker_->hide();
  Sync();
}

void SetupDialog::PickPortrait(int column) {
  picker_->hide();
  // A nested modal window; when it is cancelled the icon stays as it was, but Sync runs either
  // way.
  IconPicker picker(g_, this, setup_.column(column).icon);
  if (const std::optional<int> icon = picker.Run()) setup_.SetIcon(column, *icon);
  Sync();
}

// Only clicks on the dialog itself or its mouse-transparent labels arrive here, and each one
// closes the colour panel.
void SetupDialog::mousePressEvent(QMouseEvent* e) {
  picker_->hide();
  SkinnedWindow::mousePressEvent(e);
}

void SetupDialog::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  ScalePainter(p, this);
  p.setPen(QPen(QColor(255, 128, 0), 1));
  for (int k = 1; k < kMaxPlayers; ++k) {
    // A divider halfway between the right edge of the previous column (its x plus 80) and the left
    // edge of this one. For k = 1: (90 + 80 + 235) / 2 = 202, with integer division.
    const int x = (kColumnX[k - 1] + 80 + kColumnX[k]) / 2;
    p.drawLine(x, 52, x, 350);
  }
}

}  // namespace quorbis::ui
