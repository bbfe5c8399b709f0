/*
 * Builds the frameless Game Options dialog and writes each choice straight into the Game state,
 * the audio object or the preferences as it is made. ShowSettings fills the controls from the
 * current state with their signals blocked. The handlers are wired to clicked and activated, which
 * fire only on user input, so filling the controls triggers nothing. A window size choice only
 * records the size; OkClicked closes the dialog and then ApplyWindowSize resizes the main window.
 * VolumeBar is a small custom widget that reports the step under a click. OptionDialogOpen is set
 * in the constructor and cleared in both done and the destructor.
 */
#include "ui/option_dialog.h"

#include "ui/preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>

#include "media/game_audio.h"

namespace quorbis {
namespace {

constexpr int kWidth = 431;
constexpr int kHeight = 389;
constexpr int kCornerRadius = 18;
const QColor kBarOn(0, 255, 0);
const QColor kBarOff(255, 255, 255);

// The font the game uses where a design names Arial.
QFont GameFont(int points, bool bold) {
  // The SansSerif hint lets Qt fall back to another sans font when Liberation Sans is not
  // installed.
  QFont f(QStringLiteral("Liberation Sans"), points);
  f.setStyleHint(QFont::SansSerif);
  f.setBold(bold);
  return f;
}

// A window shaped as a rounded rectangle of the given corner radius.
void RoundWindow(QWidget* w, int radius) {
  QPainterPath path;
  // The extra pixel makes the mask reach the last row and column. Anything outside the rounded
  // corners is cut out of the window.
  path.addRoundedRect(QRectF(0, 0, w->width() + 1, w->height() + 1), radius, radius);
  w->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QString SoundCaption(bool off) {
  return off ? QStringLiteral("Game Sound Off") : QStringLiteral("Game Sound On");
}
QString MusicCaption(bool off) {
  return off ? QStringLiteral("Game Music Off") : QStringLiteral("Game Music On");
}

}  // namespace

// --- The volume bar ---------------------------------------------------------------

VolumeBar::VolumeBar(QWidget* parent) : QWidget(parent) {
  setFixedSize(87, 27);
  setCursor(Qt::PointingHandCursor);
}

void VolumeBar::SetLevel(int step) {
  // Clamping keeps a stored volume outside the range from lighting no bars or all of them wrongly.
  level_ = std::clamp(step, 0, kSteps - 1);
  update();
}

int VolumeBar::StepAt(int x) {
  // Bar k starts at x = 8k; a click between bars counts for the bar before.
  return std::clamp(x < 0 ? 0 : x / 8, 0, kSteps - 1);
}

void VolumeBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(192, 192, 192));
  p.setPen(Qt::black);
  for (int k = 0; k < kSteps; ++k) {
    // x = 8k, y = 20 - 2k, 5 wide and 5 + 2k high: all end on y = 25.
    const QRect bar(8 * k, 20 - 2 * k, 5, 5 + 2 * k);
    // Every bar up to and including the level is lit, so level 0 still lights one bar.
    p.fillRect(bar, k <= level_ ? kBarOn : kBarOff);
    // The -1 keeps the outline inside the filled rectangle.
    p.drawRect(bar.adjusted(0, 0, -1, -1));
  }
}

void VolumeBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit stepClicked(StepAt(event->position().toPoint().x()));
}

// --- The dialog -------------------------------------------------------------------

