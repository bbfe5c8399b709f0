// Damaged or missing pictures, sounds and music: the program goes on without
// them (a drawn stand-in, silence) and names each bad file in one line.
// Every row makes a small asset folder (pictures and sounds written here, the
// game's own music copied), damages one file in it, and uses every file the
// way the program does.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "media/game_audio.h"
#include "render/board_renderer.h"
#include "render/sprites.h"
#include "state/asset_log.h"
#include "state/startup.h"
#include "ui/look.h"

using namespace quorbis;

namespace {

// A short silent mono 16-bit WAV file.
void WriteWave(const QString& path) {
  const uint32_t frames = 4410, bytes = frames * 2;
  std::ofstream o(path.toStdString(), std::ios::binary);
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) o.put(char((v >> (8 * i)) & 0xFF));
  };
  o << "RIFF";
  put(36 + bytes, 4);
  o << "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(44100, 4);
  put(88200, 4);
  put(2, 2);
  put(16, 2);
  o << "data";
  put(bytes, 4);
  for (uint32_t i = 0; i < frames; ++i) put(0, 2);
}

QStringList Pictures() {
  QStringList files = {"appdata/bankrupt.png", "appdata/card_luck.jpg", "appdata/cover.jpg",
                       "appdata/3.jpg"};
  for (const char* tile : {"center", "rb", "lb", "lt", "rt"})
    files << QStringLiteral("maps/new york/%1.jpg").arg(QLatin1String(tile));
  for (int i = 0; i < kPlayerColorCount; ++i)
    files << QStringLiteral("maps/new york/token%1.png").arg(i);
  for (int c : {0, 3, 4, 5}) files << QStringLiteral("maps/new york/class%1.png").arg(c);
  files << QStringLiteral("maps/new york/mortgage.png");
  return files;
}

// A folder with every file the rows use, each readable.
void MakeAssetFolder(const QString& root) {
  QDir(root).mkpath(QStringLiteral("appdata"));
  QDir(root).mkpath(QStringLiteral("maps/new york"));
  QImage picture(24, 24, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  for (const QString& f : Pictures()) QVERIFY(picture.save(root + f));
  for (const char* f : {"appdata/move.wav", "appdata/throw.wav"})
    WriteWave(root + QLatin1String(f));
  // The music decoder wants a real MP3: the game's own, copied.
  QVERIFY(QFile::copy(QStringLiteral(QUORBIS_ASSET_DIR "/appdata/beginmusic.mp3"),
                      root + QStringLiteral("appdata/beginmusic.mp3")));
}

}  // namespace

class AssetsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachBadFileFallsBackAndIsNamedOnce_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::newRow("nothing damaged") << QString() << QString();
    QTest::newRow("picture missing") << "appdata/bankrupt.png"
                                     << "missing";
    QTest::newRow("picture damaged") << "appdata/card_luck.jpg"
                                     << "garbage";
    QTest::newRow("picture empty") << "appdata/cover.jpg"
                                   << "empty";
    QTest::newRow("portrait missing") << "appdata/3.jpg"
                                      << "missing";
    QTest::newRow("board tile missing") << "maps/new york/center.jpg"
                                        << "missing";
    QTest::newRow("token damaged") << "maps/new york/token1.png"
                                   << "garbage";
    QTest::newRow("mortgage mark empty") << "maps/new york/mortgage.png"
                                         << "empty";
    QTest::newRow("sound missing") << "appdata/move.wav"
                                   << "missing";
    QTest::newRow("sound damaged") << "appdata/throw.wav"
                                   << "garbage";
    QTest::newRow("music missing") << "appdata/beginmusic.mp3"
                                   << "missing";
    QTest::newRow("music damaged") << "appdata/beginmusic.mp3"
                                   << "garbage";
  }

  void eachBadFileFallsBackAndIsNamedOnce() {
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    MakeAssetFolder(root);
    if (damage == QLatin1String("missing")) {
      QVERIFY(QFile::remove(root + file));
    } else if (!damage.isEmpty()) {
      QFile f(root + file);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      if (damage == QLatin1String("garbage")) f.write("not what the name says\x01\x02\x03", 26);
    }

    std::vector<std::string> lines;
    SetAssetLogSink([&](const std::string& line) { lines.push_back(line); });
    Game g;
    SetOptionDefaults(g);
    ResolvePaths(g, root.toStdString());

    // Pictures of the windows, asked for twice as the program does.
    ui::SetPictureRoot(root);
    for (int round = 0; round < 2; ++round) {
      for (const char* f : {"appdata/bankrupt.png", "appdata/card_luck.jpg", "appdata/cover.jpg"})
        QCOMPARE(ui::Picture(QLatin1String(f)).isNull(), file == QLatin1String(f));
      // A portrait always shows something.
      QVERIFY(!ui::Portrait(2).isNull());
    }
    // The board draws with stand-ins for what it cannot read.
    for (int round = 0; round < 2; ++round) {
      BoardRenderer board(g.MapPath);
      for (int i = 0; i < kPlayerColorCount; ++i) QVERIFY(!board.TokenSprite(i).isNull());
    }
    // Sounds and music: silence, never a hang or a crash.
    {
      GameAudio audio(g);
      for (int round = 0; round < 2; ++round) {
        audio.PlayWave(Sound::Move, WaveMode::Async);
        audio.PlayWave(Sound::Throw, WaveMode::Async);
        audio.StopWave();
      }
      const std::string music = audio.PlayMusicFile(g.BeginMusicFile);
      if (file.endsWith(QLatin1String(".mp3")) && audio.Backend().HasDevice())
        QCOMPARE(music, std::string("Error"));
    }
    SetAssetLogSink({});
    ui::SetPictureRoot(QString());

    if (file.isEmpty()) {
      QVERIFY2(lines.empty(), lines.empty() ? "" : lines.front().c_str());
      return;
    }
    // Sounds are read only with a sound device; without one they are
    // silent anyway.
    if ((file.endsWith(QLatin1String(".wav")) || file.endsWith(QLatin1String(".mp3"))) &&
        !GameAudio(g).Backend().HasDevice())
      QSKIP("no sound device");
    QCOMPARE(int(lines.size()), 1);
    QVERIFY2(lines.front().find((root + file).toStdString()) != std::string::npos,
             lines.front().c_str());
  }
  // The doubles of the windows' pictures for screens of more pixels: loaded
  // only where the screen shows more pixels than the file holds, and only a
  // true double of the ordinary file.
  void doublesStandInOnlyWhereTheyFit() {
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    QDir(root).mkpath(QStringLiteral("appdata"));
    const auto write = [&](const QString& file, QSize size) {
      QImage img(size, QImage::Format_RGB32);
      img.fill(Qt::darkBlue);
      QVERIFY(img.save(root + file));
    };
    write(QStringLiteral("appdata/bar.png"), {64, 31});
    write(QStringLiteral("appdata/bar@2x.png"), {128, 62});
    write(QStringLiteral("appdata/tip.jpg"), {40, 20});
    write(QStringLiteral("appdata/tip@2x.jpg"), {60, 30});  // not a double: refused
    write(QStringLiteral("appdata/turn.png"), {32, 24});    // no double at all
    std::vector<std::string> lines;
    SetAssetLogSink([&](const std::string& line) { lines.push_back(line); });
    ui::SetPictureRoot(root);
    const struct {
      const char* file;
      double scale;
      QSize pixels;
      double ratio;
    } cases[] = {
        {"appdata/bar.png", 1.0, {64, 31}, 1.0}, {"appdata/bar.png", 1.5, {128, 62}, 2.0},
        {"appdata/tip.jpg", 1.5, {40, 20}, 1.0}, {"appdata/turn.png", 2.0, {32, 24}, 1.0},
        {"appdata/bar.png", 1.0, {64, 31}, 1.0},
    };
    for (const auto& c : cases) {
      ui::SetLayoutScale(c.scale);
      const QPixmap pix = ui::Picture(QLatin1String(c.file));
      QCOMPARE(pix.size(), c.pixels);
      QCOMPARE(pix.devicePixelRatio(), c.ratio);
      // Drawn at the same size on screen either way.
      QCOMPARE(pix.deviceIndependentSize().toSize(), (c.pixels / c.ratio));
    }
    ui::SetLayoutScale(1.0);
    ui::SetPictureRoot(QString());
    ui::ForgetPictures();
    SetAssetLogSink({});
    QVERIFY(lines.empty());
  }

  void generatorDrawsTrueDoubles() {
    // Every double the art generator wrote is twice its ordinary picture, and
    // the windows' backgrounds and buttons have one.
    const QDir app(QStringLiteral(QUORBIS_ASSET_DIR "/appdata"));
    const QStringList doubles = app.entryList({QStringLiteral("*@2x.*")}, QDir::Files);
    for (const char* needed : {"bar@2x.png", "bankrupt@2x.png", "dice_dialog@2x.jpg",
                               "dice_roll@2x.png", "tip@2x.jpg", "manage@2x.jpg"})
      QVERIFY2(doubles.contains(QLatin1String(needed)), needed);
    for (const QString& name : doubles) {
      QString single = name;
      single.remove(QStringLiteral("@2x"));
      const QSize one = QImageReader(app.filePath(single)).size();
      const QSize two = QImageReader(app.filePath(name)).size();
      QVERIFY2(one.isValid() && two == one * 2, qPrintable(name));
    }
  }
};

QTEST_MAIN(AssetsTest)
#include "assets_test.moc"
