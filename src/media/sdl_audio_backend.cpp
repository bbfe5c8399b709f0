#include "media/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <map>

#include "media/audio_backend.h"
#include "state/asset_log.h"

namespace quorbis {
namespace {

// Effects have a channel of their own: starting one stops the one before.
constexpr int kEffectChannel = 0;
// A few milliseconds of fade-in, so that music starting mid-phrase (its loop
// point is not silent) does not click.
constexpr int kMusicFadeInMs = 40;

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

// SDL2 and SDL2_mixer are opened when the game first needs its sound
// device, not when the program starts: with the decoders and sound servers
// they bring, they are some forty libraries that the title screen would
// otherwise wait for.
struct SdlApi {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_FadeInMusic) FadeInMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_PausedMusic) PausedMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;

  // Loads both libraries once; false (and the game silent) when either or
  // one of its functions is missing.
  bool Load() {
    static const bool loaded = LoadOnce();
    return loaded;
  }

 private:
  template <typename F>
  static bool Bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }
  bool LoadOnce() {
    // The libraries stay loaded to the end: their threads may outlive a
    // back end.
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    void* mix = sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (!mix) return false;
    return Bind(sdl, "SDL_SetHint", SetHint) && Bind(sdl, "SDL_InitSubSystem", InitSubSystem) &&
           Bind(sdl, "SDL_QuitSubSystem", QuitSubSystem) &&
           Bind(sdl, "SDL_RWFromFile", RWFromFile) && Bind(sdl, "SDL_GetError", GetError) &&
           Bind(mix, "Mix_Init", Init) && Bind(mix, "Mix_Quit", Quit) &&
           Bind(mix, "Mix_OpenAudio", OpenAudio) && Bind(mix, "Mix_CloseAudio", CloseAudio) &&
           Bind(mix, "Mix_AllocateChannels", AllocateChannels) &&
           Bind(mix, "Mix_LoadWAV_RW", LoadWAV_RW) && Bind(mix, "Mix_FreeChunk", FreeChunk) &&
           Bind(mix, "Mix_PlayChannelTimed", PlayChannelTimed) &&
           Bind(mix, "Mix_Playing", Playing) && Bind(mix, "Mix_HaltChannel", HaltChannel) &&
           Bind(mix, "Mix_Pause", Pause) && Bind(mix, "Mix_Resume", Resume) &&
           Bind(mix, "Mix_LoadMUS", LoadMUS) && Bind(mix, "Mix_FreeMusic", FreeMusic) &&
           Bind(mix, "Mix_HaltMusic", HaltMusic) && Bind(mix, "Mix_FadeInMusic", FadeInMusic) &&
           Bind(mix, "Mix_PauseMusic", PauseMusic) && Bind(mix, "Mix_ResumeMusic", ResumeMusic) &&
           Bind(mix, "Mix_PlayingMusic", PlayingMusic) &&
           Bind(mix, "Mix_PausedMusic", PausedMusic) && Bind(mix, "Mix_VolumeMusic", VolumeMusic);
  }
};

SdlApi& Sdl() {
  static SdlApi api;
  return api;
}

class SdlAudioBackend final : public AudioBackend {
 public:
  ~SdlAudioBackend() override {
    if (!open_) return;
    Sdl().HaltChannel(-1);
    Sdl().HaltMusic();
    for (auto& [path, chunk] : chunks_) Sdl().FreeChunk(chunk);
    if (music_) Sdl().FreeMusic(music_);
    Sdl().CloseAudio();
    Sdl().Quit();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool HasDevice() override {
    Open();
    return open_;
  }

  bool PlayEffect(const std::string& path, WaveMode mode) override {
    if (!HasDevice()) return false;
    Mix_Chunk* chunk = Chunk(path);
    if (!chunk) {
      Sdl().HaltChannel(kEffectChannel);
      return false;
    }
    return Sdl().PlayChannelTimed(kEffectChannel, chunk, mode == WaveMode::Loop ? -1 : 0, -1) >= 0;
  }
  bool EffectPlaying() override { return open_ && Sdl().Playing(kEffectChannel) != 0; }
  void StopEffect() override {
    if (open_) Sdl().HaltChannel(kEffectChannel);
  }
  void PauseEffect(bool paused) override {
    if (!open_) return;
    if (paused)
      Sdl().Pause(kEffectChannel);
    else
      Sdl().Resume(kEffectChannel);
  }

  bool OpenMusic(const std::string& path) override {
    CloseMusic();
    if (!HasDevice()) return false;
    music_ = Sdl().LoadMUS(path.c_str());
    if (!music_) ReportUnreadableAsset(path, Sdl().GetError());
    return music_ != nullptr;
  }
  void CloseMusic() override {
    if (!music_) return;
    Sdl().HaltMusic();
    Sdl().FreeMusic(music_);
    music_ = nullptr;
  }
  bool PlayMusic(bool loop) override {
    if (!music_) return false;
    // Loops -1: forever, gaplessly (the decoder trims the MP3 padding).
    return Sdl().FadeInMusic(music_, loop ? -1 : 1, kMusicFadeInMs) == 0;
  }
  bool PauseMusic() override {
    if (!music_) return false;
    Sdl().PauseMusic();
    return true;
  }
  bool ResumeMusic() override {
    if (!music_) return false;
    Sdl().ResumeMusic();
    return true;
  }
  MusicState Music() override {
    if (!music_) return MusicState::Closed;
    // Paused music still counts as playing for SDL_mixer.
    if (!Sdl().PlayingMusic()) return MusicState::Stopped;
    return Sdl().PausedMusic() ? MusicState::Paused : MusicState::Playing;
  }
  void SetMusicVolume(int volume) override {
    volume_ = volume;
    Apply();
  }
  void SetMusicAudible(bool audible) override {
    audible_ = audible;
    Apply();
  }

 private:
  void Open() {
    if (tried_) return;
    tried_ = true;
    if (!Sdl().Load()) {
      qInfo("No sound library (SDL2_mixer): the game plays without sound.");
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
    Sdl().Init(MIX_INIT_MP3);
    if (Sdl().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      qInfo("No sound device: the game plays without sound.");
      Sdl().Quit();
      Sdl().QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    Sdl().AllocateChannels(1);
    open_ = true;
    Apply();
  }

  Mix_Chunk* Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Sdl().LoadWAV_RW(Sdl().RWFromFile(path.c_str(), "rb"), 1);
    // A missing file is not remembered: it may still appear.
    if (chunk) {
      chunks_.emplace(path, chunk);
    } else {
      ReportUnreadableAsset(path, Sdl().GetError());
    }
    return chunk;
  }

  void Apply() {
    if (open_) Sdl().VolumeMusic(audible_ ? SdlMusicVolume(volume_) : 0);
  }

  bool tried_ = false;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  int volume_ = 500;
  bool audible_ = true;
};

}  // namespace

int SdlMusicVolume(int volume) {
  const int clamped = std::clamp(volume, 0, 1000);
  return static_cast<int>(std::lround(clamped * double(MIX_MAX_VOLUME) / 1000.0));
}

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
  return std::make_unique<SdlAudioBackend>();
}

}  // namespace quorbis