OptionDialog::OptionDialog(Game& g, GameAudio& audio, QWidget* main_window)
    : QDialog(main_window, Qt::Dialog | Qt::FramelessWindowHint),
      g_(g),
      audio_(audio),
      main_(main_window) {
  setModal(true);
  setFixedSize(kWidth, kHeight);
  setFont(GameFont(9, true));
  // White captions on the dark background; the boxes keep their usual look.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  setPalette(palette);

  auto* title = new QLabel(QStringLiteral("Game Options"), this);
  title->setObjectName(QStringLiteral("LabTitle"));
  title->setFont(GameFont(12, true));
  title->setStyleSheet(QStringLiteral("color: rgb(255, 201, 60);"));
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setGeometry(2, 12, 425, 22);

  auto* audio_label = new QLabel(QStringLiteral(" Audio Options "), this);
  audio_label->setObjectName(QStringLiteral("Label1"));
  audio_label->move(30, 42);
  auto* video_label = new QLabel(QStringLiteral(" Video Options "), this);
  video_label->setObjectName(QStringLiteral("Label2"));
  video_label->move(32, 172);

  chk_mute_ = new QCheckBox(QStringLiteral("Game Mute               [F7]"), this);
  chk_mute_->setObjectName(QStringLiteral("ChkMute"));
  chk_mute_->move(32, 68);
  chk_sound_ = new QCheckBox(SoundCaption(false), this);
  chk_sound_->setObjectName(QStringLiteral("ChkSound"));
  chk_sound_->move(32, 94);
  chk_music_ = new QCheckBox(MusicCaption(false), this);
  chk_music_->setObjectName(QStringLiteral("ChkMusic"));
  chk_music_->move(32, 120);
  // Each box is resized after its caption is set, so the whole caption stays clickable.
  for (QCheckBox* box : {chk_mute_, chk_sound_, chk_music_}) box->adjustSize();

  pic_vol_ = new VolumeBar(this);
  pic_vol_->setObjectName(QStringLiteral("PicVol"));
  pic_vol_->move(274, 114);

  static constexpr QPoint kVideoPlaces[6] = {{32, 200}, {168, 200}, {302, 200},
                                             {32, 234}, {168, 234}, {302, 234}};
  for (int i = 0; i < 6; ++i) {
    // The loop assumes kWindowSizes has at least six entries, one per radio button place.
    auto* option = new QRadioButton(QString::fromLatin1(kWindowSizes[size_t(i)].caption), this);
    option->setObjectName(QStringLiteral("OptVideo%1").arg(i));
    option->move(kVideoPlaces[i]);
    option->adjustSize();
    // Using clicked rather than toggled means the setChecked calls in ShowSettings do not record a
    // size.
    connect(option, &QRadioButton::clicked, this, [this, i] { VideoClicked(i); });
    opt_video_[size_t(i)] = option;
  }

  // The run's play options: the computer players' pace and the palette.
  auto* play_label = new QLabel(QStringLiteral(" Play Options "), this);
  play_label->setObjectName(QStringLiteral("Label3"));
  play_label->move(32, 270);
  auto* speed_label = new QLabel(QStringLiteral("Computer players' &speed:"), this);
  speed_label->setObjectName(QStringLiteral("LabSpeed"));
  speed_label->move(32, 298);
  speed_label->adjustSize();
  speed_ = new QComboBox(this);
  speed_->setObjectName(QStringLiteral("CmbSpeed"));
  for (const char* caption : ui::kGameSpeedCaptions) speed_->addItem(QString::fromLatin1(caption));
  speed_->setGeometry(250, 294, 140, 24);
  speed_label->setBuddy(speed_);
  connect(speed_, &QComboBox::activated, this,
          [](int index) { ui::Prefs().speed = static_cast<ui::GameSpeed>(index); });
  chk_safe_colours_ = new QCheckBox(QStringLiteral("&Colour-blind-safe player colours"), this);
  chk_safe_colours_->setObjectName(QStringLiteral("ChkSafeColours"));
  chk_safe_colours_->move(32, 324);
  chk_safe_colours_->adjustSize();
  connect(chk_safe_colours_, &QCheckBox::clicked, this, [this](bool checked) {
    ui::Prefs().safe_colours = checked;
    // The colour change is stored in the preferences and applied to the game at once, not when OK
    // is pressed.
    ui::ApplyPalette(g_, checked);
  });

  lab_cmd_ = new QPushButton(QStringLiteral("&OK"), this);
  lab_cmd_->setObjectName(QStringLiteral("LabCMD"));
  lab_cmd_->setFont(GameFont(12, true));
  lab_cmd_->setCursor(Qt::PointingHandCursor);
  lab_cmd_->setFlat(true);
  lab_cmd_->setStyleSheet(
      QStringLiteral("QPushButton { color: white; background: transparent; border: none; }"
                     "QPushButton:hover { color: rgb(255, 201, 60); }"
                     "QPushButton:focus { color: rgb(255, 214, 110);"
                     " border: 1px dashed rgb(255, 214, 110); }"));
  lab_cmd_->move(172, 354);
  lab_cmd_->adjustSize();
  // Being the default button, OK is pressed by Enter.
  lab_cmd_->setDefault(true);

  connect(chk_sound_, &QCheckBox::clicked, this, &OptionDialog::SoundClicked);
  connect(chk_music_, &QCheckBox::clicked, this, &OptionDialog::MusicClicked);
  connect(chk_mute_, &QCheckBox::clicked, this, &OptionDialog::MuteClicked);
  connect(pic_vol_, &VolumeBar::stepClicked, this, &OptionDialog::VolumeClicked);
  connect(lab_cmd_, &QPushButton::clicked, this, &OptionDialog::OkClicked);
  // F7 pressed while the dialog is open moves the mute tick.
  connect(&audio_, &GameAudio::muteChanged, this, [this](bool mute) {
    // The blocker stops the mirrored tick from calling MuteClicked and running the mute a second
    // time.
    const QSignalBlocker quiet(chk_mute_);
    chk_mute_->setChecked(mute);
  });

  g_.OptionDialogOpen = true;
  // The flag is set before the controls are filled, as the dialog is open from here on.
  ShowSettings();

  // Centred on the screen the game is on.
  const QScreen* screen = main_ ? main_->screen() : this->screen();
  // The dialog uses the main window's screen when there is one, otherwise its own screen.
  if (screen) move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

OptionDialog::~OptionDialog() {
  g_.OptionDialogOpen = false;
}

void OptionDialog::ShowSettings() {
  // Only the controls change here: the settings are already what they show.
  const QSignalBlocker q1(chk_mute_), q2(chk_sound_), q3(chk_music_);
  chk_music_->setChecked(!g_.MusicOff);
  chk_music_->setText(MusicCaption(g_.MusicOff));
  chk_sound_->setChecked(!g_.SoundOff);
  chk_sound_->setText(SoundCaption(g_.SoundOff));
  chk_mute_->setChecked(g_.Mute);
  pic_vol_->SetLevel(g_.Volume);
  // An out-of-range VideoOption leaves no size button checked.
  if (g_.VideoOption >= 0 && g_.VideoOption < 6)
    opt_video_[size_t(g_.VideoOption)]->setChecked(true);
  speed_->setCurrentIndex(static_cast<int>(ui::Prefs().speed));
  chk_safe_colours_->setChecked(ui::Prefs().safe_colours);
}

void OptionDialog::SoundClicked(bool checked) {
  g_.SoundOff = !checked;
  // Turning sound off stops the effect that is playing. Turning it on resumes nothing.
  if (!checked) audio_.StopWave();
  chk_sound_->setText(SoundCaption(g_.SoundOff));
  // The caption switches between On and Off, so the box is resized to fit it.
  chk_sound_->adjustSize();
}

void OptionDialog::MusicClicked(bool checked) {
  if (checked) {
    // Music comes back only when mute is off. MusicOff is updated either way.
    if (!g_.Mute) audio_.UnmuteMusic();
    g_.MusicOff = false;
  } else {
    audio_.MuteMusic();
    g_.MusicOff = true;
  }
  chk_music_->setText(MusicCaption(g_.MusicOff));
  chk_music_->adjustSize();
}

void OptionDialog::MuteClicked(bool checked) {
  if (checked) {
    audio_.MuteMusic();
    // All audio off means the effect playing too, as with F7.
    audio_.StopWave();
    g_.Mute = true;
  } else {
    // Unmuting restores music only if music is not separately switched off.
    if (!g_.MusicOff) audio_.UnmuteMusic();
    g_.Mute = false;
  }
}

void OptionDialog::VolumeClicked(int step) {
  g_.Volume = step;
  pic_vol_->SetLevel(step);
  // The media volume is 100 times the step, so step 5 gives 500.
  audio_.SetMediaVolume(step * 100);
}

void OptionDialog::VideoClicked(int option) {
  g_.VideoOption = option;
  const WindowSize& size = kWindowSizes[size_t(option)];
  // An entry with width 0 stands for maximised. ApplyWindowSize treats any nonzero WindowMaximized
  // as maximised.
  if (size.width == 0) {
    g_.WindowMaximized = 2;
  } else {
    g_.WindowMaximized = 0;
    g_.WindowWidth = size.width;
    g_.WindowHeight = size.height;
  }
}

void OptionDialog::OkClicked() {
  // done runs first, which clears the flag and reactivates the main window. Only then is the
  // recorded size applied.
  done(QDialog::Accepted);
  ApplyWindowSize(g_, main_);
}

void OptionDialog::ApplyWindowSize(const Game& g, QWidget* main_window) {
  if (!main_window) return;
  if (g.WindowMaximized) {
    main_window->showMaximized();
    return;
  }
  main_window->showNormal();
  QSize size(g.WindowWidth, g.WindowHeight);
  const QScreen* screen = main_window->screen();
  if (!screen) {
    main_window->resize(size);
    return;
  }
  // A size larger than the screen's free area (task bars aside) would put
  // the title bar or the board's bottom out of reach: it is clamped, frame
  // included, never below the smallest size the board can be laid out in.
  const QRect area = screen->availableGeometry();
  const QRect frame = main_window->frameGeometry();
  const QRect client = main_window->geometry();
  // The decoration is the frame's size minus the client area. For example, a 1296×758 frame around
  // a 1280×720 client gives 16×38.
  const QSize decoration(frame.width() - client.width(), frame.height() - client.height());
  // For example, a 1600×900 request on a 1366×728 area with 16×38 decoration is bounded to
  // 1350×690. It is then raised to the minimum size if that is larger.
  size = size.boundedTo(area.size() - decoration).expandedTo(main_window->minimumSize());
  main_window->resize(size);
  const QSize outer = size + decoration;
  const QPoint centred = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
  // (A window larger than the area, at its least size, keeps its top left
  // corner, and so its title bar, on the screen.)
  main_window->move(
      std::max(area.left(), std::min(centred.x(), area.right() - outer.width() + 1)),
      std::max(area.top(), std::min(centred.y(), area.bottom() - outer.height() + 1)));
}

void OptionDialog::done(int result) {
  // Clearing the flag here drops it as soon as the dialog closes, not only when it is destroyed.
  g_.OptionDialogOpen = false;
  QDialog::done(result);
  // The main window is activated again after the dialog closes.
  if (main_) main_->activateWindow();
}

void OptionDialog::paintEvent(QPaintEvent*) {
  // Drawn in the colours of the game's other dialogs: a night-blue sky, the
  // two groups on darker plates, a gold rim.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(44, 70, 120));
  sky.setColorAt(1, QColor(15, 24, 44));
  p.fillRect(rect(), sky);
  p.setPen(QPen(QColor(0, 0, 0, 70), 1));
  p.setBrush(QColor(20, 30, 56, 140));
  p.drawRoundedRect(QRectF(18.5, 50.5, 394, 104), 8, 8);
  p.drawRoundedRect(QRectF(18.5, 180.5, 394, 82), 8, 8);
  p.drawRoundedRect(QRectF(18.5, 280.5, 394, 66), 8, 8);
  p.setPen(QPen(QColor(255, 201, 60), 3));
  p.setBrush(Qt::NoBrush);
  // The rim is inset 1.5 px so that its 3 px pen stays inside the mask.
  p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), kCornerRadius, kCornerRadius);
}

void OptionDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The mask depends on the size, so it is rebuilt on every resize.
  RoundWindow(this, kCornerRadius);
}

void OptionDialog::mousePressEvent(QMouseEvent* event) {
  // The dialog has no title bar: it is dragged by its background.
  if (event->button() != Qt::LeftButton) return;
  // The offset from the frame's corner is kept. If the platform takes over the move, it is cleared
  // so that mouseMoveEvent does nothing.
  drag_from_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  if (windowHandle() && windowHandle()->startSystemMove()) drag_from_ = {};
}

void OptionDialog::mouseMoveEvent(QMouseEvent* event) {
  // The manual drag runs only while the left button is held and an offset is set.
  if ((event->buttons() & Qt::LeftButton) && !drag_from_.isNull())
    move(event->globalPosition().toPoint() - drag_from_);
}

}  // namespace quorbis
