// The options dialog: what it shows for the game's settings, what each box,
// the volume bar and the size options change, and OK sizing the main window.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "media/game_audio.h"
#include "media/recording_audio_backend.h"
#include "state/startup.h"
#include "ui/option_dialog.h"

using namespace quorbis;
using Kind = AudioEvent::Kind;

namespace {

// The main window is shown at a fixed size so that the dialog has a parent and OK has a window to
// resize. The title music is started and the recorder then cleared, so every recorded event comes
// from the dialog.
struct Rig {
  Game g;
  RecordingAudioBackend* rec;
  GameAudio audio;
  QWidget main;

  Rig() : rec(new RecordingAudioBackend), audio(g, std::unique_ptr<AudioBackend>(rec)) {
    SetOptionDefaults(g);
    ResolvePaths(g, "/game");
    main.resize(890, 681);
    main.show();
    audio.PlayMusicFile(g.BeginMusicFile);
    rec->Clear();
  }
  // Tells whether any recorded event has the given kind.
  bool Has(Kind k) const {
    return std::any_of(rec->events.begin(), rec->events.end(),
                       [k](const AudioEvent& e) { return e.kind == k; });
  }
};

// How many bars of the volume staircase are drawn green.
int GreenBars(VolumeBar* bar) {
  // Each bar is sampled at one pixel, 8 * k + 2 across and 23 down, inside the bar; a volume of v
  // shows v + 1 green bars, since bar 0 is always green.
  const QImage image = bar->grab().toImage();
  int green = 0;
  for (int k = 0; k < VolumeBar::kSteps; ++k)
    if (image.pixelColor(8 * k + 2, 23) == QColor(0, 255, 0)) ++green;
  return green;
}

}  // namespace

class OptionDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheSettingsWithoutChangingThem_data() {
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("music_off");
    QTest::addColumn<bool>("sound_off");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("video");
    // Volume runs from 0 to 10 and the video option from 0 to 5, matching the six size buttons.
    QTest::newRow("start-up defaults") << false << false << false << 5 << 5;
    QTest::newRow("all off, silent, small") << true << true << true << 0 << 0;
    QTest::newRow("music off, loudest") << false << true << false << 10 << 3;
  }
  void showsTheSettingsWithoutChangingThem() {
    QFETCH(bool, mute);
    QFETCH(bool, music_off);
    QFETCH(bool, sound_off);
    QFETCH(int, volume);
    QFETCH(int, video);
    Rig r;
    r.g.Mute = mute;
    r.g.MusicOff = music_off;
    r.g.SoundOff = sound_off;
    r.g.Volume = volume;
    r.g.VideoOption = video;
    // Constructing the dialog sets OptionDialogOpen and fills the boxes from g.
    OptionDialog dialog(r.g, r.audio, &r.main);
    QVERIFY(r.g.OptionDialogOpen);
    QCOMPARE(dialog.ChkMute()->isChecked(), mute);
    QCOMPARE(dialog.ChkMusic()->isChecked(), !music_off);
    QCOMPARE(dialog.ChkMusic()->text(), music_off ? "Game Music Off" : "Game Music On");
    QCOMPARE(dialog.ChkSound()->isChecked(), !sound_off);
    QCOMPARE(dialog.ChkSound()->text(), sound_off ? "Game Sound Off" : "Game Sound On");
    QCOMPARE(GreenBars(dialog.PicVol()), volume + 1);
    QVERIFY(dialog.OptVideo(video)->isChecked());
    // Loading touched neither the settings nor the sound.
    QCOMPARE(r.g.Mute, mute);
    QCOMPARE(r.g.MusicOff, music_off);
    QCOMPARE(r.g.SoundOff, sound_off);
    // No audio event means filling the boxes did not fire their click handlers.
    QVERIFY(r.rec->events.empty());
  }

  void hasItsCaptionsAndShape() {
    Rig r;
    OptionDialog dialog(r.g, r.audio, &r.main);
    // The mute caption is padded with 15 spaces before the key hint.
    QCOMPARE(dialog.ChkMute()->text(), QString("Game Mute") + QString(15, ' ') + "[F7]");
    QCOMPARE(dialog.findChild<QLabel*>("LabTitle")->text(), "Game Options");
    QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), " Audio Options ");
    QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), " Video Options ");
    QCOMPARE(dialog.LabCMD()->text(), "&OK");
    const char* sizes[] = {"1024 X 720", "1024 X 768",  "1280 X 768",
                           "1280 X 800", "1280 X 1024", "Maximized"};
    for (int i = 0; i < 6; ++i) QCOMPARE(dialog.OptVideo(i)->text(), sizes[i]);
    // Taller than the classic 319 by the play options (speed, palette).
    QCOMPARE(dialog.size(), QSize(431, 389));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.isModal());
    dialog.show();
    // Rounded corners: the very corner is cut away, the edge's middle kept.
    QVERIFY(!dialog.mask().contains(QPoint(1, 1)));
    QVERIFY(dialog.mask().contains(QPoint(215, 1)));
    QVERIFY(dialog.mask().contains(QPoint(18, 18)));
  }

  void soundBoxSwitchesEffects() {
    Rig r;
    OptionDialog dialog(r.g, r.audio, &r.main);
    // Unticking the sound box sets SoundOff and stops any playing effect.
    dialog.ChkSound()->click();
    QVERIFY(r.g.SoundOff);
    QCOMPARE(dialog.ChkSound()->text(), "Game Sound Off");
    QVERIFY(r.Has(Kind::StopEffect));
    dialog.ChkSound()->click();
    QVERIFY(!r.g.SoundOff);
    QCOMPARE(dialog.ChkSound()->text(), "Game Sound On");
  }

  void musicBoxWhileMutedStaysSilent() {
    Rig r;
    r.g.Mute = true;
    // Music is paused as Mute would leave it; ticking the music box back on must not resume it
    // while muted.
    r.audio.MuteMusic();
    OptionDialog dialog(r.g, r.audio, &r.main);
    dialog.ChkMusic()->click();
    QVERIFY(r.g.MusicOff);
    QCOMPARE(dialog.ChkMusic()->text(), "Game Music Off");
    dialog.ChkMusic()->click();
    QVERIFY(!r.g.MusicOff);
    QCOMPARE(dialog.ChkMusic()->text(), "Game Music On");
    QCOMPARE(r.audio.GetMediaMode(), std::string("paused"));
    QVERIFY(!r.rec->music_audible);
    QVERIFY(!r.Has(Kind::ResumeMusic));
  }

  void muteBoxSilencesAllAndKeepsMusicOff_data() {
    QTest::addColumn<bool>("music_off");
    QTest::addColumn<QString>("after_unmute");
    QTest::newRow("music on") << false << "playing";
    QTest::newRow("music off") << true << "paused";
  }
  void muteBoxSilencesAllAndKeepsMusicOff() {
    QFETCH(bool, music_off);
    QFETCH(QString, after_unmute);
    Rig r;
    r.g.MusicOff = music_off;
    // With music off the music is paused first, in the state the game would be in.
    if (music_off) r.audio.MuteMusic();
    r.audio.PlayWave(Sound::Move, WaveMode::Loop);
    OptionDialog dialog(r.g, r.audio, &r.main);
    dialog.ChkMute()->click();
    QVERIFY(r.g.Mute);
    QCOMPARE(r.audio.GetMediaMode(), std::string("paused"));
    // A looping effect must be stopped by mute, not just left to run quietly.
    QVERIFY2(r.Has(Kind::StopEffect), "a looping effect went on under Game Mute");
    dialog.ChkMute()->click();
    QVERIFY(!r.g.Mute);
    QCOMPARE(QString::fromStdString(r.audio.GetMediaMode()), after_unmute);
  }

  void volumeStaircase_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("step");
    QTest::newRow("x 0") << 0 << 0;
    QTest::newRow("x 7, last pixel before bar 1") << 7 << 0;
    QTest::newRow("x 8, first pixel of bar 1") << 8 << 1;
    QTest::newRow("x 44, in bar 5") << 44 << 5;
    // The step is x / 8 rounded down: 7 gives 0, 8 gives 1, 44 gives 5 and 86 gives 10.
    QTest::newRow("x 86, right edge") << 86 << 10;
  }
  void volumeStaircase() {
    QFETCH(int, x);
    QFETCH(int, step);
    Rig r;
    // (step + 3) % 11 never equals step for steps 0..10, so the click must really change the
    // volume.
    r.g.Volume = (step + 3) % 11;  // anything but the step clicked
    OptionDialog dialog(r.g, r.audio, &r.main);
    QTest::mouseClick(dialog.PicVol(), Qt::LeftButton, {}, QPoint(x, 13));
    QCOMPARE(r.g.Volume, step);
    // The new volume reaches the back end at once, times 100.
    QCOMPARE(r.rec->music_volume, step * 100);
    QCOMPARE(GreenBars(dialog.PicVol()), step + 1);
  }

  void sizeOptionsAndOk_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("maximized");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024 X 720") << 0 << 0 << QSize(1024, 720);
    QTest::newRow("1280 X 800") << 3 << 0 << QSize(1280, 800);
    QTest::newRow("1280 X 1024") << 4 << 0 << QSize(1280, 1024);
    QTest::newRow("Maximized") << 5 << 2 << QSize();
  }
  void sizeOptionsAndOk() {
    QFETCH(int, option);
    QFETCH(int, maximized);
    QFETCH(QSize, size);
    Rig r;
    // Both settings start opposite to the option clicked, so each has to change.
    r.g.VideoOption = option == 5 ? 0 : 5;
    r.g.WindowMaximized = option == 5 ? 0 : 2;
    OptionDialog dialog(r.g, r.audio, &r.main);
    dialog.show();
    dialog.OptVideo(option)->click();
    QCOMPARE(r.g.VideoOption, option);
    // Maximized is stored as 2 for the Maximized option and 0 for the fixed sizes.
    QCOMPARE(r.g.WindowMaximized, maximized);
    if (size.isValid()) QCOMPARE(QSize(r.g.WindowWidth, r.g.WindowHeight), size);
    // OK accepts the dialog, closes it, clears OptionDialogOpen and applies the size to the main
    // window.
    dialog.LabCMD()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!r.g.OptionDialogOpen);
    QCOMPARE(r.main.isMaximized(), maximized != 0);
    if (size.isValid()) {
      // The chosen size where the screen has room for it, else clamped to
      // its free area (the offscreen screen is smaller than every size),
      // and placed wholly on it.
      const QRect area = r.main.screen()->availableGeometry();
      const QSize frame = r.main.frameGeometry().size() - r.main.size();
      // The expected size is the chosen one bounded to the free area minus the frame, but never
      // below the window's minimum size.
      QCOMPARE(r.main.size(), size.boundedTo(area.size() - frame).expandedTo(r.main.minimumSize()));
      QVERIFY(area.contains(r.main.frameGeometry()));
    }
  }

  void f7MovesTheMuteTick() {
    Rig r;
    OptionDialog dialog(r.g, r.audio, &r.main);
    // F7's toggle, made outside the dialog, must move the dialog's tick as well as flip Mute.
    r.audio.ToggleMute();
    QVERIFY(dialog.ChkMute()->isChecked());
    QVERIFY(r.g.Mute);
    r.audio.ToggleMute();
    QVERIFY(!dialog.ChkMute()->isChecked());
    QVERIFY(!r.g.Mute);
  }
};

// Widgets need a full GUI application, unlike the audio tests.
QTEST_MAIN(OptionDialogTest)
#include "option_dialog_test.moc"
