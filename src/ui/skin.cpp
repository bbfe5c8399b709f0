/*
 * Helpers that give the game's windows and panels their skin, together with the game's own dialog
 * and button widgets. Rounded shapes are stored as dynamic properties on a widget: the region
 * radius drives the window mask (ApplyRegion, and again after each resize), while the border
 * radius drives the outline that PaintSkinBorder draws in the palette's WindowText colour.
 * SkinnedWindow brings this together with keyboard handling: Return clicks DefaultButton, the
 * arrow keys walk the focus chain, and a bare letter clicks the button whose caption mnemonic
 * matches. On the offscreen platform, masks, opacity changes and raising are skipped.
 */
#include "ui/skin.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>
#include <cstdlib>

#include "ui/look.h"
#include "ui/pump.h"

namespace quorbis::ui {
namespace {

// Names of dynamic properties; a widget that has one gets the outline or the mask.
constexpr char kBorderRadius[] = "quorbisBorderRadius";
constexpr char kRegionRadius[] = "quorbisRegionRadius";

// The offscreen platform (tests, benchmarks) has no window masks, opacity or
// stacking; asking for them there only fills the log.
bool RealScreen() {
  // Computed once, on the first call.
  static const bool real = QGuiApplication::platformName() != QStringLiteral("offscreen");
  return real;
}

// Only these two units are accepted; the Round functions do nothing for any other.
bool ValidUnit(int unit) {
  return unit == kTwipsUnit || unit == kPixelUnit;
}

// The region of a rounded window: corner ellipses of radius x radius, as the
// classic rounded-rectangle regions are measured.
QRegion RoundedRegion(QSize size, int radius) {
  QBitmap bits(size);
  bits.fill(Qt::color0);
  QPainter p(&bits);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::color1);
  // The radius is taken as the corner ellipse's diameter, so a radius of 9 gives corners of 4.5
  // pixels; QRegion keeps the color1 pixels.
  p.drawRoundedRect(QRect(QPoint(0, 0), size), radius / 2.0, radius / 2.0);
  p.end();
  return QRegion(bits);
}

void ApplyRegion(QWidget* w) {
  const QVariant r = w->property(kRegionRadius);
  // No mask is set without a recorded radius, for an empty size, or offscreen.
  if (!r.isValid() || w->width() <= 0 || w->height() <= 0 || !RealScreen()) return;
  w->setMask(RoundedRegion(w->size(), r.toInt()));
}

// Moves a window with the mouse where the window system cannot do it for us
// (no system move on this platform): follows the pointer until release.
class ManualDrag : public QObject {
 public:
  explicit ManualDrag(QWidget* w) : QObject(w), window_(w) {
    // The offset between pointer and window corner stays fixed through the drag; the mouse grab
    // keeps move events coming once the pointer leaves the window.
    offset_ = QCursor::pos() - w->pos();
    w->grabMouse();
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) {
      window_->move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - offset_);
      // Moves are consumed so that the window's own handlers do not see them.
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      window_->releaseMouse();
      window_->removeEventFilter(this);
      // The drag ends on release; deleteLater is used because the object is still inside its own
      // event filter.
      deleteLater();
      return true;
    }
    return false;
  }

 private:
  QWidget* window_;
  QPoint offset_;
};

void Fade(QWidget* w, int step_ms, bool out) {
  for (int i = 1; i <= 8; ++i) {
    // Eight steps: a fade out goes 224, 192 and so on down to 0, a fade in goes 31, 63 and so on
    // up to 255. Pumping events lets each step show, and a window hidden partway ends the fade.
    WaitMs(Scaled(step_ms));
    if (!w->isVisible()) return;
    SetWindowOpacity(w, out ? std::min(255, 256 - 32 * i) : 32 * i - 1, QColor(), 0);
    PumpEvents();
  }
}

}  // namespace

void RoundForm(QWidget* w, int radius, int unit) {
  if (!w || !ValidUnit(unit)) return;
  w->setProperty(kRegionRadius, radius);
  // The mask is set now; SkinnedWindow fits it again on every resize.
  ApplyRegion(w);
  w->update();
}

void RoundFormBordered(QWidget* w, int radius, int unit) {
  if (!w || !ValidUnit(unit)) return;
  w->setProperty(kBorderRadius, radius);
  RoundForm(w, radius, unit);
}

