// quorbis-artgen OUT_DIR: draws every picture of the game into OUT_DIR
// ("maps/new york/" and "appdata/"). Deterministic and offscreen.
//
//   quorbis-artgen [--icons DIR] OUT_DIR
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "art.h"
#include "paint_kit.h"
#include "state/board.h"

namespace {

constexpr char kUsage[] =
    "Usage: quorbis-artgen [OPTION]... OUT_DIR\n"
    "Draws every picture of Quorbis of New York into OUT_DIR (\"maps/new york/\"\n"
    "and \"appdata/\"), offscreen and the same on every run.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "  -v, --version    show the version and exit\n"
    "      --icons DIR  also draw the program's icon for the desktop's icon theme\n"
    "                   into DIR/<size>x<size>/apps/quorbis.png\n";

}  // namespace

int main(int argc, char** argv) {
  // Read before the application object, so that --help needs no display.
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption icons(QStringLiteral("icons"), QString(), QStringLiteral("DIR"));
  parser.addOptions({help, version, icons});
  if (!parser.parse(args)) {
    std::fprintf(stderr, "quorbis-artgen: %s\n%s", qPrintable(parser.errorText()), kUsage);
    return 2;
  }
  if (parser.isSet(help)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("quorbis-artgen %s\n", QUORBIS_VERSION);
    return 0;
  }
  if (parser.positionalArguments().size() != 1) {
    std::fprintf(stderr, "quorbis-artgen: one output folder expected\n%s", kUsage);
    return 2;
  }

  // Pictures only: no window, so no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = parser.positionalArguments().constFirst();
  const QString map_dir = out + "/maps/new york/";
  const QString image_dir = map_dir + "image/";
  const QString app_dir = out + "/appdata/";
  for (const QString& d : {image_dir, app_dir}) {
    if (!QDir().mkpath(d)) {
      std::fprintf(stderr, "quorbis-artgen: cannot make the folder %s\n", qPrintable(d));
      return 1;
    }
  }

  auto board = std::make_unique<quorbis::Game>();
  quorbis::InitBoard(*board);

  artgen::MakeSprites(map_dir);
  artgen::MakeBoardPictures(map_dir, *board);
  artgen::MakeSquarePictures(image_dir, *board);
  artgen::MakePortraits(app_dir);
  artgen::MakeTitlePictures(app_dir);
  artgen::MakeGamePictures(app_dir, *board);
  artgen::MakeDialogPictures(app_dir);
  // The game's windows, buttons and bars again at twice the pixels, for a
  // dense screen or a large window ("bar@2x.png" beside "bar.png").
  artgen::SetOutputScale(2);
  artgen::MakeTitleButtons(app_dir);
  artgen::MakeGamePictures(app_dir, *board);
  artgen::MakeDialogPictures(app_dir);
  artgen::SetOutputScale(1);
  if (parser.isSet(icons)) artgen::MakeThemeIcons(parser.value(icons));
  return 0;
}
