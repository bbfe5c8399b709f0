#include "media/game_audio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <algorithm>

#include "media/wave_file.h"

namespace quorbis {
namespace {

constexpr int kLoopPollMs = 100;
constexpr int kWaitTickMs = 10;
}  // namespace

GameAudio::GameAudio(Game& g, std::unique_ptr<AudioBackend> backend, QObject* parent)
    : QObject(parent), g_(g), backend_(backend ? std::move(backend) : MakeSdlAudioBackend()) {
  loop_timer_.setInterval(kLoopPollMs);
  connect(&loop_timer_, &QTimer::timeout, this, &GameAudio::MediaLoopTimerProc);
}

GameAudio::~GameAudio() = default;

std::string GameAudio::PathOf(const std::string& file) const {
  return file.find('/') == std::string::npos ? g_.WavPath + file : file;
}

GameAudio::EffectWait GameAudio::StartEffect(const std::string& path, WaveMode mode) {
  EffectWait w;
  w.effect = ++effect_count_;
  const bool started = backend_->PlayEffect(path, mode);
  if (mode != WaveMode::Wait) return w;
  if (started) {
    w.limit_ms = longest_effect_ms_;
    w.ask_device = true;
  } else if (!backend_->HasDevice()) {
    // No sound device: the game keeps the pace the sound would have set, but
    // no longer than a device would be waited for, whatever a damaged
    // header claims.
    w.limit_ms = std::max(0, std::min(WaveDurationMs(path), longest_effect_ms_));
  }
  return w;
}

bool GameAudio::WaitOver(const EffectWait& w, qint64 unheld_ms) const {
  return w.effect != effect_count_ || (w.ask_device && !backend_->EffectPlaying()) ||
         unheld_ms >= w.limit_ms;
}

void GameAudio::Wait(const EffectWait& w) {
  if (!QCoreApplication::instance()) return;
  // The window that owns the audio may close while the events run.
  const QPointer<GameAudio> self(this);
  QElapsedTimer clock;
  clock.start();
  qint64 unheld_ms = 0;
  auto done = [&] {
    if (!self) return true;
    const qint64 step = clock.restart();
    if (!held_) unheld_ms += step;
    return WaitOver(w, unheld_ms);
  };
  if (done()) return;
  QEventLoop loop;
  QTimer tick;
  connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  tick.start(kWaitTickMs);
  loop.exec();
}

void GameAudio::PlayWave(const std::string& file, WaveMode mode) {
  if (g_.Mute || g_.SoundOff) return;
  const EffectWait w = StartEffect(PathOf(file), mode);
  if (w.limit_ms > 0) Wait(w);
}

void GameAudio::PlayWave(Sound s, WaveMode mode) {
  PlayWave(std::string(SoundFile(s)), mode);
}

void GameAudio::PlayThen(Sound s, std::function<void()> done) {
  EffectWait w;
  if (!g_.Mute && !g_.SoundOff) w = StartEffect(PathOf(SoundFile(s)), WaveMode::Wait);
  if (w.limit_ms <= 0 || !QCoreApplication::instance()) {
    done();
    return;
  }
  // The same watch as Wait keeps, from a timer of this object's instead of a
  // loop of its own: it dies with the audio, and nothing runs nested.
  auto* tick = new QTimer(this);
  auto clock = std::make_shared<QElapsedTimer>();
  auto unheld_ms = std::make_shared<qint64>(0);
  clock->start();
  connect(tick, &QTimer::timeout, this, [this, tick, w, clock, unheld_ms, done = std::move(done)] {
    const qint64 step = clock->restart();
    if (!held_) *unheld_ms += step;
    if (!WaitOver(w, *unheld_ms)) return;
    tick->stop();
    tick->deleteLater();
    done();
  });
  tick->start(kWaitTickMs);
}

void GameAudio::StopWave() {
  ++effect_count_;
  backend_->StopEffect();
}

void GameAudio::HoldEffects(bool hold) {
  held_ = hold;
  backend_->PauseEffect(hold);
}

void GameAudio::InitMedia() {
  backend_->HasDevice();
}

void GameAudio::SetMediaLoop(bool on) {
  media_loop_ = on;
  if (on)
    loop_timer_.start();
  else
    loop_timer_.stop();
}

std::string GameAudio::PlayMusicFile(const std::string& file) {
  if (file == playing_) return "";
  if (file != opened_) {
    if (OpenMedia(file) != "Success") return "Error";
    SetMediaVolume(g_.Volume * 100);
    playing_ = opened_ = file;
  }
  // Silenced before it starts, so that muted music never sounds for a moment.
  const bool silent = g_.Mute || g_.MusicOff;
  backend_->SetMusicAudible(!silent);
  const std::string status = PlayMedia();
  if (media_loop_) loop_timer_.start();
  if (silent) MuteMusic();
  return status;
}

void GameAudio::PlayMusic(Music m) {
  PlayMusicFile(m == Music::Begin ? g_.BeginMusicFile : g_.BackMusicFile);
}

std::string GameAudio::OpenMedia(const std::string& file) {
  CloseMedia();
  return backend_->OpenMusic(file) ? "Success" : "The music file cannot be opened.";
}

std::string GameAudio::PlayMedia() {
  return backend_->PlayMusic(media_loop_) ? "Success" : "No music is open.";
}

std::string GameAudio::CloseMedia() {
  backend_->CloseMusic();
  opened_.clear();
  // What is closed no longer plays: the next PlayMusicFile of the same file
  // must start it again rather than take it for the music already playing.
  playing_.clear();
  return "Success";
}

std::string GameAudio::PauseMedia() {
  return backend_->PauseMusic() ? "Success" : "No music is open.";
}

std::string GameAudio::ResumeMedia() {
  if (!backend_->ResumeMusic()) return "No music is open.";
  if (media_loop_) loop_timer_.start();
  return "Success";
}

std::string GameAudio::GetMediaMode() {
  switch (backend_->Music()) {
    case MusicState::Closed:
      return "ERROR";
    case MusicState::Stopped:
      return "stopped";
    case MusicState::Playing:
      return "playing";
    case MusicState::Paused:
      return "paused";
  }
  return "ERROR";
}

std::string GameAudio::SetMediaVolume(int volume) {
  backend_->SetMusicVolume(std::clamp(volume, 0, 1000));
  return "0";
}

void GameAudio::MuteMusic() {
  PauseMedia();
  backend_->SetMusicAudible(false);
}

void GameAudio::UnmuteMusic() {
  backend_->SetMusicAudible(true);
  ResumeMedia();
}

void GameAudio::MediaLoopTimerProc() {
  if (GetMediaMode() == "stopped") PlayMedia();
}

void GameAudio::ToggleMute() {
  if (g_.Mute) {
    g_.Mute = false;
    if (!g_.MusicOff) UnmuteMusic();
  } else {
    g_.Mute = true;
    MuteMusic();
    StopWave();
  }
  emit muteChanged(g_.Mute);
}

}  // namespace quorbis
