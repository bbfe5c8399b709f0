// Writes every sound effect of the game as a 16-bit WAV file, and the two
// pieces of music as WAV files for the MP3 encoder.
//
//   quorbis-soundgen --effects DIR [--music DIR] [--only NAME]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "effects.h"
#include "music.h"
#include "wav.h"

namespace {

// create_directories reports errors through ec instead of throwing. Success is judged by
// is_directory afterwards, so a folder that already exists passes and a path naming a file fails.
bool Prepare(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir);
}

// "backmusic.mp3" -> "backmusic.wav": the encoder's input.
std::string WavName(const std::string& mp3) {
  // With no dot, rfind gives npos and substr keeps the whole name, so "theme" becomes "theme.wav".
  return mp3.substr(0, mp3.rfind('.')) + ".wav";
}

}  // namespace

// Exits with 0 on success, help or version; 2 on a bad command line; 1 when a folder cannot be
// made or any file fails to write.
int main(int argc, char** argv) {
  std::string effects_dir, music_dir, only;
  CLI::App app{"Synthesises the sound effects and music of Quorbis of New York.",
               "quorbis-soundgen"};
  app.add_option("--effects", effects_dir, "folder for the effects (WAV)")
      ->required()
      ->type_name("DIR");
  app.add_option("--music", music_dir, "folder for the music (WAV, for the MP3 encoder)")
      ->type_name("DIR");
  app.add_option("--only", only, "write only the file of this name")->type_name("NAME");
  app.set_version_flag("-v,--version", "quorbis-soundgen " QUORBIS_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion& v) {
    std::cout << v.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "quorbis-soundgen: " << e.what() << "\n" << app.help();
    return 2;
  }

  int failures = 0;
  // A failed file is counted and the run goes on, so one bad write does not stop the rest.
  auto write = [&](const std::string& path, const auto& samples) {
    if (!soundgen::WriteWav(path, samples)) {
      std::fprintf(stderr, "quorbis-soundgen: cannot write %s\n", path.c_str());
      ++failures;
    }
  };
  // Both folders are made before any rendering; an empty --music is skipped.
  for (const std::string& dir : {effects_dir, music_dir}) {
    if (!dir.empty() && !Prepare(dir)) {
      std::fprintf(stderr, "quorbis-soundgen: cannot make the folder %s\n", dir.c_str());
      return 1;
    }
  }
  for (const auto& e : soundgen::Effects()) {
    // --only is compared with the listed file name. A name that matches nothing writes nothing and
    // still exits with 0.
    if (!only.empty() && only != e.file) continue;
    write(effects_dir + "/" + e.file, soundgen::RenderEffect(e));
  }
  if (!music_dir.empty()) {
    for (const auto& p : soundgen::Pieces()) {
      // A piece is matched by its MP3 name, so --only backmusic.mp3 writes backmusic.wav.
      if (!only.empty() && only != p.file) continue;
      write(music_dir + "/" + WavName(p.file), soundgen::RenderPiece(p));
    }
  }
  return failures ? 1 : 0;
}
