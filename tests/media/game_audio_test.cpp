// Effects and music as the game drives them: modes, silence under Mute and
// SoundOff, the waiting effects, and the rules of the music channel.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <fstream>

#include "media/game_audio.h"
#include "media/recording_audio_backend.h"
#include "media/sdl_audio_backend.h"
#include "media/wave_file.h"
#include "state/startup.h"

using namespace quorbis;
using Kind = AudioEvent::Kind;

namespace {

// A game whose audio goes to a recording back end.
struct Rig {
  Game g;
  RecordingAudioBackend* rec;
  GameAudio audio;

  // The recorder is handed to the GameAudio as a unique_ptr, so the audio owns and deletes it; rec
  // stays a borrowed view that is valid only while audio lives. Because g is declared before
  // audio, it is built first and can be passed by reference, but the options and paths are set
  // only after audio is constructed.
  Rig() : rec(new RecordingAudioBackend), audio(g, std::unique_ptr<AudioBackend>(rec)) {
    SetOptionDefaults(g);
    ResolvePaths(g, "/game");
  }
  // Counts the recorded events of one kind; the tests use it to check how many times an effect was
  // stopped.
  int Count(Kind k) const {
    return int(std::count_if(rec->events.begin(), rec->events.end(),
                             [k](const AudioEvent& e) { return e.kind == k; }));
  }
};

// A silent mono 16-bit WAV file of the given length.
void WriteSilence(const std::string& path, int ms) {
  // Mono 16-bit samples take two bytes per frame: for 300 ms, frames = 44100 * 300 / 1000 = 13230
  // and bytes = 26460.
  const uint32_t frames = 44100u * uint32_t(ms) / 1000u, bytes = frames * 2;
  // Writes v little-endian in n bytes, as the RIFF format requires.
  auto put = [](std::ofstream& o, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) o.put(char((v >> (8 * i)) & 0xFF));
  };
  std::ofstream o(path, std::ios::binary);
  o << "RIFF";
  // The RIFF size counts everything after its own eight bytes: the 36 remaining header bytes plus
  // the data.
  put(o, 36 + bytes, 4);
  o << "WAVEfmt ";
  put(o, 16, 4);
  // The fmt chunk fields in order: PCM format 1, one channel, 44100 samples a second, 88200 bytes
  // a second (44100 * 2), block align 2, and 16 bits per sample.
  put(o, 1, 2);
  put(o, 1, 2);
  put(o, 44100, 4);
  put(o, 88200, 4);
  put(o, 2, 2);
  put(o, 16, 2);
  o << "data";
  put(o, bytes, 4);
  for (uint32_t i = 0; i < frames; ++i) put(o, 0, 2);
}

}  // namespace

class GameAudioTest : public QObject {
  Q_OBJECT

 private slots:
  void effectsGoToTheDeviceInTheirMode() {
    Rig r;
    r.audio.PlayWave(Sound::Move, WaveMode::Loop);
    r.audio.PlayWave(Sound::Throw, WaveMode::Wait);
    r.audio.PlayWave(Sound::Win, WaveMode::Async);
    r.audio.PlayWave("register.wav", WaveMode::Async);
    // The number after each slash is the mode the back end received: Loop is 0, Async 1 and Wait
    // 2. PlayWave accepts either a Sound or a plain file name.
    QCOMPARE(r.rec->EffectsWithModes(), (std::vector<std::string>{"move.wav/0", "throw.wav/2",
                                                                  "win.wav/1", "register.wav/1"}));
  }

  void muteAndSoundOffSilenceEveryMode_data() {
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("sound_off");
    QTest::newRow("mute") << true << false;
    QTest::newRow("effects off") << false << true;
    QTest::newRow("both") << true << true;
  }
  void muteAndSoundOffSilenceEveryMode() {
    QFETCH(bool, mute);
    QFETCH(bool, sound_off);
    Rig r;
    r.g.Mute = mute;
    r.g.SoundOff = sound_off;
    // A played Wait effect would now hold the call for two seconds, so returning in under 500 ms
    // proves nothing was played or waited for.
    r.rec->effect_length = std::chrono::milliseconds(2000);
    QElapsedTimer clock;
    clock.start();
    for (WaveMode mode : {WaveMode::Loop, WaveMode::Async, WaveMode::Wait})
      r.audio.PlayWave(Sound::Arrive, mode);
    QVERIFY(r.rec->Effects().empty());
    QVERIFY2(clock.elapsed() < 500, "a silenced waiting effect must return at once");
  }

