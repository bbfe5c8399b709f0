#include "media/sdl_audio_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <mpg123.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "media/audio_backend.h"
#include "state/asset_log.h"

namespace quorbis {
namespace {

// The device's format: every effect is converted to it when first loaded,
// and the music as it is decoded.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kFrameBytes = kChannels * 2;
// A few milliseconds of fade-in, so that music starting mid-phrase (its loop
// point is not silent) does not click.
constexpr int kMusicFadeInFrames = kRate * 40 / 1000;

// ALSA prints its own complaints on stderr when SDL probes a machine without
// a sound card. A missing card is normal here (servers, CI, muted desktops),
// so those lines are swallowed; the game says once, calmly, that it is silent.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&SilentAlsaError);
  // The library stays loaded: the handler must outlive every later use.
}

template <typename F>
bool Bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// SDL2 is opened when the game first needs its sound device, not when the
// program starts: with the sound servers it brings, it is some twenty
// libraries that the title screen would otherwise wait for.
//
// The mixing of one effect and one piece of music is done here rather than
// by SDL2_mixer: Debian's SDL2_mixer is linked against every decoder it
// supports (FluidSynth with GLib, JACK, readline, libinstpatch; ModPlug,
// FLAC, Opus, Vorbis), about 2 MiB of resident libraries for a game that
// plays WAV effects and MP3 music. The effects are read by SDL itself, the
// music by libmpg123, the same decoder SDL2_mixer used for it.
struct SdlApi {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
  decltype(&SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
  decltype(&SDL_ConvertAudio) ConvertAudio = nullptr;
  decltype(&SDL_NewAudioStream) NewAudioStream = nullptr;
  decltype(&SDL_AudioStreamPut) AudioStreamPut = nullptr;
  decltype(&SDL_AudioStreamGet) AudioStreamGet = nullptr;
  decltype(&SDL_AudioStreamAvailable) AudioStreamAvailable = nullptr;
  decltype(&SDL_AudioStreamFlush) AudioStreamFlush = nullptr;
  decltype(&SDL_AudioStreamClear) AudioStreamClear = nullptr;
  decltype(&SDL_FreeAudioStream) FreeAudioStream = nullptr;
  decltype(&SDL_MixAudioFormat) MixAudioFormat = nullptr;

  // Loads the library once; false (and the game silent) when it or one of
  // its functions is missing.
  bool Load() {
    static const bool loaded = LoadOnce();
    return loaded;
  }

 private:
  bool LoadOnce() {
    // Stays loaded to the end: its threads may outlive a back end.
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!sdl) return false;
    return Bind(sdl, "SDL_SetHint", SetHint) && Bind(sdl, "SDL_InitSubSystem", InitSubSystem) &&
           Bind(sdl, "SDL_QuitSubSystem", QuitSubSystem) && Bind(sdl, "SDL_GetError", GetError) &&
           Bind(sdl, "SDL_OpenAudioDevice", OpenAudioDevice) &&
           Bind(sdl, "SDL_CloseAudioDevice", CloseAudioDevice) &&
           Bind(sdl, "SDL_PauseAudioDevice", PauseAudioDevice) &&
           Bind(sdl, "SDL_LockAudioDevice", LockAudioDevice) &&
           Bind(sdl, "SDL_UnlockAudioDevice", UnlockAudioDevice) &&
           Bind(sdl, "SDL_RWFromFile", RWFromFile) && Bind(sdl, "SDL_LoadWAV_RW", LoadWAV_RW) &&
           Bind(sdl, "SDL_FreeWAV", FreeWAV) && Bind(sdl, "SDL_BuildAudioCVT", BuildAudioCVT) &&
           Bind(sdl, "SDL_ConvertAudio", ConvertAudio) &&
           Bind(sdl, "SDL_NewAudioStream", NewAudioStream) &&
           Bind(sdl, "SDL_AudioStreamPut", AudioStreamPut) &&
           Bind(sdl, "SDL_AudioStreamGet", AudioStreamGet) &&
           Bind(sdl, "SDL_AudioStreamAvailable", AudioStreamAvailable) &&
           Bind(sdl, "SDL_AudioStreamFlush", AudioStreamFlush) &&
           Bind(sdl, "SDL_AudioStreamClear", AudioStreamClear) &&
           Bind(sdl, "SDL_FreeAudioStream", FreeAudioStream) &&
           Bind(sdl, "SDL_MixAudioFormat", MixAudioFormat);
  }
};

SdlApi& Sdl() {
  static SdlApi api;
  return api;
}

// libmpg123, opened with the first piece of music.
struct Mpg123Api {
  decltype(&mpg123_new) New = nullptr;
  decltype(&mpg123_delete) Delete = nullptr;
  decltype(&mpg123_open) Open = nullptr;
  decltype(&mpg123_close) Close = nullptr;
  decltype(&mpg123_read) Read = nullptr;
  decltype(&mpg123_getformat) GetFormat = nullptr;
  decltype(&mpg123_format_none) FormatNone = nullptr;
  decltype(&mpg123_format) Format = nullptr;
  decltype(&mpg123_rates) Rates = nullptr;
  decltype(&mpg123_seek) Seek = nullptr;
  decltype(&mpg123_strerror) StrError = nullptr;
  decltype(&mpg123_plain_strerror) PlainStrError = nullptr;