void RoundPanelBorder(QWidget* w, int radius, int unit) {
  if (!w || !ValidUnit(unit)) return;
  // Outline only, with no mask, which suits child panels.
  w->setProperty(kBorderRadius, radius);
  w->update();
}

void PaintSkinBorder(QPainter& p, const QWidget* w) {
  const QVariant r = w->property(kBorderRadius);
  if (!r.isValid()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(w->palette().color(QPalette::WindowText), 1.5));
  const double half = r.toInt() / 2.0;
  // A 1.5-pixel pen inset by 0.75 keeps the whole stroke inside the widget; the radius is halved
  // as in RoundedRegion.
  p.drawRoundedRect(QRectF(w->rect()).adjusted(0.75, 0.75, -0.75, -0.75), half, half);
  p.restore();
}

int SetWindowOpacity(QWidget* w, int alpha, QColor key, int mode) {
  // Returns 1 for alpha outside 0..255 and 2 for a null widget or a failed grab. Offscreen, it
  // returns 0 and changes nothing.
  if (alpha < 0 || alpha > 255) return 1;
  if (!w) return 2;
  if (!RealScreen()) return 0;
  if (mode == 0) {
    w->setWindowOpacity(alpha / 255.0);
    return 0;
  }
  // The colour key: every pixel of that colour is cut out of the window.
  const QPixmap shot = w->grab();
  if (shot.isNull()) return 2;
  w->setMask(shot.createMaskFromColor(key, Qt::MaskInColor));
  return 0;
}

void DragForm(QWidget* w) {
  if (!w) return;
  QWidget* top = w->window();
  // The window system's own move is preferred; where it is refused, the window follows the pointer
  // by hand.
  if (QWindow* handle = top->windowHandle(); handle && handle->startSystemMove()) return;
  new ManualDrag(top);
}

void FadeOutForm(QWidget* w) {
  if (w) Fade(w, 50, true);
}

void FadeInForm(QWidget* w) {
  if (w) Fade(w, 30, false);
}

bool HasRealScreen() {
  return RealScreen();
}

void RaiseWindow(QWidget* w) {
  // The window is raised only while one of the game's windows is active.
  if (w && RealScreen() && GameHasFocus()) w->raise();
}

bool GameHasFocus() {
  return QApplication::activeWindow() != nullptr;
}

void TakeFocus(QWidget* w, bool game_has_focus) {
  if (!w || !w->isVisible() || !game_has_focus) return;
  w->activateWindow();
  if (auto* skinned = qobject_cast<SkinnedWindow*>(w)) {
    QWidget* focus = skinned->focusWidget();
    // The window's own focus widget is kept while it is visible and enabled; otherwise focus goes
    // to the default button, and failing that to the window itself.
    if (!focus || !focus->isVisible() || !focus->isEnabled()) focus = skinned->DefaultButton();
    (focus ? focus : w)->setFocus(Qt::OtherFocusReason);
  } else {
    w->setFocus(Qt::OtherFocusReason);
  }
}

int NearestInDirection(const std::vector<QRect>& places, int from, int key) {
  if (places.empty()) return -1;
  // Returns -1 for no places and 0 for a bad start index; any key that is not an arrow leaves the
  // choice at from.
  if (from < 0 || from >= static_cast<int>(places.size())) return 0;
  QPoint axis;
  switch (key) {
    case Qt::Key_Left:
      axis = {-1, 0};
      break;
    case Qt::Key_Right:
      axis = {1, 0};
      break;
    case Qt::Key_Up:
      axis = {0, -1};
      break;
    case Qt::Key_Down:
      axis = {0, 1};
      break;
    default:
      return from;
  }
  const QPoint start = places[static_cast<size_t>(from)].center();
  int best = from;
  long best_cost = 0;
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    if (i == from || places[static_cast<size_t>(i)].isEmpty()) continue;
    const QPoint d = places[static_cast<size_t>(i)].center() - start;
    const long along = static_cast<long>(d.x()) * axis.x() + static_cast<long>(d.y()) * axis.y();
    // Empty places, and places level with or behind the start along the key's direction, are never
    // candidates.
    if (along <= 0) continue;
    const long across = std::abs(static_cast<long>(d.x()) * axis.y()) +
                        std::abs(static_cast<long>(d.y()) * axis.x());
    // Straight on is preferred to the side: a sideways step costs double.
    const long cost = along + 2 * across;
    if (best == from || cost < best_cost) {
      best = i;
      best_cost = cost;
    }
  }
  return best;
}