  void waitingEffectLetsEventsRunUntilItEnds() {
    Rig r;
    r.rec->effect_length = std::chrono::milliseconds(200);
    bool ticked = false;
    // The timer fires only if the event loop runs during the wait, so ticked shows that the wait
    // pumps events rather than sleeping.
    QTimer::singleShot(30, [&] { ticked = true; });
    QElapsedTimer clock;
    clock.start();
    r.audio.PlayWave(Sound::Throw, WaveMode::Wait);
    // 10 ms of slack below the 200 ms effect length allows for timer granularity.
    QVERIFY(clock.elapsed() >= 190);
    QVERIFY2(ticked, "window events must run while the game waits for a sound");

    // F7 (or quitting) stops the sound: the wait ends with it.
    r.rec->effect_length = std::chrono::milliseconds(5000);
    // The stop comes from a timer, which can only run inside the waiting loop; a wait that ignored
    // StopWave would last the full five seconds.
    QTimer::singleShot(50, [&] { r.audio.StopWave(); });
    clock.restart();
    r.audio.PlayWave(Sound::Jail, WaveMode::Wait);
    QVERIFY(clock.elapsed() < 2000);
  }

  // The throw's sound as the turn waits for it: the call returns at once and
  // the turn goes on from the event loop when the sound ends, is stopped, or
  // (silenced) at once.
  void playThenCallsBackWhenTheSoundEnds() {
    Rig r;
    r.rec->effect_length = std::chrono::milliseconds(200);
    QElapsedTimer clock;
    clock.start();
    qint64 called_at = -1;
    r.audio.PlayThen(Sound::Throw, [&] { called_at = clock.elapsed(); });
    // PlayThen must return at once and leave the callback to the event loop; called_at stays -1
    // until then.
    QVERIFY2(clock.elapsed() < 100, "the sound must not be waited for in place");
    QCOMPARE(called_at, qint64{-1});
    QTRY_VERIFY_WITH_TIMEOUT(called_at >= 0, 3000);
    QVERIFY(called_at >= 190);
    QCOMPARE(r.rec->EffectsWithModes(), (std::vector<std::string>{"throw.wav/2"}));

    r.rec->effect_length = std::chrono::milliseconds(5000);
    called_at = -1;
    clock.restart();
    r.audio.PlayThen(Sound::Jail, [&] { called_at = clock.elapsed(); });
    QTimer::singleShot(50, [&] { r.audio.StopWave(); });
    QTRY_VERIFY_WITH_TIMEOUT(called_at >= 0, 3000);
    QVERIFY(called_at < 2000);

    // Under Mute the callback runs before PlayThen returns, because no sound is started that could
    // end later.
    r.g.Mute = true;
    bool called = false;
    r.audio.PlayThen(Sound::Throw, [&] { called = true; });
    QVERIFY(called);
  }

  void withoutDeviceTheGameKeepsThePace() {
    QTemporaryDir dir;
    const std::string wav = dir.filePath("pace.wav").toStdString();
    WriteSilence(wav, 300);
    // 300 ms of silence at 44100 Hz gives back exactly 300 from WaveDurationMs.
    QCOMPARE(WaveDurationMs(wav), 300);
    Rig r;
    // With no device, a Wait effect is paced by the file's length as read from its header.
    r.rec->has_device = false;
    QElapsedTimer clock;
    clock.start();
    r.audio.PlayWave(wav, WaveMode::Wait);
    QVERIFY(clock.elapsed() >= 280);
    // A missing file is not waited for.
    clock.restart();
    r.audio.PlayWave(dir.filePath("missing.wav").toStdString(), WaveMode::Wait);
    QVERIFY(clock.elapsed() < 100);
  }