  bool Load() {
    static const bool loaded = LoadOnce();
    return loaded;
  }

 private:
  bool LoadOnce() {
    void* lib = dlopen("libmpg123.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    // Needed before 1.27, a no-op since.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(lib, "mpg123_init"))) init();
    return Bind(lib, "mpg123_new", New) && Bind(lib, "mpg123_delete", Delete) &&
           Bind(lib, "mpg123_open", Open) && Bind(lib, "mpg123_close", Close) &&
           Bind(lib, "mpg123_read", Read) && Bind(lib, "mpg123_getformat", GetFormat) &&
           Bind(lib, "mpg123_format_none", FormatNone) && Bind(lib, "mpg123_format", Format) &&
           Bind(lib, "mpg123_rates", Rates) && Bind(lib, "mpg123_seek", Seek) &&
           Bind(lib, "mpg123_strerror", StrError) &&
           Bind(lib, "mpg123_plain_strerror", PlainStrError);
  }
};

Mpg123Api& Mpg() {
  static Mpg123Api api;
  return api;
}

// A piece of music being decoded: the MP3 file, and a stream that turns its
// rate and channels into the device's.
struct MusicTrack {
  mpg123_handle* mp3 = nullptr;
  SDL_AudioStream* stream = nullptr;
  ~MusicTrack() {
    if (stream) Sdl().FreeAudioStream(stream);
    if (mp3) {
      Mpg().Close(mp3);
      Mpg().Delete(mp3);
    }
  }
};

class SdlAudioBackend final : public AudioBackend {
 public:
  ~SdlAudioBackend() override {
    if (!open_) return;
    // No callback runs once the device is closed.
    Sdl().CloseAudioDevice(device_);
    music_.reset();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool HasDevice() override {
    Open();
    return open_;
  }

  bool PlayEffect(const std::string& path, WaveMode mode) override {
    if (!HasDevice()) return false;
    const std::vector<Uint8>* chunk = Chunk(path);
    Locked lock(device_);
    effect_ = chunk;
    effect_at_ = 0;
    effect_loops_ = mode == WaveMode::Loop;
    effect_paused_ = false;
    return chunk != nullptr;
  }
  bool EffectPlaying() override {
    if (!open_) return false;
    Locked lock(device_);
    // A held effect still counts as playing.
    return effect_ != nullptr;
  }
  void StopEffect() override {
    if (!open_) return;
    Locked lock(device_);
    effect_ = nullptr;
  }
  void PauseEffect(bool paused) override {
    if (!open_) return;
    Locked lock(device_);
    effect_paused_ = paused;
  }

  bool OpenMusic(const std::string& path) override {
    CloseMusic();
    if (!HasDevice()) return false;
    if (!Mpg().Load()) {
      ReportUnreadableAsset(path, "no MP3 decoder (libmpg123)");
      return false;
    }
    auto track = std::make_unique<MusicTrack>();
    int error = MPG123_OK;
    track->mp3 = Mpg().New(nullptr, &error);
    if (!track->mp3) {
      ReportUnreadableAsset(path, Mpg().PlainStrError(error));
      return false;
    }
    // 16-bit samples at whatever rate and channels the file has.
    Mpg().FormatNone(track->mp3);
    const long* rates = nullptr;
    size_t count = 0;
    Mpg().Rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
      Mpg().Format(track->mp3, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    // Reading the format reads the first frame: a file that is no MP3 fails here.
    if (Mpg().Open(track->mp3, path.c_str()) != MPG123_OK ||
        Mpg().GetFormat(track->mp3, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
      ReportUnreadableAsset(path, Mpg().StrError(track->mp3));
      return false;
    }
    track->stream = Sdl().NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels),
                                         static_cast<int>(rate), kFormat, kChannels, kRate);
    if (!track->stream) {
      ReportUnreadableAsset(path, Sdl().GetError());
      return false;
    }
    Locked lock(device_);
    music_ = std::move(track);
    music_playing_ = false;
    music_paused_ = false;
    return true;
  }
  void CloseMusic() override {
    std::unique_ptr<MusicTrack> closed;
    {
      Locked lock(device_);
      closed = std::move(music_);
      music_playing_ = false;
    }
  }
  bool PlayMusic(bool loop) override {
    Locked lock(device_);
    if (!music_) return false;
    // From the start, fading in; with `loop` forever and gaplessly (the
    // decoder trims the MP3's padding).
    if (Mpg().Seek(music_->mp3, 0, SEEK_SET) < 0) return false;
    Sdl().AudioStreamClear(music_->stream);
    music_loops_ = loop;
    music_drained_ = false;
    music_fade_ = 0;
    music_playing_ = true;
    music_paused_ = false;
    return true;
  }
  bool PauseMusic() override {
    Locked lock(device_);
    if (!music_) return false;
    music_paused_ = true;
    return true;
  }
  bool ResumeMusic() override {
    Locked lock(device_);
    if (!music_) return false;
    music_paused_ = false;
    return true;
  }
  MusicState Music() override {
    Locked lock(device_);
    if (!music_) return MusicState::Closed;
    // Paused music still counts as playing.
    if (!music_playing_) return MusicState::Stopped;
    return music_paused_ ? MusicState::Paused : MusicState::Playing;
  }
  void SetMusicVolume(int volume) override {
    Locked lock(device_);
    volume_ = volume;
  }
  void SetMusicAudible(bool audible) override {
    Locked lock(device_);
    audible_ = audible;
  }

 private:
  // Holds the audio thread off while the game changes what it plays.
  class Locked {
   public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) {
      if (device_) Sdl().LockAudioDevice(device_);
    }
    ~Locked() {
      if (device_) Sdl().UnlockAudioDevice(device_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

  void Open() {
    if (tried_) return;
    tried_ = true;
    if (!Sdl().Load()) {
      qInfo("No sound library (SDL2): the game plays without sound.");
      return;
    }
    QuietAlsa();
    Sdl().SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quorbis of New York");
    // SDL would otherwise take over Ctrl+C and SIGTERM to queue a quit event
    // that nobody reads here, and the game could no longer be ended from a
    // terminal or by the session.
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
      qInfo("No sound device: the game plays without sound.");
      return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = kFormat;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      qInfo("No sound device: the game plays without sound.");
      Sdl().QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    open_ = true;
    Sdl().PauseAudioDevice(device_, 0);
  }

  // An effect in the device's format, read once and kept.
  const std::vector<Uint8>* Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return &it->second;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // A missing file is not remembered: it may still appear.
    if (!Sdl().LoadWAV_RW(Sdl().RWFromFile(path.c_str(), "rb"), 1, &spec, &data, &length)) {
      ReportUnreadableAsset(path, Sdl().GetError());
      return nullptr;
    }
    SDL_AudioCVT cvt{};
    const int needed =
        Sdl().BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kFormat, kChannels, kRate);
    if (needed < 0) {
      Sdl().FreeWAV(data);
      ReportUnreadableAsset(path, Sdl().GetError());
      return nullptr;
    }
    std::vector<Uint8> samples(size_t(length) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(samples.data(), data, length);
    Sdl().FreeWAV(data);
    cvt.buf = samples.data();
    cvt.len = static_cast<int>(length);
    if (needed > 0 && Sdl().ConvertAudio(&cvt) != 0) {
      ReportUnreadableAsset(path, Sdl().GetError());
      return nullptr;
    }
    samples.resize(size_t(needed > 0 ? cvt.len_cvt : cvt.len) / kFrameBytes * kFrameBytes);
    samples.shrink_to_fit();
    return &chunks_.emplace(path, std::move(samples)).first->second;
  }

  // --- The audio thread (the device is locked while these run) -------------

  static void SDLCALL Fill(void* self, Uint8* out, int bytes) {
    std::memset(out, 0, size_t(bytes));
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->MixEffect(out, bytes);
    backend->MixMusic(out, bytes);
  }

  void MixEffect(Uint8* out, int bytes) {
    if (!effect_ || effect_paused_) return;
    int done = 0;
    while (done < bytes && effect_) {
      const int left = static_cast<int>(effect_->size()) - effect_at_;
      const int n = std::min(left, bytes - done);
      if (n > 0)
        Sdl().MixAudioFormat(out + done, effect_->data() + effect_at_, kFormat, Uint32(n),
                             SDL_MIX_MAXVOLUME);
      done += n;
      effect_at_ += n;
      if (effect_at_ >= static_cast<int>(effect_->size())) {
        if (effect_loops_ && !effect_->empty()) {
          effect_at_ = 0;
        } else {
          effect_ = nullptr;
        }
      }
    }
  }

  void MixMusic(Uint8* out, int bytes) {
    if (!music_ || !music_playing_ || music_paused_) return;
    // Decoded ahead only as far as this callback needs.
    unsigned char decoded[8192];
    while (!music_drained_ && Sdl().AudioStreamAvailable(music_->stream) < bytes) {
      size_t got = 0;
      const int status = Mpg().Read(music_->mp3, decoded, sizeof decoded, &got);
      if (got > 0) Sdl().AudioStreamPut(music_->stream, decoded, static_cast<int>(got));
      if (status == MPG123_DONE && music_loops_ && got == 0) {
        if (Mpg().Seek(music_->mp3, 0, SEEK_SET) < 0) music_loops_ = false;
      } else if (status != MPG123_OK && status != MPG123_NEW_FORMAT && got == 0) {
        // The end, or a file damaged past repair: what is decoded still plays.
        Sdl().AudioStreamFlush(music_->stream);
        music_drained_ = true;
      }
    }
    std::vector<Uint8>& music = music_buffer_;
    music.resize(size_t(bytes));
    const int got = std::max(0, Sdl().AudioStreamGet(music_->stream, music.data(), bytes));
    if (got == 0 && music_drained_) {
      music_playing_ = false;
      return;
    }
    if (music_fade_ < kMusicFadeInFrames) {
      auto* samples = reinterpret_cast<Sint16*>(music.data());
      const int frames = got / kFrameBytes;
      for (int f = 0; f < frames && music_fade_ < kMusicFadeInFrames; ++f, ++music_fade_)
        for (int c = 0; c < kChannels; ++c) {
          Sint16& s = samples[f * kChannels + c];
          s = static_cast<Sint16>(s * music_fade_ / kMusicFadeInFrames);
        }
    }
    const int volume = audible_ ? SdlMusicVolume(volume_) : 0;
    if (volume > 0) Sdl().MixAudioFormat(out, music.data(), kFormat, Uint32(got), volume);
  }

  bool tried_ = false;
  bool open_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::map<std::string, std::vector<Uint8>> chunks_;
  // Shared with the audio thread: changed only under Locked.
  const std::vector<Uint8>* effect_ = nullptr;
  int effect_at_ = 0;
  bool effect_loops_ = false;
  bool effect_paused_ = false;
  std::unique_ptr<MusicTrack> music_;
  bool music_playing_ = false;
  bool music_paused_ = false;
  bool music_loops_ = false;
  bool music_drained_ = false;
  int music_fade_ = 0;
  std::vector<Uint8> music_buffer_;
  int volume_ = 500;
  bool audible_ = true;
};

}  // namespace

int SdlMusicVolume(int volume) {
  const int clamped = std::clamp(volume, 0, 1000);
  return static_cast<int>(std::lround(clamped * double(SDL_MIX_MAXVOLUME) / 1000.0));
}

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
  return std::make_unique<SdlAudioBackend>();
}

}  // namespace quorbis