QChar MnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // "&&" is a literal ampersand and is skipped. "Save &As" gives 'A', "R&&D" gives none, and an
    // '&' at the very end is ignored.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

void PaintFocusRing(QPainter& p, const QWidget* w) {
  if (!w->hasFocus()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  // Dark under light, so that the ring shows on any background.
  p.setPen(QPen(QColor(0, 0, 0, 200), 3));
  p.drawRoundedRect(QRectF(w->rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  p.setPen(QPen(QColor(255, 214, 110), 1.5, Qt::DashLine));
  p.drawRoundedRect(QRectF(w->rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  p.restore();
}

// --- SkinnedWindow -------------------------------------------------------

SkinnedWindow::SkinnedWindow(QWidget* owner, QSize size, int radius)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), fill_(kDialogColor), radius_(radius) {
  // Closing hides the window without deleting it, so it can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Sized at once, so that a window placed before it is shown is placed at
  // its true size; its children follow when it is shown.
  SetScaledFixedSize(this, size);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  RoundForm(this, radius, kPixelUnit);
}

void SkinnedWindow::SetBackground(const QPixmap& picture, QColor fill) {
  background_ = picture;
  fill_ = fill;
  update();
}

void SkinnedWindow::CentreOverBoard() {
  QWidget* owner = parentWidget();
  if (!owner) return;
  const QWidget* main = owner->window();
  const QPoint origin = main->mapToGlobal(QPoint(0, 0));
  const int map_width = main->width();
  const int map_height = main->height();
  // Centred over the main window less Sc(270) at its right: a window 300 wide in a main window
  // 1024 wide at scale 1 lands 227 pixels from the left.
  move(origin.x() + ((map_width - Sc(270)) - width()) / 2,
       origin.y() + (map_height - height()) / 2);
}

QAbstractButton* SkinnedWindow::DefaultButton() const {
  const auto usable = [this](QAbstractButton* b) {
    return b && b->isVisibleTo(this) && b->isEnabled() && b->focusPolicy() != Qt::NoFocus;
  };
  // An explicit default button is used only while it is visible, enabled and can take focus;
  // otherwise the first such button in this window's Tab order is taken, and buttons in nested
  // windows are passed over.
  if (usable(default_)) return default_;
  // The first in the Tab order.
  QWidget* w = const_cast<SkinnedWindow*>(this);
  for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
    auto* b = qobject_cast<QAbstractButton*>(next);
    if (b && b->window() == this && usable(b)) return b;
  }
  return nullptr;
}

void SkinnedWindow::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is dropped so that keypad Enter and arrows act as the main keys do.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (QAbstractButton* b = DefaultButton()) {
        b->click();
        return;
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focusNextPrevChild(false);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusNextPrevChild(true);
      return;
    default:
      // Only Shift or Alt may accompany a mnemonic letter.
      if ((mods & ~(Qt::AltModifier | Qt::ShiftModifier)) != Qt::NoModifier) break;
      if (e->text().size() != 1 || !e->text()[0].isLetterOrNumber()) break;
      // A caption's letter without Alt: the game's windows take no typing
      // but their text fields, which have had the key first.
      for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (b->window() != this || !b->isVisibleTo(this) || !b->isEnabled()) continue;
        // Compared in upper case; the first match in findChildren order is clicked.
        if (MnemonicOf(b->text()) == e->text()[0].toUpper()) {
          b->setFocus(Qt::ShortcutFocusReason);
          b->click();
          return;
        }
      }
      break;
  }
  QWidget::keyPressEvent(e);
}

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* e) {
  if (arrows_to_window_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    const int k = key->key();
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down)) {
      // With arrows_to_window_ set, a bare arrow pressed on a child button moves focus through the
      // window instead of reaching the button.
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

bool SkinnedWindow::event(QEvent* e) {
  if (e->type() == QEvent::Show) ApplyLayoutScale(this);
  if (e->type() == QEvent::Show && arrows_to_window_) {
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
      // Removing the filter before installing it keeps a button from being filtered twice after
      // repeated shows; buttons added later are picked up on the next show.
      b->removeEventFilter(this);
      b->installEventFilter(this);
    }
  }
  if (e->type() == QEvent::WindowActivate) {
    // Whoever activates the window finds its default button under the keys.
    QWidget* focus = focusWidget();
    if (!focus || !focus->isVisible() || !focus->isEnabled()) {
      if (QAbstractButton* b = DefaultButton()) b->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  return QWidget::event(e);
}

void SkinnedWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A background picture is stretched over the whole window; without one, a top-lit gradient and a
  // 2-pixel edge are drawn, and the skin border goes on top either way.
  if (!background_.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), background_);
  } else {
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, fill_.lighter(125));
    shade.setColorAt(1, fill_);
    p.fillRect(rect(), shade);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kPanelBorder, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius_ / 2.0, radius_ / 2.0);
  }
  PaintSkinBorder(p, this);
}