  // A damaged header that claims a sound of weeks (here 2^32 - 1 bytes at
  // two bytes a second, 24.8 days) is waited for no longer than a device
  // would be; its length is held, never wrapped negative.
  void withoutDeviceAClaimedLengthIsCapped() {
    QTemporaryDir dir;
    const std::string wav = dir.filePath("endless.wav").toStdString();
    {
      std::ofstream o(wav, std::ios::binary);
      auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) o.put(char((v >> (8 * i)) & 0xFF));
      };
      o << "RIFF";
      // The RIFF size and the data size are both the largest uint32 value, so the stated length is
      // far beyond what an int of milliseconds can hold.
      put(0xFFFFFFFFu, 4);
      o << "WAVEfmt ";
      put(16, 4);
      put(1, 2);
      put(1, 2);
      put(1, 4);  // samples a second
      put(2, 4);  // bytes a second
      put(2, 2);
      put(16, 2);
      o << "data";
      put(0xFFFFFFFFu, 4);
    }
    // The duration saturates at INT32_MAX instead of overflowing.
    QCOMPARE(WaveDurationMs(wav), INT32_MAX);
    QCOMPARE(GameAudio::kLongestEffectMs, 15000);
    Rig r;
    r.rec->has_device = false;
    // Lowering the cap to 300 ms keeps the test short; under the 15000 ms default the wait would
    // take 15 seconds.
    r.audio.set_longest_effect_ms(300);
    QElapsedTimer clock;
    clock.start();
    r.audio.PlayWave(wav, WaveMode::Wait);
    QVERIFY(clock.elapsed() >= 280);
    QVERIFY2(clock.elapsed() < 3000, "the silent wait must stop at the longest effect");
  }

  void samePieceTwiceGoesOnUntouched() {
    Rig r;
    QCOMPARE(r.audio.PlayMusicFile(r.g.BeginMusicFile), std::string("Success"));
    const auto before = r.rec->events;
    // An empty result together with an unchanged event list means the piece that is already
    // playing was neither reopened nor restarted.
    QCOMPARE(r.audio.PlayMusicFile(r.g.BeginMusicFile), std::string());
    QVERIFY(r.rec->events == before);
    QCOMPARE(r.audio.GetMediaMode(), std::string("playing"));
    QCOMPARE(r.rec->music_file, std::string("beginmusic.mp3"));
  }

  void musicOffOpensAndStartsThenSilences() {
    Rig r;
    r.g.MusicOff = true;
    // Volume is stored in steps; the back end receives it times 100, so 7 becomes 700.
    r.g.Volume = 7;
    QCOMPARE(r.audio.PlayMusicFile(r.g.BackMusicFile), std::string("Success"));
    QCOMPARE(r.rec->music_file, std::string("backmusic.mp3"));
    QCOMPARE(r.audio.GetMediaMode(), std::string("paused"));
    QVERIFY(!r.rec->music_audible);
    QCOMPARE(r.rec->music_volume, 700);
    // Never audible for a moment: silenced before it was started.
    const auto play = std::find_if(r.rec->events.begin(), r.rec->events.end(),
                                   [](const AudioEvent& e) { return e.kind == Kind::PlayMusic; });
    const auto off = std::find(r.rec->events.begin(), r.rec->events.end(),
                               AudioEvent{Kind::MusicAudible, "backmusic.mp3", WaveMode::Async, 0});
    // std::find returns end() when the event is missing, and end() is never before play, so this
    // also fails if the silencing event was never recorded.
    QVERIFY(off < play);
  }

  void muteAndUnmuteRespectMusicOff_data() {
    QTest::addColumn<bool>("music_off");
    QTest::addColumn<QString>("after_unmute");
    QTest::newRow("music on") << false << "playing";
    QTest::newRow("music off") << true << "paused";
  }
  void muteAndUnmuteRespectMusicOff() {
    QFETCH(bool, music_off);
    QFETCH(QString, after_unmute);
    Rig r;
    r.g.MusicOff = music_off;
    r.audio.PlayMusicFile(r.g.BeginMusicFile);
    r.audio.PlayWave(Sound::Move, WaveMode::Loop);
    QSignalSpy changed(&r.audio, &GameAudio::muteChanged);
    r.audio.ToggleMute();
    QVERIFY(r.g.Mute);
    QCOMPARE(r.audio.GetMediaMode(), std::string("paused"));
    QVERIFY(!r.rec->music_audible);
    // Mute stops the looping move effect exactly once.
    QCOMPARE(r.Count(Kind::StopEffect), 1);
    r.audio.ToggleMute();
    QVERIFY(!r.g.Mute);
    QCOMPARE(QString::fromStdString(r.audio.GetMediaMode()), after_unmute);
    QCOMPARE(r.rec->music_audible, !music_off);
    // muteChanged is emitted once for each toggle.
    QCOMPARE(changed.count(), 2);
  }

  void pollRestartsOnlyStoppedMusic() {
    Rig r;
    // With looping on, the back end is told to loop, and the poll also restarts music that has
    // stopped.
    r.audio.SetMediaLoop(true);
    r.audio.PlayMusicFile(r.g.BeginMusicFile);
    QVERIFY(r.rec->music_looping);
    // FinishMusic acts as if the piece had reached its end; the poll then has up to a second to
    // start it again.
    r.rec->FinishMusic();
    QTRY_COMPARE_WITH_TIMEOUT(r.audio.GetMediaMode(), std::string("playing"), 1000);
    // Paused (muted) music is left alone.
    r.audio.MuteMusic();
    // Waiting gives the poll time to run; paused music must stay paused.
    QTest::qWait(300);
    QCOMPARE(r.audio.GetMediaMode(), std::string("paused"));
    // Without the loop the music ends where it ends.
    r.audio.UnmuteMusic();
    r.audio.SetMediaLoop(false);
    r.rec->FinishMusic();
    QTest::qWait(300);
    QCOMPARE(r.audio.GetMediaMode(), std::string("stopped"));
  }

  void failedPieceDoesNotSilenceTheNextOne() {
    // The title music plays, the game's music is missing, the player quits
    // back to the title: the title music must start again.
    Rig r;
    r.rec->missing = {"backmusic.mp3"};
    r.audio.PlayMusicFile(r.g.BeginMusicFile);
    QCOMPARE(r.audio.PlayMusicFile(r.g.BackMusicFile), std::string("Error"));
    QCOMPARE(r.audio.GetMediaMode(), std::string("ERROR"));
    QCOMPARE(r.audio.PlayMusicFile(r.g.BeginMusicFile), std::string("Success"));
    QCOMPARE(r.audio.GetMediaMode(), std::string("playing"));
  }

  void volumeReachesTheDevice_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("sdl");
    QTest::newRow("silent") << 0 << 0 << 0;
    // The sdl column matches stored * 128 / 1000 rounded to the nearest integer: 100 gives 12.8,
    // so 13; 500 gives 64. The stored value is clamped to 0..1000 first.
    QTest::newRow("step 1") << 100 << 100 << 13;
    QTest::newRow("start-up step 5") << 500 << 500 << 64;
    QTest::newRow("full") << 1000 << 1000 << 128;
    QTest::newRow("above the scale") << 1500 << 1000 << 128;
    QTest::newRow("below the scale") << -5 << 0 << 0;
  }
  void volumeReachesTheDevice() {
    QFETCH(int, volume);
    QFETCH(int, stored);
    QFETCH(int, sdl);
    Rig r;
    r.audio.SetMediaVolume(volume);
    QCOMPARE(r.rec->music_volume, stored);
    QCOMPARE(SdlMusicVolume(stored), sdl);
  }

  // The real back end on SDL's dummy device plays the files the build made.
  void sdlPlaysTheGeneratedFiles() {
    Game g;
    SetOptionDefaults(g);
    g.WavPath = QUORBIS_APPDATA_DIR;
    // With no back end passed in, GameAudio uses the real SDL back end, which needs the generated
    // files in QUORBIS_APPDATA_DIR.
    GameAudio audio(g);
    QVERIFY(audio.Backend().HasDevice());
    const int length = WaveDurationMs(g.WavPath + "throw.wav");
    // A sound longer than 500 ms keeps the 100 ms tolerance of the timing check small in
    // comparison.
    QVERIFY(length > 500);
    QElapsedTimer clock;
    clock.start();
    audio.PlayWave(Sound::Throw, WaveMode::Wait);
    QVERIFY2(clock.elapsed() >= length - 100, "mode 2 returned before the sound ended");
    QVERIFY(clock.elapsed() < length + 3000);

    audio.SetMediaLoop(true);
    QCOMPARE(audio.PlayMusicFile(g.WavPath + "beginmusic.mp3"), std::string("Success"));
    QCOMPARE(audio.GetMediaMode(), std::string("playing"));
    audio.MuteMusic();
    QCOMPARE(audio.GetMediaMode(), std::string("paused"));
    audio.UnmuteMusic();
    QCOMPARE(audio.PlayMusicFile(g.WavPath + "backmusic.mp3"), std::string("Success"));
    QCOMPARE(audio.GetMediaMode(), std::string("playing"));
    QCOMPARE(audio.PlayMusicFile(g.WavPath + "nothing.mp3"), std::string("Error"));
  }

  void sdlLeavesTheSignalsToTheGame() {
    // As in the game: default handlers (the test library has its own, which
    // SDL would keep).
    struct sigaction saved[2], after[2];
    // The current handlers are saved so the test library gets its own back after the check.
    sigaction(SIGINT, nullptr, &saved[0]);
    sigaction(SIGTERM, nullptr, &saved[1]);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    {
      Game g;
      GameAudio audio(g);
      QVERIFY(audio.Backend().HasDevice());
      // The handlers are read while the SDL back end is still alive, inside the scope, before its
      // destructor runs.
      sigaction(SIGINT, nullptr, &after[0]);
      sigaction(SIGTERM, nullptr, &after[1]);
    }
    sigaction(SIGINT, &saved[0], nullptr);
    sigaction(SIGTERM, &saved[1], nullptr);
    QVERIFY2(after[0].sa_handler == SIG_DFL, "Ctrl+C would no longer end the game");
    QVERIFY2(after[1].sa_handler == SIG_DFL, "SIGTERM would no longer end the game");
  }

  void noSoundDeviceIsSilentAndCalm() {
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    // The expected info message is declared beforehand, so its appearance does not fail the test.
    QTest::ignoreMessage(QtInfoMsg, "No sound device: the game plays without sound.");
    Game g;
    SetOptionDefaults(g);
    g.WavPath = QUORBIS_APPDATA_DIR;
    GameAudio audio(g);
    audio.InitMedia();
    QVERIFY(!audio.Backend().HasDevice());
    QElapsedTimer clock;
    clock.start();
    audio.PlayWave(Sound::Arrive, WaveMode::Wait);
    // Without a device the Wait effect is still paced by the file's length, with 50 ms of slack.
    QVERIFY(clock.elapsed() >= WaveDurationMs(g.WavPath + "arrive.wav") - 50);
    QCOMPARE(audio.PlayMusicFile(g.WavPath + "beginmusic.mp3"), std::string("Error"));
    // Calling the poll by hand shows that it does not revive music that failed to open.
    audio.MediaLoopTimerProc();
    QCOMPARE(audio.GetMediaMode(), std::string("ERROR"));
    // The dummy driver is set back so that SDL code run afterwards finds a device.
    qputenv("SDL_AUDIODRIVER", "dummy");
  }
};

// The tests need no widgets, but the timers and queued callbacks they check need an application
// event loop.
QTEST_GUILESS_MAIN(GameAudioTest)
#include "game_audio_test.moc"