void SkinnedWindow::mousePressEvent(QMouseEvent* e) {
  // A left press anywhere on the window's own surface starts a drag.
  if (e->button() == Qt::LeftButton) DragForm(this);
}

void SkinnedWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The mask is fitted again to the new size.
  ApplyRegion(this);
}

void SkinnedWindow::closeEvent(QCloseEvent* e) {
  // Closes from the window system are refused unless user_closable_ is set; a close() from code
  // goes through.
  if (e->spontaneous() && !user_closable_) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
  // closed is emitted at most once while closed_sent_ stays set.
  if (!closed_sent_) {
    closed_sent_ = true;
    emit closed();
  }
}

// --- LabelButton ---------------------------------------------------------

LabelButton::LabelButton(const QString& caption, QWidget* parent, double points)
    : QAbstractButton(parent) {
  setText(caption);
  setFont(Arial(points, true));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

QSize LabelButton::sizeHint() const {
  QString shown = text();
  // Ampersands are removed because they are drawn as underlines, not as characters; the padding is
  // 8 pixels across and 4 down.
  shown.remove('&');
  const QFontMetrics fm(font());
  return QSize(fm.horizontalAdvance(shown) + 8, fm.height() + 4);
}

void LabelButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor c = isEnabled() ? (hover_ ? QColor(255, 214, 110) : kButtonText) : QColor(150, 150, 150);
  p.setFont(font());
  // A soft shadow keeps white captions readable on light backgrounds.
  p.setPen(QColor(0, 0, 0, 120));
  // A shadow one pixel down and to the right; TextShowMnemonic underlines the letter after '&'.
  p.drawText(rect().translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  p.setPen(c);
  p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  PaintFocusRing(p, this);
}

void LabelButton::keyPressEvent(QKeyEvent* e) {
  // Auto-repeat is ignored, so holding Enter clicks only once.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void LabelButton::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void LabelButton::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

// --- PictureButton -------------------------------------------------------

PictureButton::PictureButton(const QPixmap& picture, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
  setText(caption);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!picture_.isNull()) {
    const bool hovered = hover_ && isEnabled();
    // A hover picture replaces the normal one outright and gets no lightening.
    if (hovered && !hover_picture_.isNull()) {
      p.drawPixmap(rect(), hover_picture_);
      PaintFocusRing(p, this);
      return;
    }
    p.drawPixmap(rect(), picture_);
    if (lit_ || hovered) {
      // Lighten only the button's own pixels, not its transparent corners.
      p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
      p.fillRect(rect(), QColor(255, 255, 255, lit_ ? 70 : 35));
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    PaintFocusRing(p, this);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  QColor plate = plate_;
  // A lit plate is lightened more than a hovered one; a disabled plate is darkened after that.
  if (lit_)
    plate = plate.lighter(150);
  else if (hover_ && isEnabled())
    plate = plate.lighter(120);
  if (!isEnabled()) plate = plate.darker(130);
  QLinearGradient shade(0, 0, 0, height());
  shade.setColorAt(0, plate.lighter(130));
  shade.setColorAt(1, plate);
  p.setBrush(shade);
  p.setPen(QPen(QColor(255, 200, 120), 1.5));
  // The corner radius is a quarter of the height, at most 10.
  const double r = qMin(height() / 4.0, 10.0);
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r, r);
  // The font is the height divided by 2.6, kept between 8 and 18 times the layout scale: a
  // 40-pixel button gets about 15.4.
  QFont f = Arial(qBound(8.0, height() / 2.6, 18.0 * LayoutScale()), true);
  p.setFont(f);
  p.setPen(isEnabled() ? Qt::white : QColor(190, 190, 190));
  p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  PaintFocusRing(p, this);
}

void PictureButton::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void PictureButton::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

}  // namespace quorbis::ui
